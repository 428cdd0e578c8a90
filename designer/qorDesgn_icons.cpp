// The designer's button pictures and the palette's choice of them.
#include "designer/qorDesgn_icons.h"

#include "foundation/qorFMX_controls.h"
#include "platform/Objects.h"
#include "report/qorDsgnIntf.h"

#include <utility>

namespace {

// Theme icons by name; our own drawings by the "@" that stands for the artwork prefix.
constexpr std::pair<const char*, const char*> PaletteIcons[] = {
    // report objects and categories
    {"Draw", "shapes"},
    {"TqorMemoView", "insert-text-frame"},
    {"TqorPictureView", "insert-image"},
    {"TqorSubreport", "@subreport"},
    {"TqorSysMemoView", "@system-text"},
    {"TqorCrossView", "gnumeric-pivottable"},
    {"TqorDBCrossView", "@cross-tab-data"},
    {"TqorChartView", "office-chart-bar"},
    {"TqorGradientView", "paint-gradient-linear"},
    // dot-matrix objects
    {"TqorDMPMemoView", "@dmp-text"},
    {"TqorDMPLineView", "@dmp-line"},
    {"TqorDMPCommand", "@dmp-command"},
    // dialog controls
    {"TqorLabelControl", "@label-control"},
    {"TqorEditControl", "text-field"},
    {"TqorMemoControl", "@memo-control"},
    {"TqorButtonControl", "insert-button"},
    {"TqorCheckBoxControl", "@check-box"},
    {"TqorRadioButtonControl", "@radio-button"},
    {"TqorListBoxControl", "gnumeric-object-list"},
    {"TqorComboBoxControl", "gnumeric-object-combo"},
    {"TqorPanelControl", "@panel"},
    {"TqorGroupBoxControl", "@group-box"},
    {"TqorDateEditControl", "view-calendar-day"},
    {"TqorImageControl", "image-x-generic"},
};

} // namespace

// The static local's initializer runs only on the first call, so the resource registration happens
// once, before the first path is handed out. The name is placed into the path without any check,
// so "subreport" becomes ":/qor/icons/subreport.svg" whether or not that drawing exists.
QString qorDesignerArtwork(const char* name) {
    // A static library's resources are registered by hand, once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(qorDesgn_icons);
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/qor/icons/%1.svg").arg(QString::fromLatin1(name));
}

QString qorPaletteIconName(const TqorObjectItem* entry) {
    // An entry with a class is looked up by its class name, and an entry without one by its
    // category name. For example, the category "Draw" maps to the theme icon "shapes".
    const QString key = entry->ClassRef ? entry->ClassRef->ClassName() : entry->CategoryName;
    // The first matching name in PaletteIcons wins. A value starting with '@' has the '@' dropped
    // and becomes a built-in drawing, so "@subreport" gives ":/qor/icons/subreport.svg". Any other
    // value is returned unchanged as a theme icon name.
    for (const auto& [name, icon] : PaletteIcons)
        if (key == QLatin1String(name))
            return icon[0] == '@' ? qorDesignerArtwork(icon + 1) : QString::fromLatin1(icon);
    // Any key missing from the table, such as a host's own class, gets the "object" drawing.
    return qorDesignerArtwork("object");
}

TToolButton* qorDesignerToolButton(TComponent* owner, TFmxObject* parent, const char* name,
                                   const QString& iconName, float x, float y) {
    // The button is owned by `owner` and shown on `parent`. It is square, with
    // qorDesignerButtonSize (25) on each side.
    auto* button = Construct<TToolButton>(owner);
    button->SetName(QString::fromLatin1(name));
    button->SetParent(parent);
    button->SetBounds(x, y, qorDesignerButtonSize, qorDesignerButtonSize);
    button->SetShowHint(true);
    button->SetIconName(iconName);
    return button;
}
