// The designer's Boolean, event, position/size and paper editors, and their registration.
#include "designer/qorDesgnEditors_props.h"

#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnHost.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Exceptions.h"
#include "report/qorClass.h"
#include "report/qorClass_page_units.h"
#include "report/qorDsgnIntf.h"

namespace {

// Pixels to the unit and back; `ratio` is the character cell.
long double PixelsToUnits(long double p, TqorDesignerUnits units, long double ratio) {
    // Assumes 96 pixels per inch, so 96 px gives 1 inch or 2.54 cm. In characters, the pixels are
    // divided by the cell size `ratio`.
    switch (units) {
    case duCM:
        return p / 96 * 2.54L;
    case duInches:
        return p / 96;
    case duChars:
        return p / ratio;
    case duPixels:
        break;
    }
    return p;
}

// The inverse of PixelsToUnits: 2.5 inches gives 2.5 * 96 = 240 px, and 3 characters of a 10 px
// cell give 30 px.
long double UnitsToPixels(long double v, TqorDesignerUnits units, long double ratio) {
    switch (units) {
    case duCM:
        return v * 96 / 2.54L;
    case duInches:
        return v * 96;
    case duChars:
        return v * ratio;
    case duPixels:
        break;
    }
    return v;
}

} // namespace

// Millimetres to the unit and back.
long double MillimetresToUnits(long double m, TqorDesignerUnits units, long double ratio) {
    // 25.4 mm gives 1 inch, 2.54 cm or 96 px. Characters first go through pixels and then divide
    // by `ratio`.
    switch (units) {
    case duCM:
        return m / 10;
    case duInches:
        return m / 25.4L;
    case duPixels:
        return m * 96 / 25.4L;
    case duChars:
        return m * 96 / 25.4L / ratio;
    }
    // A unit outside the switch leaves the value in millimetres.
    return m;
}

// For example, 2 inches gives 50.8 mm, and 96 px gives 25.4 mm.
long double UnitsToMillimetres(long double v, TqorDesignerUnits units, long double ratio) {
    switch (units) {
    case duCM:
        return v * 10;
    case duInches:
        return v * 25.4L;
    case duPixels:
        return v * 25.4L / 96;
    case duChars:
        return v * 25.4L / 96 * ratio;
    }
    return v;
}

// ---- Boolean

void TqorBooleanProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorBooleanProperty");
}

// ---- events

void TqorEventProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorEventProperty");
}

QString TqorEventProperty::ScriptLanguage() const {
    TqorCustomDesigner* designer = Designer();
    // Empty when there is no designer or the designer has no report.
    return designer && designer->Report ? designer->Report->ScriptLanguage() : QString();
}

void TqorEventProperty::GetValues() {
    TqorPropertyEditor::GetValues();
    TStrings* code = Designer() ? Designer()->Code() : nullptr;
    // The base list comes first; then the script's procedures that fit this event's type are
    // added. Without a script only the base list remains.
    if (code) qorGetEventHandlersList(code, ScriptLanguage(), GetPropInfo()->PropType(), Values());
}

bool TqorEventProperty::Edit() {
    TqorCustomDesigner* designer = Designer();
    TStrings* code = designer ? designer->Code() : nullptr;
    if (!code) return false;
    // A script that exists but may not be edited also returns false, before any name is made.
    if (!qorDesignerCanEditScript(designer)) return false;

    const QString language = ScriptLanguage();
    QString name = GetStrValue();
    // An empty value gets a name made from the object's and the property's names, for example
    // "Memo1" and "OnClick" give "Memo1OnClick". It is stored before the search, so the lookup and
    // any new handler use it.
    const bool create = name.isEmpty();
    if (create) {
        // When the first edited object is not a component, the name is just the property's name.
        auto* component = ObjectAs<TComponent>(GetComponent(0));
        name = (component ? component->Name() : QString()) + GetPropInfo()->Name();
        SetStrValue(name);
    }
    int line = qorLocateEventHandler(code, language, name);
    bool added = false;
    if (line >= 0) {
        line += 3;
    } else {
        // A named handler missing from the script is made as a new one would be.
        line = qorAddEvent(code, language, GetPropInfo()->PropType(), name);
        added = line >= 0;
    }
    // If no line could be found or made, a name set above is cleared before raising, so the event
    // does not keep a name without a handler. A name the user had typed stays.
    if (line < 0) {
        if (create) SetStrValue(QString());
        throw Exception(qorResources()->Get(QStringLiteral("dsCantFindProc")));
    }
    // A handler made here, also for a name the script had lost, starts at its body.
    qorDesignerShowScript(designer, line, create || added ? 3 : 1);
    // True when the value or the script was changed.
    return create || added;
}

// ---- positions and sizes

void TqorLocSizeXProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorLocSizeXProperty");
}

// The X editor measures characters with qo1CharX. The Y subclass replaces FRatio with qo1CharY
// after this constructor and keeps the same GetValue and SetValue.
TqorLocSizeXProperty::TqorLocSizeXProperty(TComponent* designer) : TPublished(designer), FRatio(qo1CharX) {}

QString TqorLocSizeXProperty::GetValue() {
    // The value is stored in pixels and shown in the unit: with inches, a stored 96 shows "1".
    return qorFloatToStr(PixelsToUnits(GetFloatValue(), qorDesignerUnits(Designer()), FRatio));
}

void TqorLocSizeXProperty::SetValue(const QString& value) {
    // The text is parsed in the current unit and stored in pixels, so "2.5" in inches stores 240.
    SetFloatValue(UnitsToPixels(qorStrToFloat(value), qorDesignerUnits(Designer()), FRatio));
}

void TqorLocSizeYProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorLocSizeYProperty");
}

TqorLocSizeYProperty::TqorLocSizeYProperty(TComponent* designer) : TPublished(designer) {
    FRatio = qo1CharY;
}

// ---- paper

void TqorPaperXProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorPaperXProperty");
}

TqorPaperXProperty::TqorPaperXProperty(TComponent* designer) : TPublished(designer), FRatio(qo1CharX) {}

QString TqorPaperXProperty::GetValue() {
    // The value is stored in millimetres: with centimetres, a stored 210 shows "21".
    return qorFloatToStr(MillimetresToUnits(GetFloatValue(), qorDesignerUnits(Designer()), FRatio));
}

void TqorPaperXProperty::SetValue(const QString& value) {
    // The text is parsed in the current unit and stored in millimetres, so 2 inches stores 50.8.
    SetFloatValue(UnitsToMillimetres(qorStrToFloat(value), qorDesignerUnits(Designer()), FRatio));
}

void TqorPaperYProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorPaperYProperty");
}

TqorPaperYProperty::TqorPaperYProperty(TComponent* designer) : TPublished(designer) {
    FRatio = qo1CharY;
}

// ---- registration

void qorRegisterDesignerPropertyEditors() {
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    // If the Boolean editor is already in the registry, this returns at once, so later calls
    // register nothing twice.
    for (int i = 0; i < editors->Count(); ++i)
        if (editors->Items(i)->EditorClass == TqorBooleanProperty::StaticClass()) return;

    // The editors below apply only to long double properties of the listed classes and names.
    const TTypeInfo* extended = TypeInfoOf<long double>();
    const TClass* component = TqorComponent::StaticClass();
    const TClass* page = TqorReportPage::StaticClass();
    const struct {
        const TClass* Class;
        const char* Name;
        const TClass* Editor;
    } floats[] = {
        {component, "Left", TqorLocSizeXProperty::StaticClass()},
        {component, "Top", TqorLocSizeYProperty::StaticClass()},
        {component, "Width", TqorLocSizeXProperty::StaticClass()},
        {component, "Height", TqorLocSizeYProperty::StaticClass()},
        {page, "PaperWidth", TqorPaperXProperty::StaticClass()},
        {page, "PaperHeight", TqorPaperYProperty::StaticClass()},
        {page, "LeftMargin", TqorPaperXProperty::StaticClass()},
        {page, "RightMargin", TqorPaperXProperty::StaticClass()},
        {page, "TopMargin", TqorPaperYProperty::StaticClass()},
        {page, "BottomMargin", TqorPaperYProperty::StaticClass()},
    };
    for (const auto& row : floats)
        editors->Register(extended, row.Class, QString::fromLatin1(row.Name), row.Editor);
    editors->RegisterEventEditor(TqorEventProperty::StaticClass());
    // The Boolean editor is registered last, for every class (null) and every property name
    // (empty).
    editors->Register(TypeInfoOf<bool>(), nullptr, QString(), TqorBooleanProperty::StaticClass());
}
