// TqorDesignerForm: zoom, units, grid and the other view settings.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "report/qorClass.h"

#include <algorithm>
#include <cmath>

namespace {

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
    return ruCM;
}

} // namespace

void TqorDesignerForm::SetScale(long double value) {
    if (value == 0) value = 1;
    if (value > 20) value = 20;
    FScale = value;
    TopRuler->SetScale(value);
    LeftRuler->SetScale(value);
    if (FWorkspace) FWorkspace->SetScale(value);
    if (ScaleCB) {
        const QString text = QString::number(std::lround(double(value * 100))) + u'%';
        ScaleCB->SetItemIndex(ScaleCB->Items()->IndexOf(text));
        ScaleCB->SetHint(text);
    }
    if (FWorkspace && Page()) UpdatePageDimensions();
}

void TqorDesignerForm::ScaleCBClick() {
    const int index = ScaleCB->ItemIndex();
    if (index < 0) return;
    const QString text = ScaleCB->Items()->Get(index);
    if (text.endsWith(u'%')) {
        const int percent = text.chopped(1).toInt();
        if (percent > 0 && std::abs(percent - FScale * 100) > 0.5) SetScale(percent / 100.0L);
        return;
    }
    // Page width (the seventh entry) and whole page: the paper fitted into the view.
    auto* page = ObjectAs<TqorReportPage>(Page());
    if (!page || page->PaperWidth() <= 0 || page->PaperHeight() <= 0) return;
    constexpr long double Border = 40;
    const long double byWidth = (ScrollBox->Width() - Border) / (page->PaperWidth() * 96 / 25.4L);
    const long double byHeight = (ScrollBox->Height() - Border) / (page->PaperHeight() * 96 / 25.4L);
    const long double scale = index == 6 ? byWidth : std::min(byWidth, byHeight);
    if (scale > 0) SetScale(scale);
}

void TqorDesignerForm::SetUnits(TqorDesignerUnits value) {
    FUnits = value;
    TopRuler->SetUnits(RulerUnits(value));
    LeftRuler->SetUnits(RulerUnits(value));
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
    logic.AdjustBands();
    FWorkspace->Repaint();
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
    TqorDesignerDocks::SetToolsColor(*this);
}

void TqorDesignerForm::SetWorkspaceColor(TAlphaColor value) {
    FWorkspaceColor = value;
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
    const int besideLeftRuler = LeftRuler->Visible() ? int(LeftRuler->Width()) : 0;
    TopRuler->SetOffset(besideLeftRuler + origin.x() + Inset);
    TopRuler->SetStart(int(std::lround(view.X)));
    LeftRuler->SetOffset(origin.y() + Inset);
    LeftRuler->SetStart(int(std::lround(view.Y)));
    TopRuler->Repaint();
    LeftRuler->Repaint();
}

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
