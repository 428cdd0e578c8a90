/*
 * Builds and reads a dataset's fields. A table maps each field type to its field class and default
 * column width; CreateField looks the class up, creates it owned by the dataset and copies the
 * field definition in. Values are fetched from the dataset on each read through StoredValue, so no
 * field member holds record data, and the typed getters convert the virtual Value, giving a zero
 * for Null. Each kind's GetText override produces edit or display text, and blob fields decode
 * their bytes by kind through BlobBytesToText.
 */
#include "platform/Fields.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

namespace {

// The field class of each kind and the width its column needs by default (0: the size).
struct TFieldKind {
    TFieldType Type;
    // A function returning the class, called on each lookup.
    const TClass* (*Class)();
    // 0 leaves DefaultWidth to derive the width from the size or the precision.
    int Width;
};

template <typename T>
const TClass* ClassOf() {
    return T::StaticClass();
}

// Searched linearly by KindOf. Several types share a class, e.g. ftString and ftFixedChar both
// make a TStringField, and a type not listed has no class.
const TFieldKind FieldKinds[] = {
    {ftString, &ClassOf<TStringField>, 0},
    {ftFixedChar, &ClassOf<TStringField>, 0},
    {ftWideString, &ClassOf<TWideStringField>, 0},
    {ftFixedWideChar, &ClassOf<TWideStringField>, 0},
    {ftShortint, &ClassOf<TShortintField>, 4},
    {ftByte, &ClassOf<TByteField>, 3},
    {ftSmallint, &ClassOf<TSmallintField>, 6},
    {ftWord, &ClassOf<TWordField>, 5},
    {ftInteger, &ClassOf<TIntegerField>, 11},
    {ftAutoInc, &ClassOf<TAutoIncField>, 11},
    {ftLongWord, &ClassOf<TLongWordField>, 10},
    {ftLargeint, &ClassOf<TLargeintField>, 15},
    {ftFloat, &ClassOf<TFloatField>, 10},
    {ftCurrency, &ClassOf<TCurrencyField>, 10},
    {ftBCD, &ClassOf<TBCDField>, 0},
    {ftFMTBcd, &ClassOf<TFMTBCDField>, 0},
    {ftBoolean, &ClassOf<TBooleanField>, 5},
    {ftDate, &ClassOf<TDateField>, 10},
    {ftTime, &ClassOf<TTimeField>, 10},
    {ftDateTime, &ClassOf<TDateTimeField>, 18},
    {ftTimeStamp, &ClassOf<TSQLTimeStampField>, 18},
    {ftBlob, &ClassOf<TBlobField>, 10},
    {ftGraphic, &ClassOf<TGraphicField>, 10},
    {ftMemo, &ClassOf<TMemoField>, 10},
    {ftFmtMemo, &ClassOf<TMemoField>, 10},
    {ftWideMemo, &ClassOf<TWideMemoField>, 10},
};

const TFieldKind* KindOf(TFieldType type) {
    for (const TFieldKind& kind : FieldKinds)
        if (kind.Type == type) return &kind;
    return nullptr;
}

Variant ByteArrayVariant(const QByteArray& bytes) {
    // Inclusive bounds 0..size-1, matching the loop below; empty bytes give bounds 0..-1.
    Variant array = VarArrayCreate({0, int32_t(bytes.size()) - 1}, varByte);
    for (int32_t i = 0; i < bytes.size(); ++i)
        VarArrayPut(array, Variant(uint8_t(bytes[i])), {i});
    return array;
}

} // namespace

// ---- TField

void TField::DeclareClass(TDeclare& c) {
    c.Name("TField");
    c.Property("FieldName", &TField::FieldName);
    c.Property("DataType", &TField::DataType);
    c.Property("Size", &TField::Size);
    c.Property("Precision", &TField::Precision);
    c.Property("FieldNo", &TField::FieldNo);
    c.Property("DataSet", &TField::DataSet);
    c.Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel);
    c.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth);
    // Default(true) matches FVisible's initial value.
    c.Property("Visible", &TField::Visible, &TField::SetVisible).Default(true);
    c.Property("Required", &TField::Required);
    c.Property("IsBlob", &TField::IsBlob);
    c.Property("IsNull", &TField::IsNull);
    c.Property("Value", &TField::Value);
    c.Property("AsString", &TField::AsString);
    c.Property("AsInteger", &TField::AsInteger);
    c.Property("AsLargeInt", &TField::AsLargeInt);
    c.Property("AsFloat", &TField::AsFloat);
    c.Property("AsBoolean", &TField::AsBoolean);
    // Typed with DateTimeTypeInfo explicitly instead of the type deduced from the getter.
    c.Property("AsDateTime", &TField::AsDateTime).Type(DateTimeTypeInfo());
    c.Property("DisplayText", &TField::DisplayText);
    c.Property("Text", &TField::Text);
}

void TField::BeforeDestruction() {
    // Unlinks the field from its dataset's list first, so the list keeps no pointer to a destroyed
    // field; removeAll drops every occurrence.
    if (FDataSet) FDataSet->Fields()->FList.removeAll(this);
    inherited::BeforeDestruction();
}

const TClass* TField::DefaultFieldClass(TFieldType type) {
    const TFieldKind* kind = KindOf(type);
    return kind ? kind->Class() : nullptr;
}

TField* TField::CreateField(TDataSet* dataSet, const TFieldDef& def, int fieldNo) {
    const TClass* cls = DefaultFieldClass(def.DataType);
    // Types missing from FieldKinds end up here; cls is dereferenced next, so DatabaseError must
    // not return.
    if (!cls) DatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(def.Name), dataSet);
    auto* field = static_cast<TField*>(cls->Create(dataSet));
    field->FDataSet = dataSet;
    field->FFieldName = def.Name;
    field->FDataType = def.DataType;
    field->FSize = def.Size;
    field->FPrecision = def.Precision;
    // fieldNo is taken from the caller as given, with no check.
    field->FFieldNo = fieldNo;
    field->FRequired = def.Required;
    return field;
}

Variant TField::StoredValue() const {
    // A field without a dataset reads as Null.
    return FDataSet ? FDataSet->GetFieldValue(*this) : Null();
}

Variant TField::Value() const {
    return StoredValue();
}

namespace {

// A conversion of the value, or the kind's zero (0, 0.0, False) for Null.
template <auto Convert>
auto NonNull(const Variant& value) {
    using Result = decltype((value.*Convert)());
    // Result is the converter's return type, value-initialized for Null: AsInteger and AsLargeInt
    // give 0, AsFloat 0.0, AsBoolean false.
    return value.IsNull() ? Result() : (value.*Convert)();
}

} // namespace

int32_t TField::AsInteger() const {
    // Goes through the virtual Value, so a blob's override applies to the typed getters too.
    return NonNull<&Variant::AsInteger>(Value());
}

qint64 TField::AsLargeInt() const {
    return NonNull<&Variant::AsInt64>(Value());
}

double TField::AsFloat() const {
    return NonNull<&Variant::AsDouble>(Value());
}

int64_t TField::AsCurrency() const {
    return NonNull<&Variant::AsCurrency>(Value());
}

bool TField::AsBoolean() const {
    return NonNull<&Variant::AsBoolean>(Value());
}

TDateTime TField::AsDateTime() const {
    return NonNull<&Variant::AsDate>(Value());
}

QString TField::GetText(bool) const {
    // displayText is ignored: edit and display text are the same here.
    return VarToStr(Value());
}

int TField::DefaultWidth() const {
    const TFieldKind* kind = KindOf(FDataType);
    // Examples: ftInteger gives 11 from the table; ftBCD with precision 8 gives 10; ftString of
    // size 30 gives 30; a kind with no table width and size 0 gives 10.
    if (kind && kind->Width > 0) return kind->Width;
    if (FDataType == ftBCD || FDataType == ftFMTBcd) return FPrecision > 0 ? FPrecision + 2 : 10;
    return FSize > 0 ? FSize : 10;
}

TField* TFields::Fields(int index) const {
    if (index < 0 || index >= FList.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FList[index];
}

TField* TFields::FindField(QStringView name) const {
    // With repeated names, the first field in list order wins.
    for (TField* field : FList)
        if (SameName(field->FieldName(), name)) return field;
    return nullptr;
}

// ---- the kinds

void TStringField::DeclareClass(TDeclare& c) {
    c.Name("TStringField");
}
void TWideStringField::DeclareClass(TDeclare& c) {
    c.Name("TWideStringField");
}
void TNumericField::DeclareClass(TDeclare& c) {
    c.Name("TNumericField");
}
void TIntegerField::DeclareClass(TDeclare& c) {
    c.Name("TIntegerField");
}
void TSmallintField::DeclareClass(TDeclare& c) {
    c.Name("TSmallintField");
}
void TShortintField::DeclareClass(TDeclare& c) {
    c.Name("TShortintField");
}
void TByteField::DeclareClass(TDeclare& c) {
    c.Name("TByteField");
}
void TWordField::DeclareClass(TDeclare& c) {
    c.Name("TWordField");
}
void TAutoIncField::DeclareClass(TDeclare& c) {
    c.Name("TAutoIncField");
}
void TLongWordField::DeclareClass(TDeclare& c) {
    c.Name("TLongWordField");
}
void TLargeintField::DeclareClass(TDeclare& c) {
    c.Name("TLargeintField");
}
void TFloatField::DeclareClass(TDeclare& c) {
    c.Name("TFloatField");
}
void TCurrencyField::DeclareClass(TDeclare& c) {
    c.Name("TCurrencyField");
}
void TBCDField::DeclareClass(TDeclare& c) {
    c.Name("TBCDField");
}
void TFMTBCDField::DeclareClass(TDeclare& c) {
    c.Name("TFMTBCDField");
}
void TBooleanField::DeclareClass(TDeclare& c) {
    c.Name("TBooleanField");
}
void TDateTimeField::DeclareClass(TDeclare& c) {
    c.Name("TDateTimeField");
}
void TDateField::DeclareClass(TDeclare& c) {
    c.Name("TDateField");
}
void TTimeField::DeclareClass(TDeclare& c) {
    c.Name("TTimeField");
}
void TSQLTimeStampField::DeclareClass(TDeclare& c) {
    c.Name("TSQLTimeStampField");
}
void TBlobField::DeclareClass(TDeclare& c) {
    c.Name("TBlobField");
}
void TGraphicField::DeclareClass(TDeclare& c) {
    c.Name("TGraphicField");
}
void TMemoField::DeclareClass(TDeclare& c) {
    c.Name("TMemoField");
}
void TWideMemoField::DeclareClass(TDeclare& c) {
    c.Name("TWideMemoField");
}

QString TFloatField::GetText(bool displayText) const {
    const Variant value = Value();
    if (value.IsNull()) return QString();
    const long double number = value.AsDouble();
    // Tested by data type, so the TCurrencyField made for ftCurrency takes this branch: currency
    // format for display, fixed for editing, both with the settings' currency decimals.
    if (DataType() == ftCurrency)
        return FloatToStrF(number, displayText ? TFloatFormat::ffCurrency : TFloatFormat::ffFixed, 15,
                           FormatSettings().CurrencyDecimals);
    // Other floats use the general format with 15 digits whether displayed or edited.
    return FloatToStrF(number, TFloatFormat::ffGeneral, 15, 0);
}

QString TBCDField::GetText(bool) const {
    const Variant value = Value();
    if (value.IsNull()) return QString();
    // A currency variant goes to CurrToStr as its scaled value rather than through double.
    if (value.VType() == varCurrency) return CurrToStr(value.AsCurrency());
    return FloatToStrF(value.AsDouble(), TFloatFormat::ffGeneral, 15, 0);
}

QString TBooleanField::GetText(bool) const {
    const Variant value = Value();
    if (value.IsNull()) return QString();
    // Fixed English words, not taken from the format settings.
    return value.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

QString TDateTimeField::GetText(bool) const {
    const Variant value = Value();
    if (value.IsNull()) return QString();
    const TDateTime moment = value.AsDate();
    // The format follows the data type, not the class: ftDateTime, ftTimeStamp and any other type
    // get date and time together.
    switch (DataType()) {
    case ftDate:
        return DateToStr(moment);
    case ftTime:
        return TimeToStr(moment);
    default:
        return DateTimeToStr(moment);
    }
}

// ---- blobs

QString BlobBytesToText(const QByteArray& bytes, TFieldType type) {
    // Wide memos are read as UTF-16 with any preamble skipped; non-text kinds map each byte to one
    // Latin-1 character; other text kinds detect the encoding and ignore which one was found.
    if (type == ftWideMemo) return DecodeTextSkippingPreamble(bytes, TEncoding::Unicode);
    if (!IsTextBlobFieldType(type)) return QString::fromLatin1(bytes);
    TEncoding found;
    return DecodeTextDetect(bytes, found);
}

QByteArray BlobTextToBytes(const QString& text, TFieldType type) {
    // Not the mirror of reading: text kinds other than wide memos always store UTF-8, whatever
    // encoding their bytes were read in.
    if (type == ftWideMemo) return EncodeText(text, TEncoding::Unicode);
    if (!IsTextBlobFieldType(type)) return text.toLatin1();
    return text.toUtf8();
}

QByteArray TBlobField::AsBytes() const {
    // A null array means no value, which IsNull and Value rely on; an empty but non-null array
    // counts as a value.
    return DataSet() ? DataSet()->GetBlobData(*this) : QByteArray();
}

Variant TBlobField::Value() const {
    const QByteArray bytes = AsBytes();
    if (bytes.isNull()) return Null();
    // Text kinds give a string, other blobs a varByte array.
    if (IsTextBlobFieldType(DataType())) return BlobBytesToText(bytes, DataType());
    return ByteArrayVariant(bytes);
}

QString TBlobField::BlobText() const {
    return BlobBytesToText(AsBytes(), DataType());
}

void TBlobField::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(AsBytes());
}

QString TBlobField::GetText(bool displayText) const {
    // Edit text is the decoded blob text; only display text shows the kind label.
    if (!displayText) return BlobText();
    // The enum name without its first two characters: ftMemo gives "Memo", shown as "(MEMO)" with
    // a value and "(Memo)" without.
    QString kind = GetEnumName(TypeInfoOf<TFieldType>(), DataType()).mid(2);
    return QLatin1Char('(') + (IsNull() ? kind : kind.toUpper()) + QLatin1Char(')');
}
