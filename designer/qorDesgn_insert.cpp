// TqorDesignerForm: objects and bands the workspace inserts, editing an object through its
// component editor, and the position display in the status bar.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/vuk_synmemo.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorDsgnIntf.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The band classes in the order of the band table (the bands menu's tags).
const TClass* BandClass(int number) {
    // Each band number is an index into this array: 0 is the report title, 6 the master data band,
    // and 17 the overlay, 18 entries in all. The order must match the bands menu's tags in
    // CreateMenus.
    static const TClass* const classes[] = {
        TqorReportTitle::StaticClass(),  TqorReportSummary::StaticClass(), TqorPageHeader::StaticClass(),
        TqorPageFooter::StaticClass(),   TqorHeader::StaticClass(),        TqorFooter::StaticClass(),
        TqorMasterData::StaticClass(),   TqorDetailData::StaticClass(),    TqorSubdetailData::StaticClass(),
        TqorDataBand4::StaticClass(),    TqorDataBand5::StaticClass(),     TqorDataBand6::StaticClass(),
        TqorGroupHeader::StaticClass(),  TqorGroupFooter::StaticClass(),   TqorChild::StaticClass(),
        TqorColumnHeader::StaticClass(), TqorColumnFooter::StaticClass(),  TqorOverlay::StaticClass()};
    // A number outside 0..17 gives nullptr, and InsertBand then inserts nothing.
    return number >= 0 && number < int(std::size(classes)) ? classes[number] : nullptr;
}

// Below the page's lowest horizontal band, clear of the band captions, on the grid.
long double FirstFreeBandTop(TqorPage* page, TqorBand* band, const TqorWorkspaceLogic& logic) {
    // With no other horizontal band on the page, bottom stays 0, so the new band goes just below
    // the band-caption height.
    long double bottom = 0;
    // Vertical bands and the band being placed are left out of the search for the lowest bottom.
    for (TqorComponent* object : page->Objects())
        if (auto* other = ObjectAs<TqorBand>(object); other && other != band && !other->Vertical)
            bottom = std::max(bottom, other->Top() + other->Height());
    long double top = bottom + logic.BandHeader() + 4;
    // The top is snapped to the nearest grid line. For example, if the bottom is 100, BandHeader()
    // is 20 and the grid is 8, then top is 124, 124/8 = 15.5 rounds half-even to 16, and the band
    // is placed at 128.
    if (logic.GridY() > 0) top = RoundHalfEven(top / logic.GridY()) * logic.GridY();
    // The result is rounded to eight decimal places, which removes the floating residue the
    // division and multiplication leave behind.
    return RoundHalfEven(top * 100000000) / 100000000;
}

// Both values are shown with two decimals and joined by "; ", for example "12.50; 3.00".
QString Coordinates(long double x, long double y) {
    return QString::number(double(x), 'f', 2) + QStringLiteral("; ") + QString::number(double(y), 'f', 2);
}

} // namespace

// Creates the object the workspace's pending insertion describes and places it on the current
// page. If the restriction forbids insertion, or the insertion has a negative top, the insertion
// is cancelled and the select tool is restored.
void TqorDesignerForm::OnInsertObject() {
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    const TqorInsertion insertion = logic.Insertion();
    if (!CheckOp(drDontInsertObject) || insertion.Top < 0) {
        SelectToolBClick(nullptr);
        return;
    }
    // A missing class, a zero-size rectangle or a missing page returns here without touching the
    // tool, so the insertion stays armed.
    if (!insertion.ComponentClass || (insertion.Width == 0 && insertion.Height == 0) || !Page()) return;
    // DesignCreate can return nullptr, and in that case nothing further happens.
    TqorComponent* object = TqorComponent::DesignCreate(insertion.ComponentClass, Page(), insertion.Flags);
    if (!object) return;
    object->SetBounds(insertion.Left, insertion.Top, insertion.Width, insertion.Height);
    // For objects other than lines, the text tool stays selected with its insertion cleared, and
    // every other tool falls back to the select tool.
    object->CreateUniqueName();
    // Lines stay armed, so that several can be drawn one after the other.
    if (ObjectAs<TqorCustomLineView>(object))
        logic.SetInsertion(insertion.ComponentClass, 0, 0, insertion.Flags);
    else if (FWorkspace->Tool() != dtText)
        SelectToolBClick(nullptr);
    else
        logic.SetInsertion(nullptr, 0, 0, 0);
    // A new memo takes the sample format. On a data page its WYSIWYG setting is also switched off.
    if (auto* memo = ObjectAs<TqorCustomMemoView>(object)) {
        FSampleFormat->ApplySample(memo);
        if (ObjectAs<TqorDataPage>(Page())) memo->SetWysiwyg(false);
    }
    // The first container whose absolute rectangle fully encloses the new object is offered it. If
    // that container's ContainerAdd declines, the object goes into the page's own object list
    // instead.
    bool contained = false;
    for (TqorComponent* other : Objects()) {
        if (other == object || !other->qoComponentStyle().Contains(csContainer)) continue;
        if (object->Left() >= other->AbsLeft() && object->Top() >= other->AbsTop() &&
            object->Left() + object->Width() <= other->AbsLeft() + other->Width() &&
            object->Top() + object->Height() <= other->AbsTop() + other->Height()) {
            contained = other->ContainerAdd(object);
            break;
        }
    }
    if (!contained) Objects().append(object);
    SelectedObjects() = {object};
    // The host's OnInsertObject handler sees the new object already selected, but before the bands
    // are adjusted.
    if (TqorDesigner* options = qorDesignerComp(); options && options->OnInsertObject.Assigned())
        options->OnInsertObject(object);
    logic.AdjustBands();
    if (auto* subreport = ObjectAs<TqorSubreport>(object)) {
        // The sub-report prints a page of its own, shown at once.
        Lock();
        TqorReportPage* page = AddReportPage();
        subreport->SetPage(page);
        // The pages are reloaded at the new page's index in the report's objects, so the
        // sub-report's page becomes the one shown.
        ReloadPages(int(Report->Objects().indexOf(page)));
        SetModified(true);
    } else {
        SetModified(true);
        OnSelectionChanged(this);
        // Dialog controls and dialog components are never opened in their editor after insertion,
        // even when edit-after-insert is on.
        if (FEditAfterInsert && !ObjectAs<TqorDialogControl>(object) &&
            !ObjectAs<TqorDialogComponent>(object))
            OnEditObject();
    }
    FWorkspace->BringToFront();
}

void TqorDesignerForm::InsertBand(int tag) {
    if (!Page() || !CheckOp(drDontInsertObject)) return;
    // Tags 0..17 insert a horizontal band. Tags of 100 and up insert the vertical form of band
    // tag%100, so tag 106 becomes master data (6) with Vertical set.
    const TClass* cls = BandClass(tag % 100);
    if (!cls) return;
    auto* band = ObjectAs<TqorBand>(TqorComponent::DesignCreate(cls, Page(), 0));
    if (!band) return;
    band->CreateUniqueName();
    band->Vertical = tag >= 100;
    const long double size = BandSize();
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    if (band->Vertical) {
        // A vertical band takes the band size both as its left and as its width.
        band->SetLeft(size);
        band->SetWidth(size);
    } else {
        // Placed freely: below the last band; stacked: the band stacking moves it to the end.
        band->SetTop(logic.FreeBandsPlacement() ? FirstFreeBandTop(Page(), band, logic) : 10000);
        band->SetHeight(size);
    }
    Objects().append(band);
    SelectedObjects() = {band};
    logic.AdjustBands();
    SetModified(true);
    OnSelectionChanged(this);
    SelectToolBClick(nullptr);
    if (FEditAfterInsert) OnEditObject();
}

// Opens the component editor of the first selected object only. The editor is owned by unique_ptr
// and freed on every return path. The form counts as modified only when Edit() reports a change.
void TqorDesignerForm::OnEditObject() {
    if (SelectedObjects().isEmpty()) return;
    TqorComponent* object = SelectedObjects().first();
    if (object->Restrictions().Contains(rfDontEdit)) return;
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(object, this, nullptr));
    if (!editor || !editor->HasEditor() || !editor->Edit()) return;
    SetModified(true);
    // Editing the page itself can change its size, so the page dimensions are refreshed.
    if (object == Page()) UpdatePageDimensions();
}

void TqorDesignerForm::OnNotifyPosition(const TqorRect& rect) {
    const TqorWorkspaceLogic& logic = FWorkspace->Logic();
    const bool scaling = logic.Mode() == TqorDesignMode1::dmScale;
    // The workspace reports left, top, width and height, in the rectangle's four fields.
    long double left = rect.Left, top = rect.Top, width = rect.Right, height = rect.Bottom;
    // Lengths are divided by the size of one unit. In characters the result is truncated to a
    // whole count, and pixels are left as they are.
    auto convert = [this](long double& x, long double& y) {
        switch (FUnits) {
        case duCM:
            x /= qo1cm, y /= qo1cm;
            break;
        case duInches:
            x /= qo1in, y /= qo1in;
            break;
        case duPixels:
            break;
        case duChars:
            x = std::trunc(x / qo1CharX), y = std::trunc(y / qo1CharY);
            break;
        }
    };
    convert(left, top);
    // While scaling the size is a ratio, not a length.
    if (!scaling) convert(width, height);
    FCoord2.clear();
    FCoord3.clear();
    FCoord1 = Coordinates(left, top);
    // While scaling, the ratios are shown as percentages, so a width ratio of 1.5 appears as
    // "%150.00".
    if (scaling)
        FCoord3 = u'%' + QString::number(double(width * 100), 'f', 2) + QStringLiteral("; %") +
                  QString::number(double(height * 100), 'f', 2);
    else if (logic.IsMouseDown() || logic.Insertion().ComponentClass || SelectedObjects().size() != 1 ||
             SelectedObjects().first() != Page())
        FCoord2 = Coordinates(width, height);
    ShowCoordinates();
    // The rulers get the unconverted left and top values, not the values shown in the status bar.
    TopRuler->SetRulePosition(rect.Left);
    LeftRuler->SetRulePosition(rect.Top);
}

void TqorDesignerForm::OnChangePosition(TObject*) {
    const TvukSynPoint caret = FCodeWindow->GetPos();
    // The code editor's caret is shown as Y then X. The other two panels are cleared.
    FCoord1 = QStringLiteral("%1; %2").arg(caret.Y).arg(caret.X);
    FCoord2.clear();
    FCoord3.clear();
    ShowCoordinates();
}

void TqorDesignerForm::ShowCoordinates() {
    StatusPanel0->SetText(FCoord1);
    StatusPanel1->SetText(FCoord2);
    StatusPanel2->SetText(FCoord3);
}
