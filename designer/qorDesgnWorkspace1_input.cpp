// The designer's workspace input: the tools (hand, zoom, text, format painter), the field
// drop-down of text objects, the paste move and its Esc, and the guide gesture in between.
#include "designer/qorDesgnWorkspace1_logic.h"

#include "designer/qorDesgnWorkspace_geometry.h"
#include "platform/Exceptions.h"
#include "report/qorClass.h"
#include "report/qorClass_dataset.h"
#include "report/qorDMPClass.h"

#include <cmath>

namespace {

// Where the pointer of a pasted selection is taken to grip it, in control pixels.
constexpr long double PasteGrip = 20;
// The drop-down is offered on a text object except over its rightmost units.
constexpr long double DropDownEdge = 4;
constexpr long double ZoomClickSize = 5;
constexpr long double TextClickSize = 5;

TDesignerWorkspaceHost& DefaultHost() {
    static TDesignerWorkspaceHost host;
    return host;
}

TqorRect Normalised(const TqorRect& r) {
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

bool Overlaps(const TqorComponent* c, const TqorRect& r) {
    const long double left = c->AbsLeft(), top = c->AbsTop();
    return left <= r.Right && r.Left <= left + c->Width() && top <= r.Bottom && r.Top <= top + c->Height();
}

// A data band's data set that has fields, or nullptr.
TqorDataSet* FieldedDataSet(TqorComponent* parent) {
    auto* band = ObjectAs<TqorDataBand>(parent);
    TqorDataSet* dataSet = band ? band->DataSet() : nullptr;
    if (!dataSet) return nullptr;
    try {
        return dataSet->FieldsCount() > 0 ? dataSet : nullptr;
    } catch (const Exception&) {
        return nullptr; // a data set whose fields cannot be read offers none
    }
}

} // namespace

TDesignerWorkspaceLogic::TDesignerWorkspaceLogic() : FHost(&DefaultHost()) {}

void TDesignerWorkspaceLogic::SetHost(TDesignerWorkspaceHost* host) {
    FHost = host ? host : &DefaultHost();
}

void TDesignerWorkspaceLogic::SetTool(TqorDesignTool value) {
    FinishInplaceEdit();
    FTool = value;
    FToolHeld = false;
    SetSelectionRect({}, false);
}

void TDesignerWorkspaceLogic::SetInsertion(const TClass* cls, long double width, long double height,
                                           uint16_t flags) {
    TqorWorkspaceLogic::SetInsertion(cls, width, height, flags);
    CreateVirtualGuides();
}

void TDesignerWorkspaceLogic::DeleteObjects() {
    FMemo = nullptr;
    // The objects to align against may be among those freed.
    FVirtualGuideObjects.clear();
    FVirtualGuides.Clear();
    bool subreport = false;
    for (TqorComponent* c : SelectedObjects())
        subreport = subreport || ObjectAs<TqorSubreport>(c);
    TqorWorkspaceLogic::DeleteObjects();
    // The tab of the subreport's page was captioned after the object that went.
    if (subreport && Page() && Page()->Report())
        Host().ReloadPages(int(Page()->Report()->Objects().indexOf(Page())));
}

void TDesignerWorkspaceLogic::SimulateMove() {
    if (SelectedCount() == 0 || IsMouseDown()) return;
    long double left = 1e10L, top = 1e10L;
    for (TqorComponent* c : SelectedObjects()) {
        left = std::min(left, c->AbsLeft());
        top = std::min(top, c->AbsTop());
    }
    SetGesture(dmMove, crDefault);
    TqorWorkspaceLogic::MouseDown(mbLeft, {}, left * Scale() + PasteGrip, top * Scale() + PasteGrip);
    FSimulateMove = IsMouseDown();
}

bool TDesignerWorkspaceLogic::KeyDown(uint16_t key, TShiftState shift) {
    if (UpdateDisabled()) return false;
    if (FSimulateMove && key == vk::Escape) {
        // The pasted objects are dropped where they are, then taken away again.
        MouseUp(mbLeft, {}, 0, 0);
        key = vk::Delete;
    }
    return TqorWorkspaceLogic::KeyDown(key, shift);
}

// ---- the field drop-down

TqorMemoView* TDesignerWorkspaceLogic::DropDownMemo() const {
    if (!FMemo || ObjectFromHandle(FMemoHandle) != FMemo || FMemo->Page() != Page()) return nullptr;
    return FMemo;
}

// Only text objects of data bands qualify, so the bands are walked rather than every object;
// of several under the pointer the one drawn last wins.
void TDesignerWorkspaceLogic::FindDropDownMemo(long double x, long double y) {
    TqorMemoView* found = nullptr;
    qsizetype foundAt = -1;
    for (TqorComponent* child : Page() ? Page()->Objects() : QList<TqorComponent*>()) {
        auto* band = ObjectAs<TqorDataBand>(child);
        if (!band || !band->DataSet()) continue;
        bool fielded = false, asked = false;
        const long double left = band->AbsLeft(), top = band->AbsTop();
        for (TqorComponent* c : band->Objects()) {
            auto* memo = ObjectAs<TqorMemoView>(c);
            if (!memo || !WithinRect(x, y, left + memo->Left(), top + memo->Top(),
                                     memo->Width() - DropDownEdge, memo->Height()))
                continue;
            if (!std::exchange(asked, true)) fielded = FieldedDataSet(band);
            if (!fielded) break;
            const qsizetype at = Objects().indexOf(memo);
            if (at > foundAt) {
                found = memo;
                foundAt = at;
            }
        }
    }
    if (found == DropDownMemo()) return;
    FMemo = found;
    FMemoHandle = found ? found->ObjectHandle() : 0;
    if (OnRepaint) OnRepaint();
}

bool TDesignerWorkspaceLogic::PressDropDown(long double x, long double y) {
    TqorMemoView* memo = DropDownMemo();
    if (!memo || !Host().DropFields()) return false;
    const TqorRect button = qorDropDownButtonRect(memo);
    if (x < button.Left || x > button.Right || y < button.Top || y > button.Bottom) return false;
    // Opening may first close a list still open, which clears the flag.
    if (OnDropDown) OnDropDown(memo);
    FPopupFormVisible = true;
    return true;
}

QStringList TDesignerWorkspaceLogic::DropDownFields() const {
    QStringList out;
    TqorMemoView* memo = DropDownMemo();
    TqorDataSet* dataSet = memo ? FieldedDataSet(memo->Parent()) : nullptr;
    if (!dataSet) return out;
    TStringList list;
    try {
        dataSet->GetFieldList(&list);
    } catch (const Exception&) {
        return out;
    }
    for (int i = 0; i < list.Count(); ++i)
        out.append(list.Strings(i));
    return out;
}

void TDesignerWorkspaceLogic::DoLBClick(const QString& field) {
    FPopupFormVisible = false;
    TqorMemoView* memo = DropDownMemo();
    auto* band = memo ? ObjectAs<TqorDataBand>(memo->Parent()) : nullptr;
    if (!band || field.isEmpty()) return;
    memo->SetDataSet(band->DataSet());
    memo->SetDataField(field);
    SetModifyFlag();
    DoModify();
    if (OnRepaint) OnRepaint();
}

// ---- pointer

void TDesignerWorkspaceLogic::MouseDown(TMouseButton button, TShiftState shift, long double cx,
                                        long double cy) {
    if (UpdateDisabled()) return;
    // Every tool acts on the page as it stands with the text typed in place.
    FinishInplaceEdit();
    switch (FTool) {
    case dtText:
        if (button != mbLeft) break; // the context menu, as with the select tool
        [[fallthrough]];
    case dtHand:
    case dtZoom:
        FToolHeld = true;
        FToolButton = button;
        FToolX = cx;
        FToolY = cy;
        if (FTool != dtHand) SetSelectionRect({cx, cy, cx, cy}, false);
        return;
    case dtFormat:
        return;
    case dtSelect:
        break;
    }
    if (IsMouseDown() || FToolHeld) return;
    if (DesignMode() == dmSelect && button == mbLeft && PressDropDown(cx / Scale(), cy / Scale())) return;
    if (Mode() == dmMoveGuide && button == mbLeft) {
        FGuideHeld = true;
        FGuideLastX = cx / Scale();
        FGuideLastY = cy / Scale();
        return;
    }
    TqorWorkspaceLogic::MouseDown(button, shift, cx, cy);
    CreateVirtualGuides();
}

void TDesignerWorkspaceLogic::MouseMove(TShiftState shift, long double cx, long double cy) {
    if (UpdateDisabled()) return;
    if (FGuideHeld) {
        MoveGuide(shift, cx / Scale(), cy / Scale());
        return;
    }
    TqorWorkspaceLogic::MouseMove(shift, cx, cy);
    if (FTool != dtSelect) {
        ToolMove(cx, cy);
        return;
    }
    if (DesignMode() != dmSelect || IsMouseDown() || FPopupFormVisible) return;
    HitGuide(cx / Scale(), cy / Scale());
    if (Mode() == dmNone) FindDropDownMemo(cx / Scale(), cy / Scale());
}

void TDesignerWorkspaceLogic::ToolMove(long double cx, long double cy) {
    switch (FTool) {
    case dtHand:
        SetGesture(Mode(), crHand);
        if (FToolHeld && OnHandScroll) {
            // The view moves with the pointer, which so stays on the same spot of the page;
            // where the view cannot move any more, the pointer leaves that spot.
            const auto [scrolledX, scrolledY] = OnHandScroll(cx - FToolX, cy - FToolY);
            if (!scrolledX) FToolX = cx;
            if (!scrolledY) FToolY = cy;
        }
        return;
    case dtZoom:
    case dtText:
        SetGesture(Mode(), FTool == dtZoom ? crZoom : crIBeam);
        if (FToolHeld) {
            SetSelectionRect({FToolX, FToolY, cx, cy}, true);
            if (OnRepaint) OnRepaint();
        }
        return;
    case dtFormat:
        SetGesture(Mode(), crFormat);
        return;
    case dtSelect:
        return;
    }
}

void TDesignerWorkspaceLogic::MouseUp(TMouseButton button, TShiftState shift, long double cx,
                                      long double cy) {
    if (UpdateDisabled()) return;
    FSimulateMove = false;
    FVirtualGuideObjects.clear();
    if (FGuideHeld) {
        ReleaseGuide();
        return;
    }
    const bool held = std::exchange(FToolHeld, false);
    switch (FTool) {
    case dtZoom:
        if (held) {
            SetSelectionRect({FToolX, FToolY, cx, cy}, false);
            ReleaseZoom(FToolButton);
        }
        break;
    case dtText:
        if (held) {
            SetSelectionRect({FToolX, FToolY, cx, cy}, false);
            ReleaseText();
        }
        return;
    case dtFormat:
        PaintFormat(cx / Scale(), cy / Scale());
        break;
    case dtHand:
    case dtSelect:
        break;
    }
    TqorWorkspaceLogic::MouseUp(button, shift, cx, cy);
}

void TDesignerWorkspaceLogic::ReleaseZoom(TMouseButton button) {
    TqorZoomRequest request;
    request.Rect = Normalised(SelectionRect());
    request.Button = button;
    request.Click = request.Rect.Right - request.Rect.Left <= ZoomClickSize ||
                    request.Rect.Bottom - request.Rect.Top <= ZoomClickSize;
    if (OnRepaint) OnRepaint();
    if (OnZoom) OnZoom(request);
}

void TDesignerWorkspaceLogic::ReleaseText() {
    FinishInplaceEdit();
    const TqorRect r = Normalised(SelectionRect());
    TqorCustomMemoView* chosen = nullptr;
    if (r.Right - r.Left < TextClickSize || r.Bottom - r.Top < TextClickSize) {
        const TqorRect at{r.Left / Scale(), r.Top / Scale(), r.Right / Scale(), r.Bottom / Scale()};
        for (TqorComponent* c : Objects())
            if (auto* memo = ObjectAs<TqorCustomMemoView>(c); memo && Overlaps(memo, at)) chosen = memo;
    } else {
        long double left = r.Left / Scale(), top = r.Top / Scale();
        long double right = r.Right / Scale(), bottom = r.Bottom / Scale();
        if (GridAlign()) {
            left = std::trunc(left / GridX()) * GridX();
            right = std::trunc(right / GridX()) * GridX();
            top = std::trunc(top / GridY()) * GridY();
            bottom = std::trunc(bottom / GridY()) * GridY();
        }
        const TClass* cls =
            ObjectAs<TqorDMPPage>(Page()) ? TqorDMPMemoView::StaticClass() : TqorMemoView::StaticClass();
        SetInsertion(cls, right - left, bottom - top, 0);
        MoveInsertion(left, top);
        if (OnInsert) OnInsert();
        // The designer disarms after inserting; without one the insertion ends here.
        SetInsertion(nullptr, 0, 0, 0);
        AdjustBands();
        if (!SelectedObjects().isEmpty()) chosen = ObjectAs<TqorCustomMemoView>(SelectedObjects()[0]);
    }
    if (OnRepaint) OnRepaint();
    if (!chosen) return;
    SelectedObjects() = {chosen};
    SelectionChanged();
    if (OnInplaceEdit) OnInplaceEdit(chosen);
}

void TDesignerWorkspaceLogic::PaintFormat(long double x, long double y) {
    if (SelectedCount() == 0) return;
    auto* source = ObjectAs<TqorCustomMemoView>(SelectedObjects()[0]);
    if (!source) return;
    for (qsizetype i = Objects().size() - 1; i >= 0; --i) {
        auto* target = ObjectAs<TqorMemoView>(Objects()[i]);
        if (!target ||
            !WithinRect(x, y, target->AbsLeft(), target->AbsTop(), target->Width(), target->Height()))
            continue;
        if (target == source || target->Restrictions().Contains(rfDontModify)) continue;
        CopyFormat(source, target);
        // The release that follows runs no gesture, so the change is reported here.
        SetModifyFlag();
        DoModify();
        if (OnRepaint) OnRepaint();
        return;
    }
}
