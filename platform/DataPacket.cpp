// The reader of XML data packets.
#include "platform/DataPacket.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

// "fieldtype" and "SUBTYPE" of a packet field to its kind; ftUnknown when there is none.
TFieldType FieldTypeOf(QStringView type, QStringView subtype) {
    // Type names must match exactly, but subtypes match with case ignored. For example, fieldtype
    // "r8" with SUBTYPE "money" gives ftCurrency. With no SUBTYPE, the empty view compares unequal
    // to every name, so plain "r8" gives ftFloat.
    const auto is = [&](QStringView name) { return subtype.compare(name, Qt::CaseInsensitive) == 0; };
    if (type == u"string") return is(u"FixedChar") ? ftFixedChar : ftString;
    if (type == u"string.uni") return is(u"FixedChar") ? ftFixedWideChar : ftWideString;
    if (type == u"i1") return ftShortint;
    if (type == u"ui1") return ftByte;
    if (type == u"i2") return ftSmallint;
    if (type == u"ui2") return ftWord;
    if (type == u"i4") return is(u"Autoinc") ? ftAutoInc : ftInteger;
    if (type == u"ui4") return ftLongWord;
    if (type == u"i8") return ftLargeint;
    if (type == u"r4" || type == u"r10") return ftFloat;
    if (type == u"r8") return is(u"Money") ? ftCurrency : ftFloat;
    if (type == u"fixed") return ftBCD;
    if (type == u"fixedFMT") return ftFMTBcd;
    if (type == u"boolean") return ftBoolean;
    if (type == u"date") return ftDate;
    if (type == u"time") return ftTime;
    if (type == u"dateTime") return ftDateTime;
    if (type == u"SQLdateTime") return ftTimeStamp;
    // Any other subtype, "Binary" among them, and a missing one fall through to a plain blob.
    if (type == u"bin.hex") {
        if (is(u"Text")) return ftMemo;
        if (is(u"WideText")) return ftWideMemo;
        if (is(u"Formatted")) return ftFmtMemo;
        if (is(u"Graphics")) return ftGraphic;
        return ftBlob;
    }
    return ftUnknown;
}

// Row states of a change log: the row was deleted, or holds the changes of the row before it.
constexpr int RowStateDeleted = 2;
// ReadRow tests each flag with `&`, and it tests deletion first. So a state such as 10, which
// carries both flags, counts as deleted.
constexpr int RowStateModified = 8;

// Reads one packet in a single forward pass. Read walks the root's children. ReadMetadata and
// ReadField build FTable's fields and the attrname index FAttributes. ReadRows then fills rows
// through TDataTable::SetText, looking fields up in that index. Every error goes through Fail,
// which throws, so a failed read leaves nothing behind to use. Read moves FTable out, so each
// reader serves one call.
class TPacketReader {
public:
    // fromRawData wraps the caller's bytes without copying them, so the view handed to
    // ReadDataPacket must stay alive while reading. FXml is declared before FReader, so it is
    // built first and FReader reads it.
    explicit TPacketReader(QByteArrayView xml)
        : FXml(QByteArray::fromRawData(xml.data(), xml.size())), FReader(FXml) {}

    // METADATA must appear once and before any ROWDATA, because rows are matched against the
    // fields it declares. Several ROWDATA elements are accepted, and their rows keep appending.
    // Other children of the root are skipped.
    TDataTable Read() {
        if (!NextElement() || FReader.name() != u"DATAPACKET")
            Fail(QStringLiteral("the root is no DATAPACKET"));
        bool metadata = false;
        while (NextChild()) {
            if (FReader.name() == u"METADATA") {
                if (metadata) Fail(QStringLiteral("a second METADATA"));
                ReadMetadata();
                metadata = true;
            } else if (FReader.name() == u"ROWDATA") {
                if (!metadata) Fail(QStringLiteral("ROWDATA before METADATA"));
                ReadRows();
            } else {
                FReader.skipCurrentElement();
            }
        }
        CheckReader();
        if (!metadata) Fail(QStringLiteral("no METADATA"));
        return std::move(FTable);
    }

private:
    // The column is shown 1-based; QXmlStreamReader counts columns from 0.
    [[noreturn]] void Fail(const QString& what) {
        throw EDatabaseError(QStringLiteral("Invalid data packet: %1 (line %2, column %3)")
                                 .arg(what)
                                 .arg(FReader.lineNumber())
                                 .arg(FReader.columnNumber() + 1));
    }
    void CheckReader() {
        if (FReader.hasError()) Fail(FReader.errorString());
    }
    // The next start element anywhere; false at the end.
    bool NextElement() {
        // Passes over the XML declaration, comments and other non-element tokens before the root.
        while (!FReader.atEnd()) {
            if (FReader.readNext() == QXmlStreamReader::StartElement) return true;
        }
        CheckReader();
        return false;
    }
    // The next child element of the current element; false at its end.
    bool NextChild() {
        // readNextStartElement also returns false on a malformed document, so CheckReader throws
        // in that case instead of letting it pass as the end of the element.
        const bool found = FReader.readNextStartElement();
        CheckReader();
        return found;
    }

    void ReadMetadata() {
        bool fields = false;
        while (NextChild()) {
            if (FReader.name() == u"FIELDS") {
                // ReadField reads only attributes and leaves the reader on the FIELD start tag.
                // skipCurrentElement then moves past its end, so anything nested in a FIELD, and
                // any non-FIELD child, is ignored.
                while (NextChild()) {
                    if (FReader.name() == u"FIELD") ReadField();
                    FReader.skipCurrentElement();
                }
                fields = true;
            } else {
                FReader.skipCurrentElement();
            }
        }
        // An empty FIELDS fails just like a missing one. Several FIELDS elements add up.
        if (!fields || FTable.FieldCount() == 0) Fail(QStringLiteral("no FIELDS in METADATA"));
    }

    void ReadField() {
        const QXmlStreamAttributes attributes = FReader.attributes();
        TDataTableField field;
        field.AttrName = attributes.value(QLatin1String("attrname")).toString();
        // attrname is what rows name their values by, so it is mandatory. fieldname falls back to
        // it. An explicit empty fieldname is later refused by AddField with "Field name missing".
        if (field.AttrName.isEmpty()) Fail(QStringLiteral("a FIELD without attrname"));
        field.Name = attributes.hasAttribute(QLatin1String("fieldname"))
                         ? attributes.value(QLatin1String("fieldname")).toString()
                         : field.AttrName;
        const QStringView type = attributes.value(QLatin1String("fieldtype"));
        field.DataType = FieldTypeOf(type, attributes.value(QLatin1String("SUBTYPE")));
        if (field.DataType == ftUnknown)
            Fail(QStringLiteral("field '%1' is of the unknown type '%2'").arg(field.Name, type.toString()));
        // WIDTH is parsed for every kind, so a malformed WIDTH fails even where it is unused. A
        // missing one gives 0.
        const int width = Number(attributes, QLatin1String("WIDTH"), field);
        switch (field.DataType) {
        case ftString:
        case ftFixedChar:
            field.Size = width;
            break;
        case ftWideString:
        case ftFixedWideChar:
            // For example, WIDTH="60" gives Size 30; an odd width rounds down.
            field.Size = width / 2; // the width of 16-bit text counts bytes
            break;
        case ftBCD:
        case ftFMTBcd:
            field.Precision = width;
            // DECIMALS becomes Size. SetValue and SetText use it to choose between exact currency
            // storage (up to 4) and a double.
            field.Size = Number(attributes, QLatin1String("DECIMALS"), field);
            break;
        default:
            break;
        }
        field.Required =
            attributes.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0;
        // This check compares attrnames exactly. AddField separately refuses duplicate field names
        // with case ignored, and its message is passed on through Fail so that it carries the
        // position.
        if (FAttributes.contains(field.AttrName))
            Fail(QStringLiteral("a second field with the attrname '%1'").arg(field.AttrName));
        try {
            FTable.AddField(field);
        } catch (const EDatabaseError& e) {
            Fail(e.Message());
        }
        // AddField has just appended the field last, so this is its index.
        FAttributes.insert(field.AttrName, FTable.FieldCount() - 1);
    }

    int Number(const QXmlStreamAttributes& attributes, QLatin1String name, const TDataTableField& field) {
        if (!attributes.hasAttribute(name)) return 0;
        bool ok;
        const int value = attributes.value(name).toInt(&ok);
        // A negative value is refused along with non-numbers, so WIDTH="-1" fails.
        if (!ok || value < 0) Fail(QStringLiteral("%1 of field '%2' is no number").arg(name, field.Name));
        return value;
    }

    void ReadRows() {
        while (NextChild()) {
            // As with FIELD, ReadRow reads only attributes, and the skip then moves past each
            // element, ROW or not.
            if (FReader.name() == u"ROW") ReadRow();
            FReader.skipCurrentElement();
        }
    }

    void ReadRow() {
        const QXmlStreamAttributes& attributes = FReader.attributes();
        const int state = RowState(attributes);
        // Deleted rows are dropped without touching the table.
        if (state & RowStateDeleted) return;
        // A modified row writes over the previous row in place, so only the attributes it names
        // change. For example, an original row followed by a row with RowState="8" and Company="X"
        // ends as one row with the original values and Company X. With no earlier row, it becomes
        // a new row.
        const int row =
            (state & RowStateModified) && FTable.RowCount() > 0 ? FTable.RowCount() - 1 : FTable.AppendRow();
        // Rows usually name their values in the order of the fields: try the next one first.
        int expected = 0;
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QStringView name = attribute.name();
            // Both paths match attrnames exactly and find the same field, so value order affects
            // only speed. -1 marks attributes that are no field.
            int field = expected < FTable.FieldCount() && FTable.Fields()[size_t(expected)].AttrName == name
                            ? expected
                            : FAttributes.value(name.toString(), -1);
            if (field < 0) continue; // RowState and other row attributes
            // The message quotes at most 40 characters of the value.
            if (!FTable.SetText(field, row, attribute.value()))
                Fail(QStringLiteral("'%1' is not a valid value for field '%2'")
                         .arg(attribute.value().left(40).toString(), FTable.Fields()[size_t(field)].Name));
            // After a value of field k, field k+1 is tried first.
            expected = field + 1;
        }
    }

    // Only the first RowState attribute counts. A row without one has state 0 and is kept as a
    // plain row.
    int RowState(const QXmlStreamAttributes& attributes) {
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() != u"RowState") continue;
            bool ok;
            const int state = attribute.value().toInt(&ok);
            if (!ok) Fail(QStringLiteral("RowState is no number"));
            return state;
        }
        return 0;
    }

    QByteArray FXml;
    QXmlStreamReader FReader;
    TDataTable FTable;
    QHash<QString, int> FAttributes; // attrname -> field
};

} // namespace

// Each call reads with a fresh reader; every failure arrives as EDatabaseError.
TDataTable ReadDataPacket(QByteArrayView xml) {
    return TPacketReader(xml).Read();
}
