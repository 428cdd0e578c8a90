#pragma once
// Data packets: the records of a client dataset in memory (`TDataTable`) and the reader of the
// XML data-packet format (`ReadDataPacket`).
//
// A table holds field descriptions and rows. Each value is stored in its kind's form (see
// platform/Fields.h): scalar values as variants, blob values as bytes in a store of their own.
// Both are kept row after row, so walking the records reads memory in order.
//
// The XML data-packet format:
//
//     <?xml version="1.0" standalone="yes"?>
//     <DATAPACKET Version="2.0">
//       <METADATA>
//         <FIELDS>
//           <FIELD attrname="CustNo" fieldtype="i4"/>
//           <FIELD attrname="Company" fieldtype="string" WIDTH="30"/>
//           <FIELD fieldname="Length (cm)" attrname="Length__cm_" fieldtype="r8"/>
//           <FIELD attrname="Notes" fieldtype="bin.hex" SUBTYPE="Text" WIDTH="1"/>
//         </FIELDS>
//         <PARAMS/>
//       </METADATA>
//       <ROWDATA>
//         <ROW CustNo="1221" Company="Kauai Dive Shoppe" Length__cm_="30.5" Notes="SGVsbG8="/>
//       </ROWDATA>
//     </DATAPACKET>
//
// `fieldname` is the field's name where it is no XML name; rows name their values by
// `attrname`, and a missing value is Null. Field types: "string" and "string.uni" (WIDTH in
// characters, resp. bytes; SUBTYPE "FixedChar"), "i1", "ui1", "i2", "ui2", "i4" (SUBTYPE
// "Autoinc"), "ui4", "i8", "r4", "r8" (SUBTYPE "Money"), "r10" (all floats are held as doubles), "fixed" and
// "fixedFMT" (WIDTH digits, DECIMALS), "boolean", "date" (20240131), "time" (14:30:00, milliseconds may
// follow), "dateTime" and "SQLdateTime" (20240131T14:30:00000), "bin.hex" (base64; SUBTYPE "Text",
// "WideText", "Formatted", "Graphics", "Binary"). Rows whose RowState marks them deleted are
// left out, and the values of a changed row replace those of the original row before it.
//
// A packet that is no well-formed XML, lacks these elements, names an unknown field type or
// holds a value its field cannot take raises EDatabaseError "Invalid data packet: ..." saying
// what and where.
#include "platform/DataSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>
#include <vector>

struct TDataTableField {
    QString Name;
    QString AttrName;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    bool Required = false;
};

class TDataTable {
public:
    // Fields are added while the table has no rows. EDatabaseError for a duplicate name
    // (case ignored) or a kind the table cannot hold.
    void AddField(const TDataTableField& field);
    const std::vector<TDataTableField>& Fields() const { return FFields; }
    int FieldCount() const { return int(FFields.size()); }
    // Case ignored; -1 when there is none.
    int IndexOfField(QStringView name) const;

    int RowCount() const { return FRowCount; }
    // A new last row, all Null; returns its index.
    int AppendRow();
    void RemoveLastRow();
    // Replaces the rows by those of nothing; keeps the fields.
    void ClearRows();

    // Scalar kinds only (see `IsBlobFieldType`).
    const Variant& Value(int field, int row) const {
        return FCells[size_t(row) * FScalarCount + size_t(FSlots[size_t(field)])];
    }
    // Blob kinds only; a null byte array for Null.
    const QByteArray& Blob(int field, int row) const {
        return FBlobs[size_t(row) * FBlobCount + size_t(FSlots[size_t(field)])];
    }
    // Stores a value converted to the field's form; Null and Empty store Null. Blob kinds take
    // text (stored as their text kind says) or an array of bytes. Raises the variant layer's
    // conversion errors, and EDatabaseError for a number the kind cannot hold.
    void SetValue(int field, int row, const Variant& value);
    void SetBlob(int field, int row, QByteArray bytes) {
        FBlobs[size_t(row) * FBlobCount + size_t(FSlots[size_t(field)])] = std::move(bytes);
    }
    // Stores the packet's text form of a value; false when the text is no value of the field.
    bool SetText(int field, int row, QStringView text);

private:
    std::vector<TDataTableField> FFields;
    std::vector<int> FSlots; // per field: its column in the cells or in the blobs
    size_t FScalarCount = 0;
    size_t FBlobCount = 0;
    int FRowCount = 0;
    std::vector<Variant> FCells;
    std::vector<QByteArray> FBlobs;
};

// Reads an XML data packet (see above).
TDataTable ReadDataPacket(QByteArrayView xml);
