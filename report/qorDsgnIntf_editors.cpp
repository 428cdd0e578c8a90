// Property editors: the base class and the standard editors with their text forms.
#include "report/qorDsgnIntf_editors.h"

#include "foundation/qorRes.h"
#include "platform/ControlsTypes.h"
#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "platform/ObjectsNames.h"
#include "report/qorClass.h"
#include "report/qorDsgnIntf.h"

#include <array>

namespace {

// The platform's cursors by name; a value's first name is the one shown.
struct TCursorName {
    TCursor Value;
    const char* Name;
};
// TqorCursorProperty's GetValue, GetValues and SetValue each scan these 23 entries from the top,
// and GetValues adds a name only once even if it is listed twice.
constexpr std::array<TCursorName, 23> CursorNames{{{crDefault, "crDefault"},
                                                   {crNone, "crNone"},
                                                   {crArrow, "crArrow"},
                                                   {crCross, "crCross"},
                                                   {crIBeam, "crIBeam"},
                                                   {crSizeNESW, "crSizeNESW"},
                                                   {crSizeNS, "crSizeNS"},
                                                   {crSizeNWSE, "crSizeNWSE"},
                                                   {crSizeWE, "crSizeWE"},
                                                   {crUpArrow, "crUpArrow"},
                                                   {crHourGlass, "crHourGlass"},
                                                   {crDrag, "crDrag"},
                                                   {crNoDrop, "crNoDrop"},
                                                   {crHSplit, "crHSplit"},
                                                   {crVSplit, "crVSplit"},
                                                   {crMultiDrag, "crMultiDrag"},
                                                   {crSQLWait, "crSQLWait"},
                                                   {crNo, "crNo"},
                                                   {crAppStart, "crAppStart"},
                                                   {crHelp, "crHelp"},
                                                   {crHandPoint, "crHandPoint"},
                                                   {crSizeAll, "crSizeAll"},
                                                   {crSize, "crSize"}}};

// The objects a component reference may name: those of the edited object's page, or of the
// object itself when it is not printable (a report, a dataset list).
QList<TqorComponent*> ReferenceCandidates(TqorComponent* edited) {
    // The search starts at the edited object itself. Only a report component that has a page
    // widens it to that page, so a report component without a page lists just its own objects.
    TqorComponent* scope = edited;
    if (edited->InheritsFrom<TqorReportComponent>())
        if (TqorComponent* page = edited->Page()) scope = page;
    return scope->AllObjects();
}

} // namespace

// ---- TqorPropertyEditor

void TqorPropertyEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorPropertyEditor");
}

// FValues is constructed here and owned through TObjectPtr, so Values() refers to one list for the
// editor's whole life. GetValues only clears and refills it.
TqorPropertyEditor::TqorPropertyEditor(TComponent* designer)
    : FDesigner(ObjectAs<TqorCustomDesigner>(designer)), FValues(Construct<TStringList>()) {}

TqorPropertyEditor::~TqorPropertyEditor() = default;

// Relies on the virtual GetValues to fill FValues and compares the current GetValue text with its
// entries. With values "A", "B", "C": current "B" gives index 1 and sets "C"; current "C" is the
// last and wraps to "A"; a current "X" gives -1 and also sets "A". An override of GetValues that
// adds nothing, like the font name editor's, leaves whatever Values already holds.
bool TqorPropertyEditor::Edit() {
    GetValues();
    const int count = FValues->Count();
    if (count == 0) return false;
    const int current = FValues->IndexOf(GetValue());
    const int next = current < 0 || current == count - 1 ? 0 : current + 1;
    SetValue(FValues->Strings(next));
    return true;
}

QString TqorPropertyEditor::GetName() {
    return GetPropInfo()->Name();
}

// Every override calls this first and then appends through GetStrProc. Clearing before setting
// Sorted means entries added afterwards land in sorted order only for editors whose attributes
// hold paSortList.
void TqorPropertyEditor::GetValues() {
    FValues->Clear();
    FValues->SetSorted(GetAttributes().Contains(paSortList));
}

// FComponents and FPropInfos grow together, so index i of one belongs to index i of the other.
// ForEachWritable and the property lists' AddTargets rely on this pairing.
void TqorPropertyEditor::AddComponent(TPersistent* component, const TPropInfo* propInfo) {
    FComponents.push_back(component);
    FPropInfos.push_back(propInfo);
}

// nullptr when no object has been added yet.
TqorComponent* TqorPropertyEditor::GetqoComponent() const {
    return FComponents.empty() ? nullptr : ObjectAs<TqorComponent>(FComponents.front());
}

// Reads always use object 0 and its property description; with no object added, vector::at throws
// std::out_of_range.
int TqorPropertyEditor::GetOrdValue() const {
    return GetOrdProp(GetComponent(0), GetPropInfo());
}

long double TqorPropertyEditor::GetFloatValue() const {
    return GetFloatProp(GetComponent(0), GetPropInfo());
}

QString TqorPropertyEditor::GetStrValue() const {
    return GetStrProp(GetComponent(0), GetPropInfo());
}

// The same value goes to each object in turn. An object whose property is not writable is skipped
// without notice, and a setter that raises stops the loop, leaving the earlier objects already
// written.
void TqorPropertyEditor::SetOrdValue(int value) {
    ForEachWritable([value](TPersistent* o, const TPropInfo* p) { SetOrdProp(o, p, value); });
}

void TqorPropertyEditor::SetFloatValue(long double value) {
    ForEachWritable([value](TPersistent* o, const TPropInfo* p) { SetFloatProp(o, p, value); });
}

// Capturing the text by reference is enough because ForEachWritable calls the lambda before
// returning.
void TqorPropertyEditor::SetStrValue(const QString& value) {
    ForEachWritable([&value](TPersistent* o, const TPropInfo* p) { SetStrProp(o, p, value); });
}

void TqorPropertyEditor::GetStrProc(const QString& s) {
    FValues->Add(s);
}

// Marked noreturn, so the SetValue branches that call it never reach their write.
void TqorPropertyEditor::InvalidValue() {
    throw Exception(qorResources()->Get(QStringLiteral("prInvProp")));
}

// ---- the defaults by type kind

void TqorIntegerProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorIntegerProperty");
}
QString TqorIntegerProperty::GetValue() {
    return QString::number(GetOrdValue());
}
// The text is converted before SetOrdValue runs, so a text StrToInt cannot convert raises and no
// object is written.
void TqorIntegerProperty::SetValue(const QString& value) {
    SetOrdValue(StrToInt(value));
}

void TqorFloatProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorFloatProperty");
}
QString TqorFloatProperty::GetValue() {
    return FloatToStr(GetFloatValue());
}
// Goes through qoStrToFloat, so "2,5" and "2.5" both store two and a half whatever the decimal
// separator.
void TqorFloatProperty::SetValue(const QString& value) {
    SetFloatValue(qoStrToFloat(value));
}

void TqorCharProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorCharProperty");
}
// Example: 65 shows as "A", 32 (a space) as "#32" and 300 as "#300".
QString TqorCharProperty::GetValue() {
    const int code = GetOrdValue();
    if (code >= 33 && code <= 255) return QString(QChar(static_cast<char16_t>(code)));
    return u'#' + QString::number(code);
}
// Cases in order: one character stores its code, so a lone "#" stores 35; "#" with digits stores
// the number, e.g. "#32" stores 32; an empty text stores 0; anything else raises. The
// one-character case comes first, which is why a lone "#" is not read as a code.
void TqorCharProperty::SetValue(const QString& value) {
    int code = 0;
    if (value.size() == 1) {
        code = value.at(0).unicode();
    } else if (value.startsWith(u'#')) {
        bool ok = false;
        code = value.mid(1).toInt(&ok);
        // The upper bound depends on the property kind: 0xFF for tkChar, 0xFFFF otherwise. "#256"
        // raises for a tkChar property but is stored for another char kind.
        const int highest = GetPropInfo()->Kind() == tkChar ? 0xFF : 0xFFFF;
        if (!ok || code < 0 || code > highest) InvalidValue();
    } else if (!value.isEmpty()) {
        InvalidValue();
    }
    SetOrdValue(code);
}

void TqorStringProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorStringProperty");
}
QString TqorStringProperty::GetValue() {
    return GetStrValue();
}
void TqorStringProperty::SetValue(const QString& value) {
    SetStrValue(value);
}

void TqorEnumProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorEnumProperty");
}
QString TqorEnumProperty::GetValue() {
    return GetEnumName(GetPropInfo()->PropType(), GetOrdValue());
}
// The base call clears Values and makes it sorted, as this editor's attributes include paSortList,
// so the names come out alphabetically rather than by ordinal.
void TqorEnumProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    for (const QString& name : GetPropInfo()->PropType()->EnumNames())
        GetStrProc(name);
}
void TqorEnumProperty::SetValue(const QString& value) {
    // A name the type does not have yields a negative ordinal and raises before anything is
    // written.
    const int ordinal = GetEnumValue(GetPropInfo()->PropType(), value);
    if (ordinal < 0) InvalidValue();
    SetOrdValue(ordinal);
}

void TqorSetProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorSetProperty");
}
// Read-only text; the property list puts one TqorSetElementProperty per element under this item,
// and those do the writing.
QString TqorSetProperty::GetValue() {
    return SetToString(GetPropInfo()->PropType(), GetOrdValue(), true);
}

void TqorSetElementProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorSetElementProperty");
}
// The item is labelled with the element's enum name rather than the property's name.
QString TqorSetElementProperty::GetName() {
    return GetEnumName(GetPropInfo()->PropType()->CompType(), Element);
}
QString TqorSetElementProperty::GetValue() {
    // Tests bit Element of the ordinal: ordinal 5 (binary 101) gives "True" for Elements 0 and 2
    // and "False" for Element 1.
    const bool contained = (static_cast<uint32_t>(GetOrdValue()) >> Element) & 1u;
    return contained ? QStringLiteral("True") : QStringLiteral("False");
}
void TqorSetElementProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    GetStrProc(QStringLiteral("False"));
    GetStrProc(QStringLiteral("True"));
}
void TqorSetElementProperty::SetValue(const QString& value) {
    // Any text other than True or False raises before any object is touched.
    bool include = false;
    if (SameName(value, u"True"))
        include = true;
    else if (!SameName(value, u"False"))
        InvalidValue();
    // Each object's own set is read and changed, so objects of a selection with different sets
    // keep their differences. Bits 0101 with Element 1 included become 0111, and with Element 2
    // removed become 0001.
    const uint32_t bit = uint32_t{1} << Element;
    ForEachWritable([include, bit](TPersistent* o, const TPropInfo* p) {
        const uint32_t bits = static_cast<uint32_t>(GetOrdProp(o, p));
        SetOrdProp(o, p, static_cast<int>(include ? bits | bit : bits & ~bit));
    });
}

void TqorClassProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorClassProperty");
}
// A type named TqorFont shows as "(TqorFont)".
QString TqorClassProperty::GetValue() {
    return u'(' + GetPropInfo()->PropType()->Name() + u')';
}

void TqorComponentProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorComponentProperty");
}
QString TqorComponentProperty::GetValue() {
    // An empty reference gives an empty text, which SetValue reads back as clearing.
    auto* referenced = ObjectAs<TComponent>(GetObjectProp(GetComponent(0), GetPropInfo()));
    return referenced ? referenced->Name() : QString();
}
// Nothing is offered when the first edited object is not a report object. A candidate must differ
// from that object, inherit the class the property's type requires, and have a non-empty name,
// since it is chosen and looked up by name.
void TqorComponentProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    TqorComponent* edited = GetqoComponent();
    if (!edited) return;
    const TClass* required = GetPropInfo()->PropType()->ClassType();
    for (TqorComponent* c : ReferenceCandidates(edited))
        if (c != edited && c->InheritsFrom(required) && !c->Name().isEmpty()) GetStrProc(c->Name());
}
// An empty text leaves target null and clears the reference in each writable object. Otherwise the
// name is looked up in the whole report, a wider scope than GetValues's page. An unknown name, a
// missing report or an object of the wrong class raises before any write.
void TqorComponentProperty::SetValue(const QString& value) {
    TObject* target = nullptr;
    if (!value.isEmpty()) {
        TqorComponent* edited = GetqoComponent();
        TqorComponent* report = edited ? edited->Report() : nullptr;
        target = report ? report->FindObject(value) : nullptr;
        if (!target || !target->InheritsFrom(GetPropInfo()->PropType()->ClassType())) InvalidValue();
    }
    ForEachWritable([target](TPersistent* o, const TPropInfo* p) { SetObjectProp(o, p, target); });
}

// ---- the registered editors

void TqorNameProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorNameProperty");
}

void TqorColorProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorColorProperty");
}
QString TqorColorProperty::GetValue() {
    return AlphaColorToString(static_cast<TAlphaColor>(GetOrdValue()));
}
void TqorColorProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    // Names from the platform's colour table go in in its order; the attributes lack paSortList,
    // so the list stays unsorted.
    GetAlphaColorValues([this](const QString& name) { GetStrProc(name); });
}
void TqorColorProperty::SetValue(const QString& value) {
    // Also the "#AARRGGBB" form GetValue shows for colours without a name.
    SetOrdValue(static_cast<int>(StringToAlphaColor(value.trimmed())));
}

void TqorFontProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorFontProperty");
}

void TqorFontNameProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorFontNameProperty");
}

// Built once on first use. Position in the list is the value, so "mrOk" is 1 and "mrYesToAll" is
// 14.
const QStringList& qorModalResultNames() {
    static const QStringList names{"mrNone",     "mrOk",       "mrCancel", "mrAbort",   "mrRetry",
                                   "mrIgnore",   "mrYes",      "mrNo",     "mrClose",   "mrHelp",
                                   "mrTryAgain", "mrContinue", "mrAll",    "mrNoToAll", "mrYesToAll"};
    return names;
}

void TqorModalResultProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorModalResultProperty");
}
QString TqorModalResultProperty::GetValue() {
    const int value = GetOrdValue();
    const QStringList& names = qorModalResultNames();
    // Values 0 to 14 show their name and others show the number, e.g. 2 gives "mrCancel" and 100
    // gives "100".
    return value >= 0 && value < names.size() ? names[value] : QString::number(value);
}
void TqorModalResultProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    for (const QString& name : qorModalResultNames())
        GetStrProc(name);
}
void TqorModalResultProperty::SetValue(const QString& value) {
    // Empty text becomes "0", which matches no name and so stores 0 through StrToInt, the same as
    // "mrNone". Names are tried before numbers: "mrAbort" stores 3 and "42" stores 42.
    const QString text = value.isEmpty() ? QStringLiteral("0") : value;
    const QStringList& names = qorModalResultNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (SameName(names[i], text)) return SetOrdValue(static_cast<int>(i));
    SetOrdValue(StrToInt(text));
}

void TqorCursorProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorCursorProperty");
}
QString TqorCursorProperty::GetValue() {
    const int value = GetOrdValue();
    for (const TCursorName& cursor : CursorNames)
        if (cursor.Value == value) return QString::fromLatin1(cursor.Name);
    return QString::number(value);
}
void TqorCursorProperty::GetValues() {
    // The IndexOf check keeps a name out of Values if it is already there, which works because the
    // base call has just emptied the list.
    TqorPropertyEditor::GetValues();
    for (const TCursorName& cursor : CursorNames)
        if (Values()->IndexOf(QString::fromLatin1(cursor.Name)) < 0)
            GetStrProc(QString::fromLatin1(cursor.Name));
}
// A table name stores its cursor value; any other text must be a number for StrToInt.
void TqorCursorProperty::SetValue(const QString& value) {
    for (const TCursorName& cursor : CursorNames)
        if (SameName(value, QString::fromLatin1(cursor.Name))) return SetOrdValue(cursor.Value);
    SetOrdValue(StrToInt(value));
}

namespace {

// The date and time editors: 0 shows as "" and "" is 0.
QString DateText(long double value, QString (*toText)(TDateTime)) {
    return value == 0 ? QString() : toText(static_cast<TDateTime>(value));
}
TDateTime DateValue(const QString& text, TDateTime (*fromText)(const QString&)) {
    return text.isEmpty() ? 0 : fromText(text);
}

} // namespace

void TqorDateTimeProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorDateTimeProperty");
}
QString TqorDateTimeProperty::GetValue() {
    return DateText(GetFloatValue(), &DateTimeToStr);
}
void TqorDateTimeProperty::SetValue(const QString& value) {
    SetFloatValue(DateValue(value, &StrToDateTime));
}

void TqorDateProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorDateProperty");
}
QString TqorDateProperty::GetValue() {
    return DateText(GetFloatValue(), &DateToStr);
}
void TqorDateProperty::SetValue(const QString& value) {
    SetFloatValue(DateValue(value, &StrToDate));
}

void TqorTimeProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorTimeProperty");
}
QString TqorTimeProperty::GetValue() {
    return DateText(GetFloatValue(), &TimeToStr);
}
void TqorTimeProperty::SetValue(const QString& value) {
    SetFloatValue(DateValue(value, &StrToTime));
}

// Every comma and dot becomes the current decimal separator before conversion. With separator ".",
// "1,5" turns into "1.5" and yields 1.5; with ",", the text "1.5" turns into "1,5".
long double qoStrToFloat(const QString& s) {
    const QChar separator = FormatSettings().DecimalSeparator;
    QString text = s;
    for (QChar& c : text)
        if (c == u',' || c == u'.') c = separator;
    return StrToFloat(text.trimmed());
}

// Each Register call adds one item to qorPropertyEditors. qorPropertyEditorIndex scans those items
// from the last one, so among items bound to a class and name, later registrations are matched
// first.
void qorRegisterStandardPropertyEditors() {
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    // Once, however often start-up runs.
    for (int i = 0; i < editors->Count(); ++i)
        if (editors->Items(i)->EditorClass == TqorNameProperty::StaticClass()) return;
    // Type and name both given: a property of the component-name type called Name takes this
    // editor, while other properties of that type fall back to a type-only item or their default.
    editors->Register(ComponentNameTypeInfo(), nullptr, QStringLiteral("Name"),
                      TqorNameProperty::StaticClass());
    editors->Register(AlphaColorTypeInfo(), nullptr, QString(), TqorColorProperty::StaticClass());
    editors->Register(TqorFont::StaticClass()->TypeInfo(), nullptr, QString(),
                      TqorFontProperty::StaticClass());
    // Bound to TqorFont: any property named Name of TqorFont or a class inheriting from it gets
    // the font name editor, since class-bound items are matched by class and name alone.
    editors->Register(TypeInfoOf<QString>(), TqorFont::StaticClass(), QStringLiteral("Name"),
                      TqorFontNameProperty::StaticClass());
    editors->Register(ModalResultTypeInfo(), nullptr, QString(), TqorModalResultProperty::StaticClass());
    editors->Register(CursorTypeInfo(), nullptr, QString(), TqorCursorProperty::StaticClass());
    editors->Register(DateTimeTypeInfo(), nullptr, QString(), TqorDateTimeProperty::StaticClass());
    editors->Register(DateTypeInfo(), nullptr, QString(), TqorDateProperty::StaticClass());
    editors->Register(TimeTypeInfo(), nullptr, QString(), TqorTimeProperty::StaticClass());
}
