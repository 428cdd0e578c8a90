// The style editor.
#include "designer/qorEditStyle.h"

#include "designer/qorDesgnCtrls_selectors.h"
#include "designer/qorDesgn_options.h"
#include "designer/qorEditDialog.h"
#include "designer/qorEditFrame.h"
#include "foundation/qorRes.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_report.h"
#include "report/qorClass_style.h"
#include "report/qorModalForm.h"

#include <QFileInfo>

void TqorStyleEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorStyleEditorForm");
}

TqorStyleEditorForm::TqorStyleEditorForm(TComponent* owner)
    : TPublished(owner), ToolBar(qorNewControl<TToolBar>(this, this, u"ToolBar")),
      AddB(qorNewControl<TSpeedButton>(this, ToolBar, u"AddB", 2, 2, 56, 26)),
      DeleteB(qorNewControl<TSpeedButton>(this, ToolBar, u"DeleteB", 60, 2, 56, 26)),
      EditB(qorNewControl<TSpeedButton>(this, ToolBar, u"EditB", 118, 2, 56, 26)),
      LoadB(qorNewControl<TSpeedButton>(this, ToolBar, u"LoadB", 182, 2, 56, 26)),
      SaveB(qorNewControl<TSpeedButton>(this, ToolBar, u"SaveB", 240, 2, 56, 26)),
      CancelB(qorNewControl<TSpeedButton>(this, ToolBar, u"CancelB", 304, 2, 56, 26)),
      OkB(qorNewControl<TSpeedButton>(this, ToolBar, u"OkB", 362, 2, 56, 26)),
      StylesTV(qorNewControl<TqorTreeView>(this, this, u"StylesTV", 8, 38, 200, 220)),
      ColorB(qorNewControl<TButton>(this, this, u"ColorB", 216, 38, 100, 25)),
      FontB(qorNewControl<TButton>(this, this, u"FontB", 216, 68, 100, 25)),
      FrameB(qorNewControl<TButton>(this, this, u"FrameB", 216, 98, 100, 25)),
      PaintBox(qorNewControl<TPanel>(this, this, u"PaintBox", 216, 136, 200, 60)),
      FStyles(Construct<TqorStyles>()) {
    // FStyles, built in the initialiser list, is the dialog's own working copy and is owned
    // through TObjectPtr; the report's styles are copied in only at show time.
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 426, 268);
    ToolBar->SetHeight(30);
    ToolBar->SetAlign(alTop);
    StylesTV->SetEditable(true);
    CancelB->SetModalResult(mrCancel);
    OkB->SetModalResult(mrOk);
    // Tags route the three style buttons into ButtonClick; tag 3 matches no branch there, so the
    // font button only repaints the sample.
    ColorB->SetTag(2);
    FontB->SetTag(3);
    FrameB->SetTag(4);
    for (TButton* button : {ColorB, FontB, FrameB})
        button->OnClick = TNotifyEvent([this, button](TObject*) { ButtonClick(button->Tag()); }, this);
    AddB->OnClick = TNotifyEvent([this](TObject* sender) { AddBClick(sender); }, this);
    DeleteB->OnClick = TNotifyEvent([this](TObject* sender) { DeleteBClick(sender); }, this);
    EditB->OnClick = TNotifyEvent([this](TObject* sender) { EditBClick(sender); }, this);
    LoadB->OnClick = TNotifyEvent([this](TObject* sender) { LoadBClick(sender); }, this);
    SaveB->OnClick = TNotifyEvent([this](TObject* sender) { SaveBClick(sender); }, this);
    StylesTV->OnChange = TNotifyEvent([this](TObject* sender) { StylesTVClick(sender); }, this);
    StylesTV->OnEdited =
        TqorOnEditedEvent([this](TObject*, TTreeViewItem* item, QString& text) { Edited(item, text); }, this);
    PaintBox->OnPaint = TOnPaintEvent(
        [this](TObject* sender, TCanvas* canvas, const TRectF& rect) { PaintBoxPaint(sender, canvas, rect); },
        this);
    OnShow = TNotifyEvent([this](TObject* sender) { FormShow(sender); }, this);
    OnHide = TNotifyEvent([this](TObject* sender) { FormHide(sender); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState) {
            // F1 + 1 is the F2 key code: it starts renaming the selected item, and zeroing key
            // stops further handling.
            if (key == vk::F1 + 1) { // F2
                EditBClick(this);
                key = 0;
            } else if (key == vk::F1) {
                qorResources()->Help(this);
            }
        },
        this);
    FormCreate(this);
}

TqorStyleEditorForm::~TqorStyleEditorForm() = default;

TqorReport* TqorStyleEditorForm::Report() const {
    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    return designer ? designer->Report : nullptr;
}

QString TqorStyleEditorForm::FileFilter() {
    // Description and pattern are joined by a bar, giving "label (*.qs3)|*.qs3".
    return qorResources()->Get(QStringLiteral("dsStyleFile")) + QStringLiteral(" (*.qs3)|*.qs3");
}

void TqorStyleEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(5100));
    qorSetTexts({{AddB, 5104},
                 {DeleteB, 5105},
                 {EditB, 5106},
                 {LoadB, 5107},
                 {SaveB, 5108},
                 {CancelB, 2},
                 {OkB, 1},
                 {ColorB, 5101},
                 {FontB, 5102},
                 {FrameB, 5103}},
                true);
    // The report is looked up once here; FormShow and FormHide then use this pointer.
    FReport = Report();
}

void TqorStyleEditorForm::FormShow(TObject*) {
    // The copy is rebuilt on every show, so edits from an earlier cancelled show are dropped.
    FStyles->Clear();
    if (FReport) FStyles->Assign(FReport->Styles());
    UpdateStyles(0);
}

TqorStyleItem* TqorStyleEditorForm::SelectedStyle() const {
    auto* item = ObjectAs<TqorTreeViewItem>(StylesTV->Selected());
    return item ? ObjectAs<TqorStyleItem>(item->Data()) : nullptr;
}

void TqorStyleEditorForm::UpdateStyles(int index) {
    StylesTV->Clear();
    TqorTreeViewItem* selected = nullptr;
    for (int i = 0; i < FStyles->Count(); ++i) {
        TqorStyleItem* style = FStyles->Items(i);
        TqorTreeViewItem* item = StylesTV->AddItem(StylesTV, style->Name());
        item->SetData(style);
        // The last item whose position is at most index stays selected: index 5 with 3 styles
        // selects the third, while an empty list or a negative index selects none.
        if (i <= index) selected = item;
    }
    StylesTV->SetSelected(selected);
    // Called directly so the buttons' enabled state and the sample follow the new selection.
    StylesTVClick(StylesTV);
}

void TqorStyleEditorForm::StylesTVClick(TObject*) {
    const bool any = SelectedStyle() != nullptr;
    for (TButton* button : {ColorB, FontB, FrameB})
        button->SetEnabled(any);
    PaintBox->Repaint();
}

void TqorStyleEditorForm::PaintBoxPaint(TObject*, TCanvas* canvas, const TRectF&) {
    const TRectF area(0, 0, PaintBox->Width(), PaintBox->Height());
    // The panel is filled white on every paint, so with nothing selected it shows blank.
    canvas->Fill()->SetColor(0xFFFFFFFF);
    canvas->FillRect(area, 0, 0, AllCorners, 1);
    TqorStyleItem* style = SelectedStyle();
    if (!style) return;
    // The sample view has no owner and is freed when paint ends; it takes the style's look and
    // draws the resource sample text over the whole panel.
    TObjectPtr<TqorMemoView> sample(Construct<TqorMemoView>(nullptr));
    sample->ApplyStyle(style);
    sample->SetText(qorResources()->Get(QStringLiteral("dsStyleSample")));
    sample->SetBounds(0, 0, area.Width(), area.Height());
    sample->Draw(canvas, 1, 1, 0, 0);
}

void TqorStyleEditorForm::AddBClick(TObject*) {
    // A new style is appended under a generated unique name and selected, and renaming starts at
    // once.
    TqorStyleItem* style = FStyles->Add();
    style->CreateUniqueName();
    UpdateStyles(style->Index());
    EditBClick(this);
}

void TqorStyleEditorForm::DeleteBClick(TObject*) {
    TqorStyleItem* style = SelectedStyle();
    if (!style) return;
    // The index is read before deleting, so UpdateStyles selects the style that moved into that
    // slot, or the new last one; deleting the only style leaves nothing selected.
    const int index = style->Index();
    FStyles->Delete(index);
    UpdateStyles(index);
}

void TqorStyleEditorForm::EditBClick(TObject*) {
    if (StylesTV->Selected()) StylesTV->DoEdit();
}

void TqorStyleEditorForm::Edited(TTreeViewItem* item, QString& text) {
    auto* treeItem = ObjectAs<TqorTreeViewItem>(item);
    TqorStyleItem* style = treeItem ? ObjectAs<TqorStyleItem>(treeItem->Data()) : nullptr;
    if (!style) return;
    try {
        // SetName throws when the name is refused; the message is shown and the edit is turned
        // back.
        style->SetName(text);
    } catch (const Exception& e) {
        // Another style has the name: the item keeps the old one.
        text = style->Name();
        ShowMessage(e.Message());
    }
}

void TqorStyleEditorForm::ButtonClick(int tag) {
    TqorStyleItem* style = SelectedStyle();
    if (!style) return;
    if (tag == 2) {
        // The picker is a popup, not a modal dialog: its change handler applies the colour and
        // closes it, and the early return leaves the repaint to ColorChosen.
        auto* picker = qorShowSelector<TqorColorSelector>(ColorB);
        picker->OnColorChanged = TNotifyEvent(
            [this, picker](TObject*) {
                ColorChosen(picker->Color());
                picker->Popup()->Close();
            },
            this);
        return;
    }
    if (tag == 4) {
        // The frame dialog edits a copy of the style's frame, and only OK writes that copy back
        // into the style.
        TObjectPtr<TqorFrameEditorForm> dialog(Construct<TqorFrameEditorForm>(Owner()));
        dialog->Frame()->Assign(style->Frame());
        if (qorShowModal(*dialog) == mrOk) style->SetFrame(dialog->Frame());
    }
    PaintBox->Repaint();
}

void TqorStyleEditorForm::ColorChosen(TAlphaColor color) {
    // If the selection was cleared while the picker was open, nothing is set, but the sample still
    // repaints.
    if (TqorStyleItem* style = SelectedStyle()) style->SetColor(color);
    PaintBox->Repaint();
}

void TqorStyleEditorForm::LoadBClick(TObject*) {
    TObjectPtr<TOpenDialog> dialog(Construct<TOpenDialog>(nullptr));
    dialog->Filter = FileFilter();
    if (qorDesignerComp()) dialog->InitialDir = qorDesignerComp()->OpenDir;
    if (!dialog->Execute()) return;
    // A file that does not read leaves the list and the items showing it as they were.
    TObjectPtr<TqorStyles> loaded(Construct<TqorStyles>());
    loaded->LoadFromFile(dialog->FileName);
    // Assign replaces every style in the copy, and the list then selects the first one.
    FStyles->Assign(loaded.get());
    UpdateStyles(0);
}

void TqorStyleEditorForm::SaveBClick(TObject*) {
    TObjectPtr<TSaveDialog> dialog(Construct<TSaveDialog>(nullptr));
    dialog->Filter = FileFilter();
    if (qorDesignerComp()) dialog->InitialDir = qorDesignerComp()->SaveDir;
    if (!dialog->Execute()) return;
    QString name = dialog->FileName;
    // The suffix check ignores case: "a.QS3" is kept as typed, while "a.txt" becomes "a.txt.qs3".
    if (QFileInfo(name).suffix().compare(QStringLiteral("qs3"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".qs3");
    FStyles->SaveToFile(name);
}

void TqorStyleEditorForm::FormHide(TObject*) {
    // Saving to a file never touches the report; only this OK path hands the copy to it.
    if (ModalResult() == mrOk && FReport) FReport->SetStyles(FStyles.get());
}
