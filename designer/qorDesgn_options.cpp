// TqorDesigner: the designer's options component and the current-options reference.
#include "designer/qorDesgn_options.h"

namespace {

// A single process-wide pointer to the current options component, or nullptr when there is none.
TqorDesigner* gCurrent = nullptr;

} // namespace

// The names are listed in the enumerators' order, which ties each name to its value, so the two
// orders must match.
template <>
const TTypeInfo* TypeInfoOf<TqorDesignerRestriction>() {
    return EnumTypeInfo<TqorDesignerRestriction>(
        "TqorDesignerRestriction",
        {"drDontInsertObject", "drDontDeletePage", "drDontCreatePage", "drDontChangePageOptions",
         "drDontCreateReport", "drDontLoadReport", "drDontSaveReport", "drDontPreviewReport",
         "drDontEditVariables", "drDontChangeReportOptions", "drDontEditReportData", "drDontShowRecentFiles",
         "drDontEditReportScript", "drDontEditInternalDatasets"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorDesignerRestrictions>() {
    // The set's type information is built from the enumeration above.
    return SetTypeInfo<TqorDesignerRestriction>("TqorDesignerRestrictions");
}

TqorDesigner* qorDesignerComp() {
    return gCurrent;
}

// Replaces the current component directly. Passing nullptr is accepted.
void SetQorDesignerComp(TqorDesigner* value) {
    gCurrent = value;
}

// Publishes the options by name with a getter and a setter each. Font and Restrictions go through
// their Set methods, the two gradient colours are typed as alpha colours, and some properties
// declare a default value.
void TqorDesigner::DeclareClass(TDeclare& c) {
    using D = TqorDesigner;
    c.Name("TqorDesigner");
    c.Property("CloseQuery", &D::CloseQuery, &D::CloseQuery).Default(true);
    c.Property("DefaultScriptLanguage", &D::DefaultScriptLanguage, &D::DefaultScriptLanguage);
    c.Property("DefaultFont", &D::DefaultFont, &D::SetDefaultFont);
    c.Property("DefaultLeftMargin", &D::DefaultLeftMargin, &D::DefaultLeftMargin);
    c.Property("DefaultBottomMargin", &D::DefaultBottomMargin, &D::DefaultBottomMargin);
    c.Property("DefaultRightMargin", &D::DefaultRightMargin, &D::DefaultRightMargin);
    c.Property("DefaultTopMargin", &D::DefaultTopMargin, &D::DefaultTopMargin);
    c.Property("DefaultPaperSize", &D::DefaultPaperSize, &D::DefaultPaperSize);
    c.Property("DefaultOrientation", &D::DefaultOrientation, &D::DefaultOrientation).Default(poPortrait);
    c.Property("Gradient", &D::Gradient, &D::Gradient).Default(false);
    c.Property("GradientEnd", &D::GradientEnd, &D::GradientEnd).Type(AlphaColorTypeInfo());
    c.Property("GradientStart", &D::GradientStart, &D::GradientStart).Type(AlphaColorTypeInfo());
    c.Property("OpenDir", &D::OpenDir, &D::OpenDir);
    c.Property("SaveDir", &D::SaveDir, &D::SaveDir);
    c.Property("TemplatesExt", &D::TemplatesExt, &D::TemplatesExt);
    c.Property("TemplateDir", &D::TemplateDir, &D::TemplateDir);
    c.Property("Standalone", &D::Standalone, &D::Standalone).Default(false);
    c.Property("Restrictions", &D::Restrictions, &D::SetRestrictions);
    c.Property("RTLLanguage", &D::RTLLanguage, &D::RTLLanguage).Default(false);
    c.Property("MemoParentFont", &D::MemoParentFont, &D::MemoParentFont).Default(false);
}

// A newly constructed component becomes the current one, replacing any earlier one.
TqorDesigner::TqorDesigner(TComponent* owner) : TPublished(owner), FDefaultFont(Construct<TqorFont>()) {
    gCurrent = this;
}

TqorDesigner::~TqorDesigner() {
    // Only this component's own reference goes: a later one stays current.
    if (gCurrent == this) gCurrent = nullptr;
}
