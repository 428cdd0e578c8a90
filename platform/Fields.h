#pragma once
// Fields of the data-access layer: `TField` reads one named column of its dataset's current
// record, as a variant (`Value`), as typed values (`AsString`, `AsInteger`, `AsLargeInt`,
// `AsFloat`, `AsCurrency`, `AsBoolean`, `AsDateTime`) and as the text a user sees
// (`DisplayText`, at most `DisplayWidth` characters wide by default). Blob kinds give their
// bytes (`AsBytes`, `SaveToStream`) and never turn binary data into text on the way.
//
// One class per kind, as the platform has them: strings (`TStringField`, `TWideStringField`),
// integers (`TSmallintField`, `TShortintField`, `TByteField`, `TWordField`, `TIntegerField`,
// `TAutoIncField`, `TLongWordField`, `TLargeintField`), floats (`TFloatField`,
// `TCurrencyField`), decimals (`TBCDField`, `TFMTBCDField`), `TBooleanField`, dates and times (`TDateField`,
// `TTimeField`, `TDateTimeField`, `TSQLTimeStampField`) and blobs (`TBlobField`, `TGraphicField`,
// `TMemoField`, `TWideMemoField`). A dataset makes its fields when it opens (`CreateField`)
// and frees them when it closes; each field is a component owned by its dataset.
//
// Values by kind: strings give strings; the integer kinds up to 32 bits give Integer,
// `TLongWordField` LongWord and `TLargeintField` Int64; the float kinds Double; the decimal
// kinds Currency while the stored value fits one, else Double; Booleans Boolean; the date and
// time kinds Date; text blobs a string; binary blobs an array of bytes. A field without a
// value, and every field while the dataset has no current record, gives Null.
#include "platform/DataSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TStream;

class TField : public TPublished<TField, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    TDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Characters of a string field, decimals of a decimal field.
    int Size() const { return FSize; }
    // Digits of a decimal field.
    int Precision() const { return FPrecision; }
    // The position among the dataset's fields, from 1.
    int FieldNo() const { return FFieldNo; }
    bool Required() const { return FRequired; }
    bool IsBlob() const { return IsBlobFieldType(FDataType); }

    // The caption a user sees; the field name unless set.
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& label) { FDisplayLabel = label; }
    // Characters a column of this field needs; the kind's default unless set.
    int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

    // ---- the value in the dataset's current record
    virtual bool IsNull() const { return StoredValue().IsNull(); }
    virtual Variant Value() const;
    QString AsString() const { return GetText(false); }
    int32_t AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // Scaled by 10,000, as currency variants hold it.
    int64_t AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    // The value as a user sees it, and as it is edited.
    QString DisplayText() const { return GetText(true); }
    QString Text() const { return GetText(false); }

    // Made by datasets as they open: the class of `type`'s kind (EDatabaseError for a kind
    // that has none), owned by and reading from `dataSet`.
    static TField* CreateField(TDataSet* dataSet, const TFieldDef& def, int fieldNo);
    static const TClass* DefaultFieldClass(TFieldType type);

protected:
    // The value the dataset holds for the current record; Null without one.
    Variant StoredValue() const;
    virtual QString GetText(bool displayText) const;
    virtual int DefaultWidth() const;

private:
    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    TFieldType FDataType = ftUnknown;
    int FSize = 0;
    int FPrecision = 0;
    int FFieldNo = 0;
    bool FRequired = false;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    bool FVisible = true;
};

// The fields of an open dataset, in order. Owned by the dataset; the fields themselves are
// components the dataset owns.
class TFields {
public:
    int Count() const { return int(FList.size()); }
    // EListError "List index out of bounds (%d)" outside the list.
    TField* Fields(int index) const;
    const QList<TField*>& List() const { return FList; }
    // Case ignored; nullptr when there is none.
    TField* FindField(QStringView name) const;

private:
    friend class TDataSet;
    friend class TField;
    QList<TField*> FList;
};

class TStringField : public TPublished<TStringField, TField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TWideStringField : public TPublished<TWideStringField, TStringField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TNumericField : public TPublished<TNumericField, TField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TIntegerField : public TPublished<TIntegerField, TNumericField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TSmallintField : public TPublished<TSmallintField, TIntegerField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TShortintField : public TPublished<TShortintField, TIntegerField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TByteField : public TPublished<TByteField, TIntegerField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TWordField : public TPublished<TWordField, TIntegerField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TAutoIncField : public TPublished<TAutoIncField, TIntegerField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TLongWordField : public TPublished<TLongWordField, TNumericField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TLargeintField : public TPublished<TLargeintField, TNumericField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// Floats in the general format with 15 digits; `TCurrencyField` in the currency format.
class TFloatField : public TPublished<TFloatField, TNumericField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

protected:
    QString GetText(bool displayText) const override;
};
class TCurrencyField : public TPublished<TCurrencyField, TFloatField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TBCDField : public TPublished<TBCDField, TNumericField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

protected:
    QString GetText(bool displayText) const override;
};
class TFMTBCDField : public TPublished<TFMTBCDField, TBCDField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// "True" and "False".
class TBooleanField : public TPublished<TBooleanField, TField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

protected:
    QString GetText(bool displayText) const override;
};

// Dates, times and both in the process's short date and long time formats.
class TDateTimeField : public TPublished<TDateTimeField, TField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

protected:
    QString GetText(bool displayText) const override;
};
class TDateField : public TPublished<TDateField, TDateTimeField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TTimeField : public TPublished<TTimeField, TDateTimeField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TSQLTimeStampField : public TPublished<TSQLTimeStampField, TDateTimeField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// Blobs keep their bytes. The text kinds read them as text: a memo as 8-bit text (UTF-8, or
// Latin-1 when the bytes are no UTF-8), a wide memo as UTF-16 (little-endian); a binary blob's
// `AsString` maps each byte to one character. The display text is the kind in brackets,
// capitals when there is a value: "(MEMO)", "(Graphic)".
class TBlobField : public TPublished<TBlobField, TField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    bool IsNull() const override { return AsBytes().isNull(); }
    Variant Value() const override;
    QByteArray AsBytes() const;
    // Writes the bytes at the stream's position.
    void SaveToStream(TStream& stream) const;
    // Text kinds only: the text, decoded as above.
    QString BlobText() const;

protected:
    QString GetText(bool displayText) const override;
};
class TGraphicField : public TPublished<TGraphicField, TBlobField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TMemoField : public TPublished<TMemoField, TBlobField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
class TWideMemoField : public TPublished<TWideMemoField, TMemoField> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// The text of blob bytes of a text kind, decoded as the blob field says.
QString BlobBytesToText(const QByteArray& bytes, TFieldType type);
// The reverse, for storing text in a blob of a text kind.
QByteArray BlobTextToBytes(const QString& text, TFieldType type);
