// TqorDesignerForm: objects and bands the workspace inserts, editing an object through its
// component editor, and the position display in the status bar.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorDsgnIntf.h"

#include <cmath>
#include <memory>

namespace {

// The band classes in the order of the band table (the bands menu's tags).
const TClass* BandClass(int number) {
    static const TClass* const classes[] = {
        TqorReportTitle::StaticClass(),  TqorReportSummary::StaticClass(), TqorPageHeader::StaticClass(),
        TqorPageFooter::StaticClass(),   TqorHeader::StaticClass(),        TqorFooter::StaticClass(),
        TqorMasterData::StaticClass(),   TqorDetailData::StaticClass(),    TqorSubdetailData::StaticClass(),
        TqorDataBand4::StaticClass(),    TqorDataBand5::StaticClass(),     TqorDataBand6::StaticClass(),
        TqorGroupHeader::StaticClass(),  TqorGroupFooter::StaticClass(),   TqorChild::StaticClass(),
        TqorColumnHeader::StaticClass(), TqorColumnFooter::StaticClass(),  TqorOverlay::StaticClass()};
    return number >= 0 && number < int(std::size(classes)) ? classes[number] : nullptr;
}

QString Coordinates(long double x, long double y) {
    return QString::number(double(x), 'f', 2) + QStringLiteral("; ") + QString::number(double(y), 'f', 2);
}

} // namespace

void TqorDesignerForm::OnInsertObject() {
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    const TqorInsertion insertion = logic.Insertion();
    if (!CheckOp(drDontInsertObject) || insertion.Top < 0) {
        logic.SetInsertion(nullptr, 0, 0, 0);
        return;
    }
    if (!insertion.ComponentClass || (insertion.Width == 0 && insertion.Height == 0) || !Page()) return;
    TqorComponent* object = TqorComponent::DesignCreate(insertion.ComponentClass, Page(), insertion.Flags);
    if (!object) return;
    object->SetBounds(insertion.Left, insertion.Top, insertion.Width, insertion.Height);
    object->CreateUniqueName();
    // Lines stay armed, so that several can be drawn one after the other.
    if (ObjectAs<TqorCustomLineView>(object))
        logic.SetInsertion(insertion.ComponentClass, 0, 0, insertion.Flags);
    else
        logic.SetInsertion(nullptr, 0, 0, 0);
    if (auto* memo = ObjectAs<TqorCustomMemoView>(object)) {
        FSampleFormat->ApplySample(memo);
        if (ObjectAs<TqorDataPage>(Page())) memo->SetWysiwyg(false);
    }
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
    if (TqorDesigner* options = qorDesignerComp(); options && options->OnInsertObject.Assigned())
        options->OnInsertObject(object);
    logic.AdjustBands();
    SetModified(true);
    OnSelectionChanged(this);
    if (FEditAfterInsert && !ObjectAs<TqorDialogControl>(object)) OnEditObject();
}

void TqorDesignerForm::InsertBand(int tag) {
    if (!Page() || !CheckOp(drDontInsertObject)) return;
    const TClass* cls = BandClass(tag % 100);
    if (!cls) return;
    auto* band = ObjectAs<TqorBand>(TqorComponent::DesignCreate(cls, Page(), 0));
    if (!band) return;
    band->CreateUniqueName();
    band->Vertical = tag >= 100;
    const long double size = BandSize();
    if (band->Vertical) {
        band->SetLeft(size);
        band->SetWidth(size);
    } else {
        // The band stacking moves it to the end.
        band->SetTop(10000);
        band->SetHeight(size);
    }
    Objects().append(band);
    SelectedObjects() = {band};
    FWorkspace->Logic().AdjustBands();
    SetModified(true);
    OnSelectionChanged(this);
    if (FEditAfterInsert) OnEditObject();
}

void TqorDesignerForm::OnEditObject() {
    if (SelectedObjects().isEmpty()) return;
    TqorComponent* object = SelectedObjects().first();
    if (object->Restrictions().Contains(rfDontEdit)) return;
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(object, this, nullptr));
    if (!editor || !editor->HasEditor() || !editor->Edit()) return;
    SetModified(true);
    if (object == Page()) UpdatePageDimensions();
}

void TqorDesignerForm::OnNotifyPosition(const TqorRect& rect) {
    long double left = rect.Left, top = rect.Top, width = rect.Right - rect.Left,
                height = rect.Bottom - rect.Top;
    switch (FUnits) {
    case duCM:
        left /= qo1cm, top /= qo1cm, width /= qo1cm, height /= qo1cm;
        break;
    case duInches:
        left /= qo1in, top /= qo1in, width /= qo1in, height /= qo1in;
        break;
    case duPixels:
        break;
    case duChars:
        left = std::trunc(left / qo1CharX), top = std::trunc(top / qo1CharY);
        width = std::trunc(width / qo1CharX), height = std::trunc(height / qo1CharY);
        break;
    }
    FCoord1 = Coordinates(left, top);
    FCoord2 = SelectedObjects().size() == 1 && SelectedObjects().first() == Page()
                  ? QString()
                  : Coordinates(width, height);
    FCoord3.clear();
    StatusPanel0->SetText(FCoord1);
    StatusPanel1->SetText(FCoord2);
    TopRuler->SetRulePosition(rect.Left);
    LeftRuler->SetRulePosition(rect.Top);
}
