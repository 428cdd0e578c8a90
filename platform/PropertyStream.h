#pragma once
// The platform's binary property-stream format: what `DefineProperties` stores besides the
// published properties, and how collections are streamed.
//
// A stream holds property records: the property name as a short string (a length byte and the
// UTF-8 bytes) followed by one value. A value is a marker byte (`TValueType`) and its data,
// little-endian:
//   vaInt8/vaInt16/vaInt32/vaInt64  the integer in 1, 2, 4 or 8 bytes (the writer takes the
//                                   smallest that holds it)
//   vaExtended                      the 10-byte 80-bit float; vaDouble 8 bytes; vaSingle 4 bytes
//   vaCurrency                      8 bytes, the value times 10,000; vaDate an 8-byte double
//   vaString                        a length byte and 8-bit text; vaLString a 4-byte length and
//                                   8-bit text; vaUTF8String a 4-byte length and UTF-8 bytes;
//                                   vaWString a 4-byte count and UTF-16 code units
//   vaIdent                         a short string; vaFalse, vaTrue, vaNil, vaNull: no data
//   vaBinary                        a 4-byte count and the bytes
//   vaSet                           short strings of the element names, ended by an empty one
//   vaList                          values up to a vaNull
//   vaCollection                    items up to a vaNull; each item is an optional integer (its
//                                   order) and a vaList of property records ended by vaNull
// Reading checks every length and count against the data left; bad data raises EReadError and
// never reads outside the stream.
#include "platform/Objects.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class TStream;
class TPersistent;
class TComponent;
class TCollection;
class TReader;
class TWriter;
class Variant;

enum TValueType : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21
};

// The 10-byte 80-bit float form, little-endian.
QByteArray EncodeExtended(long double value);
long double DecodeExtended(const char* bytes);

// What reader and writer share: the stream, the root against which component references are
// named, and the declaration of values kept besides the published properties.
class TFiler : public TPublished<TFiler, TObject> {
public:
    using TReaderProc = std::function<void(TReader& reader)>;
    using TWriterProc = std::function<void(TWriter& writer)>;
    using TStreamProc = std::function<void(TStream& stream)>;

    explicit TFiler(TStream& stream) : FStream(stream) {}
    static void DeclareClass(TDeclare& c);

    TStream& Stream() const { return FStream; }
    TComponent* Root() const { return FRoot; }
    void SetRoot(TComponent* root) { FRoot = root; }

    // Called by an object's DefineProperties for each value it keeps: the writer writes the
    // value (through `writeData`) when `hasData`; the reader calls `readData` when the record
    // it reads carries this name.
    virtual void DefineProperty(const QString& name, const TReaderProc& readData,
                                const TWriterProc& writeData, bool hasData) = 0;
    // The same for a block of bytes, handed to the procedures as a stream.
    virtual void DefineBinaryProperty(const QString& name, const TStreamProc& readData,
                                      const TStreamProc& writeData, bool hasData) = 0;

private:
    TStream& FStream;
    TComponent* FRoot = nullptr;
};

class TWriter : public TPublished<TWriter, TFiler> {
public:
    explicit TWriter(TStream& stream) : TPublished(stream) {}
    static void DeclareClass(TDeclare& c);

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    // vaInt8, vaInt16 or vaInt32 (and vaInt64 beyond 32 bits): the smallest that holds the value.
    void WriteInteger(int value);
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);
    void WriteChar(QChar value);
    void WriteFloat(long double value); // vaExtended
    void WriteDouble(double value);
    void WriteSingle(float value);
    void WriteCurrency(qint64 scaledValue); // the value times 10,000
    void WriteDate(double value);
    // vaString or vaLString for ASCII text, vaUTF8String for other text whose UTF-8 form is
    // shorter than two bytes per character, vaWString otherwise (and for the empty text).
    void WriteString(const QString& value);
    void WriteWideString(const QString& value); // always vaWString
    // vaFalse, vaTrue, vaNull and vaNil for the identifiers False, True, Null and nil (case
    // ignored), vaIdent otherwise.
    void WriteIdent(const QString& ident);
    // A short string without marker (a length byte and at most 255 UTF-8 bytes; EWriteError
    // beyond).
    void WriteStr(const QString& value);
    void WriteSet(const TTypeInfo* setType, int value);
    // Empty, Null, integers, floats, currency, dates, Booleans and strings; EWriteError
    // "Unsupported variant type: %s" for others (arrays).
    void WriteVariant(const Variant& value);
    void WriteBinary(const TStreamProc& writeData);
    // vaCollection, then per item a list of its property records, then the list end.
    void WriteCollection(TCollection* collection);

    // The record name, after the path of the sub-object being written ("Font.Name").
    void WritePropName(const QString& name);
    // The published properties of `instance` that are stored and differ from their defaults,
    // then its defined properties. No terminator follows.
    void WriteProperties(TPersistent* instance);

private:
    void WriteProperty(TPersistent* instance, const TPropInfo* prop);
    void WriteBytes(const void* data, qsizetype size);
    template <typename T>
    void WriteLittleEndian(T value);
    QString ComponentReference(TComponent* component) const;

    QString FPropPath;
};

class TReader : public TPublished<TReader, TFiler> {
public:
    explicit TReader(TStream& stream) : TPublished(stream) {}
    static void DeclareClass(TDeclare& c);

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

    // The marker of the next value, without consuming it.
    TValueType NextValue();
    TValueType ReadValue();
    bool EndOfList() { return NextValue() == vaNull; }
    bool EndOfStream() const;
    void ReadListBegin();
    void ReadListEnd();

    // Each raises EReadError "Invalid property value" when the next value has another kind.
    int ReadInteger();       // vaInt8, vaInt16, vaInt32
    qint64 ReadInt64();      // also vaInt64
    bool ReadBoolean();      // vaFalse, vaTrue
    QChar ReadChar();        // a one-character string
    long double ReadFloat(); // any number: integers, vaExtended, vaDouble, vaSingle, vaCurrency, vaDate
    float ReadSingle();
    double ReadDouble();
    qint64 ReadCurrency(); // the value times 10,000; from vaCurrency only
    double ReadDate();
    QString ReadString(); // any string form; 8-bit forms as UTF-8, the system's code page here
    QString ReadIdent();  // vaIdent, and False, True, nil, Null for their markers
    QString ReadStr();    // a short string without marker
    int ReadSet(const TTypeInfo* setType);
    Variant ReadVariant();
    QByteArray ReadBinary();
    // The items of a collection whose vaCollection marker was read already (WriteCollection
    // writes it): the collection is cleared when the data holds items, and one item is added
    // and filled per entry.
    void ReadCollection(TCollection* collection);
    // Consumes one value of any kind.
    void SkipValue();

    // One property record into `instance`: a published property (dotted names walk
    // sub-objects) or a value that its DefineProperties declares. EReadError "Property %s does
    // not exist" for any other name. A value for a read-only property is skipped.
    void ReadProperty(TPersistent* instance);
    // Records until the end of the data or of the list.
    void ReadProperties(TPersistent* instance);

    // Component references read so far are recorded and resolved here, against the root: its
    // own name or "Owner" for the root, its components by name, and otherwise through the
    // resolver when one is set. Unresolved references leave their property unchanged.
    using TReferenceResolver = std::function<TComponent*(const QString& name)>;
    void SetReferenceResolver(TReferenceResolver resolver) { FResolver = std::move(resolver); }
    void FixupReferences();

private:
    struct Fixup {
        int instance; // a handle: the object may go before the fixup runs
        const TPropInfo* prop;
        QString name;
    };
    void ReadPropValue(TPersistent* instance, const TPropInfo* prop);
    void ReadBytes(void* data, qint64 size);
    template <typename T>
    T ReadLittleEndian();
    qint64 ReadLength();
    void Skip(qint64 size);
    [[noreturn]] void PropValueError();
    // Lists and collections nest; hostile data must not exhaust the stack.
    class DepthGuard {
    public:
        explicit DepthGuard(TReader& reader);
        ~DepthGuard() { --FReader.FDepth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        TReader& FReader;
    };

    QString FPropName; // the defined property being looked for, until found
    QList<Fixup> FFixups;
    TReferenceResolver FResolver;
    int FDepth = 0;
};
