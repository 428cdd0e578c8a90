// The picture dialog.
#include "designer/qorEditPicture.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/TypeInfo.h"

void TqorPictureEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPictureEditorForm");
}

// The toolbar takes the top, the status bar the bottom and the scroll box the rest, with the image
// inside the scroll box. Cancel and OK carry the modal results mrCancel and mrOk, which the caller
// reads after showing the dialog modally.
TqorPictureEditorForm::TqorPictureEditorForm(TComponent* owner)
    : TPublished(owner), ToolBar(qorNewControl<TToolBar>(this, this, u"ToolBar")),
      LoadB(qorNewControl<TSpeedButton>(this, ToolBar, u"LoadB", 2, 2, 60, 26)),
      CopyB(qorNewControl<TSpeedButton>(this, ToolBar, u"CopyB", 64, 2, 60, 26)),
      PasteB(qorNewControl<TSpeedButton>(this, ToolBar, u"PasteB", 126, 2, 60, 26)),
      ClearB(qorNewControl<TSpeedButton>(this, ToolBar, u"ClearB", 188, 2, 60, 26)),
      CancelB(qorNewControl<TSpeedButton>(this, ToolBar, u"CancelB", 258, 2, 60, 26)),
      OkB(qorNewControl<TSpeedButton>(this, ToolBar, u"OkB", 320, 2, 60, 26)),
      Box(qorNewControl<TScrollBox>(this, this, u"Box")),
      Image(qorNewControl<TImageControl>(this, Box, u"Image")),
      StatusBar(qorNewControl<TStatusBar>(this, this, u"StatusBar")) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 340);
    ToolBar->SetHeight(30);
    ToolBar->SetAlign(alTop);
    StatusBar->SetHeight(20);
    StatusBar->SetAlign(alBottom);
    Box->SetAlign(alClient);
    Image->SetBounds(0, 0, 400, 280);

    CancelB->SetModalResult(mrCancel);
    OkB->SetModalResult(mrOk);
    LoadB->OnClick = TNotifyEvent([this](TObject* sender) { LoadBClick(sender); }, this);
    ClearB->OnClick = TNotifyEvent([this](TObject* sender) { ClearBClick(sender); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    FormCreate(this);
}

void TqorPictureEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(4000));
    qorSetTexts({{LoadB, 4001}, {CopyB, 4002}, {PasteB, 4003}, {ClearB, 4004}, {CancelB, 2}, {OkB, 1}}, true);
}

// Builds a two-entry filter of description|patterns pairs joined by '|', with patterns separated
// by ';': first the picture types, then every file.
QString TqorPictureEditorForm::FileFilter() {
    return qorResources()->Get(QStringLiteral("ftPictures")) +
           QStringLiteral(" (*.bmp *.jpg *.png *.ico *.wmf *.emf)") +
           QStringLiteral("|*.bmp;*.jpg;*.png;*.ico;*.wmf;*.emf|") +
           qorResources()->Get(QStringLiteral("ftAllFiles")) + QStringLiteral("|*.*");
}

// Nothing changes when the file dialog is cancelled. Otherwise the loaded bitmap replaces the
// image's bitmap, and Repaint shows it at once.
void TqorPictureEditorForm::LoadBClick(TObject*) {
    TObjectPtr<TOpenDialog> dialog(Construct<TOpenDialog>(nullptr));
    dialog->Filter = FileFilter();
    if (!dialog->Execute()) return;
    TObjectPtr<TBitmap> bitmap = TBitmap::CreateFromFile(dialog->FileName);
    Image->SetBitmap(bitmap.get());
    Image->Repaint();
}

void TqorPictureEditorForm::ClearBClick(TObject*) {
    // Clearing sets a new, empty bitmap rather than none, so the image always has a bitmap for the
    // caller to copy back.
    TObjectPtr<TBitmap> empty(Construct<TBitmap>());
    Image->SetBitmap(empty.get());
    Image->Repaint();
}
