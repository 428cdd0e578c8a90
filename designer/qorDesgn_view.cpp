// TqorDesignerForm: zoom, units, grid and the other view settings.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "report/qorClass.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Maps designer units to the matching ruler units.
TqorRulerUnits RulerUnits(TqorDesignerUnits units) {
    switch (units) {
    case duCM:
        return ruCM;
    case duInches:
        return ruInches;
    case duPixels:
        return ruPixels;
    case duChars:
        return ruChars;
    }
    // A value outside the four cases falls back to centimetres.
    return ruCM;
}

} // namespace

void TqorDesignerForm::SetScale(long double value) {
    // Zero becomes 100% and anything above 20 is capped at 2000%. Negative values are not changed
    // here.
    if (value == 0) value = 1;
    if (value > 20) value = 20;
    FScale = value;
    TopRuler->SetScale(value);
    LeftRuler->SetScale(value);
    if (FWorkspace) FWorkspace->SetScale(value);
    if (ScaleCB) {
        // The scale shown as a rounded percentage: for example 1.5 gives "150%" and 0.333 gives
        // "33%".
        const QString text = QString::number(std::lround(double(value * 100))) + u'%';
        // Setting the combo's text fires its change handler. The flag makes ScaleCBClick return at
        // once, and it is restored to its previous value rather than to false.
        const bool was = std::exchange(FUpdatingControls, true);
        ScaleCB->SetText(text);
        FUpdatingControls = was;
        ScaleCB->SetHint(text);
    }
    // Page dimensions are recomputed only when both a workspace and a page exist.
    if (FWorkspace && Page()) UpdatePageDimensions();
}

void TqorDesignerForm::ScaleCBClick() {
    // Showing the zoom sets the combo's text too.
    if (FUpdatingControls) return;
    QString text = ScaleCB->Text();
    const int index = ScaleCB->ItemIndex();
    // The fit choices need a report page; with none they fall through and the combo text is parsed
    // as it stands.
    auto* page = ObjectAs<TqorReportPage>(Page());
    if ((index == 6 || index == 7) && page) {
        // Page width and whole page: the paper fitted into the view, in whole pixels.
        const long double paperWidth = std::lround(double(page->PaperWidth() * 96 / 25.4L));
        const long double paperHeight = std::lround(double(page->PaperHeight() * 96 / 25.4L));
        // A zero or negative paper size would divide by zero, so the zoom is left unchanged.
        if (paperWidth <= 0 || paperHeight <= 0) return;
        // With a 794-pixel page and an 834-pixel scroll box, the width fit gives (834 − 40) / 794
        // × 100 = 100. The whole-page fit takes the smaller of the width and height ratios, each
        // with 20 pixels of margin.
        const long double percent = index == 6 ? (ScrollBox->Width() - 40) / paperWidth * 100
                                               : std::min((ScrollBox->Width() - 20) / paperWidth,
                                                          (ScrollBox->Height() - 20) / paperHeight) *
                                                     100;
        text = QString::number(std::lround(double(percent)));
    }
    // "150 %" and "150%" alike; anything that is not a number leaves the zoom as it is.
    const int mark = text.indexOf(u'%');
    // Only the first '%' becomes a space. For example "150 %" becomes "150  " and, after the
    // spaces are removed, "150".
    if (mark >= 0) text[mark] = u' ';
    text.remove(u' ');
    // Empty text, such as "%" alone or blanks, leaves both the zoom and the combo text untouched.
    if (text.isEmpty()) return;
    bool ok = false;
    const double percent = text.toDouble(&ok);
    // Rejects text that does not parse, zero, negatives, NaN and infinities.
    if (!ok || !(percent > 0) || !std::isfinite(percent)) {
        // Text that is no zoom gives way to the zoom in force.
        const bool was = std::exchange(FUpdatingControls, true);
        ScaleCB->SetText(QString::number(std::lround(double(FScale * 100))) + u'%');
        FUpdatingControls = was;
        return;
    }
    // Divides by 100, so 150 becomes a scale of 1.5; SetScale then caps it at 20.
    SetScale(percent / 100.0L);
    // Focus goes back to the page only when the window is active, so the combo does not pull focus
    // from another window.
    if (Widget()->isActiveWindow()) ScrollBox->SetFocus();
}

void TqorDesignerForm::SetUnits(TqorDesignerUnits value) {
    FUnits = value;
    // Both rulers switch to the matching ruler units.
    TopRuler->SetUnits(RulerUnits(value));
    LeftRuler->SetUnits(RulerUnits(value));
    // The grid type and spacing follow the unit. Only centimetres, inches and pixels use the
    // stored grid sizes; characters use a fixed cell size.
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    switch (value) {
    case duCM:
        logic.SetGridType(gt1cm);
        logic.SetGridX(FGridSize1 * qo1cm);
        logic.SetGridY(FGridSize1 * qo1cm);
        break;
    case duInches:
        logic.SetGridType(gt1in);
        logic.SetGridX(FGridSize2 * qo1in);
        logic.SetGridY(FGridSize2 * qo1in);
        break;
    case duPixels:
        logic.SetGridType(gt1pt);
        logic.SetGridX(FGridSize3);
        logic.SetGridY(FGridSize3);
        break;
    case duChars:
        logic.SetGridType(gtChar);
        logic.SetGridX(qo1CharX);
        logic.SetGridY(qo1CharY);
        break;
    }
    // The bands are re-adjusted after the grid changes, then the workspace is repainted.
    logic.AdjustBands();
    FWorkspace->Repaint();
    // The selection handler is re-run so displays of the selected objects' sizes use the new unit.
    if (!SelectedObjects().isEmpty()) OnSelectionChanged(this);
}

void TqorDesignerForm::SetShowGrid(bool value) {
    FShowGrid = value;
    ShowGridB->SetDown(value);
    FWorkspace->SetShowGrid(value);
}

void TqorDesignerForm::SetGridAlign(bool value) {
    FGridAlign = value;
    AlignToGridB->SetDown(value);
    FWorkspace->Logic().SetGridAlign(value);
}

void TqorDesignerForm::SetShowRulers(bool value) {
    FShowRulers = value;
    TopRuler->SetVisible(value);
    LeftRuler->SetVisible(value);
    ShowRulersMI->SetIsChecked(value);
}

void TqorDesignerForm::SetShowGuides(bool value) {
    FShowGuides = value;
    FWorkspace->SetShowGuides(value);
    ShowGuidesMI->SetIsChecked(value);
}

void TqorDesignerForm::SetGridSize1(long double value) {
    // A zero or negative size is ignored and the previous grid size is kept. The same rule holds
    // for all four sizes.
    if (value > 0) FGridSize1 = value;
}

void TqorDesignerForm::SetGridSize2(long double value) {
    if (value > 0) FGridSize2 = value;
}

void TqorDesignerForm::SetGridSize3(long double value) {
    if (value > 0) FGridSize3 = value;
}

void TqorDesignerForm::SetGridSize4(long double value) {
    if (value > 0) FGridSize4 = value;
}

void TqorDesignerForm::SetToolsColor(TAlphaColor value) {
    FToolsColor = value;
    // The docks read the new colour from the form, so the field is set first.
    TqorDesignerDocks::SetToolsColor(*this);
}

void TqorDesignerForm::SetWorkspaceColor(TAlphaColor value) {
    FWorkspaceColor = value;
    // Dialog forms keep their own workspace colour; only the page workspace is recoloured.
    if (!FDialogForm && FWorkspace) {
        FWorkspace->SetColor(value);
        FWorkspace->Repaint();
    }
}

void TqorDesignerForm::ScrollBoxResize() {
    if (!FWorkspace) return;
    // The rulers' zero stays at the page's origin: the workspace's place in the scroll box
    // (inside its 2-pixel frame), less what is scrolled away.
    constexpr int Inset = 2;
    const TPointF view = ScrollBox->ViewportPosition();
    const QPoint origin = FWorkspace->Origin();
    // The top ruler starts after the left ruler only when the left ruler is visible.
    const int besideLeftRuler = LeftRuler->Visible() ? int(LeftRuler->Width()) : 0;
    // With a left ruler 20 wide and the workspace origin at x = 10, the offset is 20 + 10 + 2 =
    // 32.
    TopRuler->SetOffset(besideLeftRuler + origin.x() + Inset);
    // The start is the scrolled amount rounded to a whole pixel, so the ruler's zero scrolls with
    // the page.
    TopRuler->SetStart(int(std::lround(view.X)));
    LeftRuler->SetOffset(origin.y() + Inset);
    LeftRuler->SetStart(int(std::lround(view.Y)));
    TopRuler->Repaint();
    LeftRuler->Repaint();
}

// The height given to a new band, one value for each unit.
long double TqorDesignerForm::BandSize() const {
    switch (FUnits) {
    case duCM:
        return 6 * qo01cm;
    case duInches:
        return 3 * qo01in;
    case duPixels:
        return 20;
    case duChars:
        return qo1CharY;
    }
    return 20;
}

// The size given to a new object in the current unit: width first, then height. In pixels it is 80
// by 16.
TqorPoint TqorDesignerForm::GetDefaultObjectSize() const {
    switch (FUnits) {
    case duCM:
        return {2.5L * qo1cm, 0.5L * qo1cm};
    case duInches:
        return {qo1in, 0.2L * qo1in};
    case duPixels:
        return {80, 16};
    case duChars:
        return {10 * qo1CharX, qo1CharY};
    }
    return {2.5L * qo1cm, 0.5L * qo1cm};
}
