// The designer's workspace drops: fields and variables dragged from the data tree become text
// objects (a field also gets its caption above it), drags from a ruler become guides.
#include "designer/qorDesgnWorkspace1_logic.h"

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "report/qorDMPClass.h"

#include <cmath>

namespace {

// The dragged object's corner keeps this far up and left of the pointer, in page units.
constexpr long double DropOffset = 8;
// Width in characters used when the data set cannot give a field's display width.
constexpr int DefaultFieldChars = 10;
// Cap on the field width, so a long field does not make a very wide object.
constexpr int MaxFieldChars = 50;
// Page units per character when sizing a dropped field.
constexpr long double CharWidth = 8;

// Null for a missing page or a page with no report.
TqorReport* ReportOf(TqorPage* page) {
    return page ? ObjectAs<TqorReport>(page->Report()) : nullptr;
}

// The data set and field a dragged item names; nullptr and "" for a variable.
void LookUp(TqorPage* page, const TqorFieldDrop& drop, TqorDataSet*& dataSet, QString& field) {
    // Cleared first, so every early return leaves nullptr and an empty field.
    dataSet = nullptr;
    field.clear();
    TqorReport* report = ReportOf(page);
    if (!report) return;
    QString text = drop.Text;
    // One pair of enclosing angle brackets is stripped. Example: "<a.b>" becomes "a.b".
    if (text.startsWith(u'<') && text.endsWith(u'>')) text = text.mid(1, text.size() - 2);
    report->GetDatasetAndField(text, dataSet, field);
}

} // namespace

bool TDesignerWorkspaceLogic::DragOverRuler(bool vertical, long double cx, long double cy) {
    // Refused without editing rights, with guides hidden, or on a page that is not a report page.
    if (!Host().AllowsEditing() || !FShowGuides || !ObjectAs<TqorReportPage>(Page())) return false;
    SetDesignMode(dmDrag);
    // Control pixels become page units. With grid alignment the value is truncated to a grid step.
    // Example: cx 150 at scale 1.5 gives 100. With GridX 8 that becomes trunc(12.5) * 8 = 96.
    long double at = (vertical ? cx : cy) / Scale();
    if (GridAlign()) {
        const long double step = vertical ? GridX() : GridY();
        at = std::trunc(at / step) * step;
    }
    FRulerPreview = true;
    FRulerPreviewVertical = vertical;
    FRulerPreviewAt = at;
    if (OnRepaint) OnRepaint();
    return true;
}

bool TDesignerWorkspaceLogic::DragOverField(const TqorFieldDrop& drop, long double cx, long double cy) {
    if (!Host().AllowsEditing() || !ObjectAs<TqorReportPage>(Page()) || drop.Name.isEmpty()) return false;
    // A data field with neither value nor caption requested makes no object, so no insertion is
    // sized for it.
    const bool createsNothing = drop.IsDataField && !drop.InsField && !drop.InsCaption;
    // Sized only on the first call of a drag, before dmDrag is set. Later calls only move the
    // insertion.
    if (DesignMode() != dmDrag && !createsNothing) {
        TqorDataSet* dataSet = nullptr;
        QString field;
        LookUp(Page(), drop, dataSet, field);
        int chars = DefaultFieldChars;
        if (dataSet && !field.isEmpty()) {
            try {
                chars = dataSet->GetDisplayWidth(field);
            } catch (const Exception&) {
                // A field the data set cannot describe keeps the default width.
            }
        }
        chars = std::min(chars, MaxFieldChars);
        // Rounded to whole grid steps. Example: 10 characters at 8 give 80. With GridX 6, 80 / 6 =
        // 13.33 rounds to 13, so the width is 78.
        const long double width = RoundHalfEven(chars * CharWidth / GridX()) * GridX();
        SetInsertion(TqorMemoView::StaticClass(), width, Host().DefaultObjectHeight(), 0);
    }
    SetDesignMode(dmDrag);
    // The insertion's corner sits DropOffset page units up and left of the pointer.
    MoveInsertion(cx / Scale() - DropOffset, cy / Scale() - DropOffset);
    if (OnRepaint) OnRepaint();
    return true;
}

void TDesignerWorkspaceLogic::DragLeave() {
    FRulerPreview = false;
    // The insertion is removed only when a drag had placed one.
    if (DesignMode() == dmDrag) SetInsertion(nullptr, 0, 0, 0);
    if (OnRepaint) OnRepaint();
}

void TDesignerWorkspaceLogic::DropRuler(bool vertical, long double cx, long double cy) {
    FRulerPreview = false;
    // Runs the same checks and snapping as dragging over. A refused spot adds no guide.
    if (!DragOverRuler(vertical, cx, cy)) return;
    FRulerPreview = false;
    AddGuide(vertical, vertical ? cx : cy);
    SetDesignMode(dmSelect);
    EndDrop();
}

void TDesignerWorkspaceLogic::DropField(const TqorFieldDrop& drop, long double cx, long double cy) {
    if (!DragOverField(drop, cx, cy)) return;
    // Nothing to create, so the insertion is simply cleared.
    if (drop.IsDataField && !drop.InsField && !drop.InsCaption) {
        SetInsertion(nullptr, 0, 0, 0);
        return;
    }
    SelectedObjects().clear();
    TqorDataSet* dataSet = nullptr;
    QString field;
    LookUp(Page(), drop, dataSet, field);
    QList<TqorComponent*> created;
    // A variable gets "[Name]" as its text and no data set. A data field is bound to its data set
    // and field.
    if (!drop.IsDataField || drop.InsField) {
        created.append(CreateDroppedMemo(drop.Name, dataSet, field,
                                         drop.IsDataField ? QString() : u'[' + drop.Name + u']'));
        // The caption goes above the value.
        MoveInsertion(Insertion().Left, Insertion().Top - Insertion().Height);
    }
    // The caption memo is placed at the insertion after the move above, so it lands one object
    // height above the value.
    if (drop.IsDataField && drop.InsCaption) created.append(CreateDroppedMemo({}, nullptr, {}, drop.Name));
    // The host hears of each new object only after all of them are made.
    for (TqorComponent* c : created)
        Host().ObjectInserted(c);
    SetInsertion(nullptr, 0, 0, 0);
    SetModifyFlag();
    EndDrop();
}

TqorComponent* TDesignerWorkspaceLogic::CreateDroppedMemo(const QString& name, TqorDataSet* dataSet,
                                                          const QString& field, const QString& text) {
    TqorPage* page = Page();
    // Dot-matrix pages get the dot-matrix memo class.
    const TClass* cls =
        ObjectAs<TqorDMPPage>(page) ? TqorDMPMemoView::StaticClass() : TqorMemoView::StaticClass();
    auto* memo = static_cast<TqorCustomMemoView*>(TqorComponent::DesignCreate(cls, page));
    const QString ident = name.isEmpty() ? QStringLiteral("Memo") : ToIdent(name);
    TqorComponent* report = page->Report();
    bool named = false;
    // The derived name is tried only if it is not "Memo" and the report has no object of that
    // name. Otherwise, or if SetName throws, a unique name is generated.
    if (ident != QStringLiteral("Memo") && !(report && report->FindObject(ident))) {
        try {
            memo->SetName(ident);
            named = true;
        } catch (const Exception&) {
            // Taken by another component of the report: numbered like any new object.
        }
    }
    if (!named) memo->CreateUniqueName();
    memo->SetDataSet(dataSet);
    memo->SetDataField(field);
    if (!text.isEmpty()) memo->SetText(text);
    const TqorInsertion& ins = Insertion();
    // Bounds come from the current insertion rectangle, so each memo takes the position the
    // insertion holds at its creation.
    memo->SetBounds(Round8(ins.Left), Round8(ins.Top), Round8(ins.Width), Round8(ins.Height));
    Host().ApplySampleFormat(memo);
    Objects().append(memo);
    SelectedObjects().append(memo);
    return memo;
}

// Like a release at the drop point.
void TDesignerWorkspaceLogic::EndDrop() {
    // Ends the gesture and restacks the bands. It then reports the selection's bounds, or an empty
    // rectangle when nothing is selected.
    SetGesture(dmNone, crDefault);
    AdjustBands();
    SelectionChanged();
    DoModify();
    if (OnNotifyPosition) OnNotifyPosition(SelectedCount() ? GetSelectionBounds() : TqorRect{});
}
