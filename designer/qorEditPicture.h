#pragma once
// The picture dialog: shows a bitmap and lets the user load another one from a file or clear
// it. The caller copies the value into `Image`'s bitmap, shows the dialog modally and, after OK,
// copies `Image`'s bitmap back; Cancel leaves the caller's value alone.
//
//     TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(designer));
//     dialog->Image->SetBitmap(view->Picture());
//     if (qorShowModal(*dialog) == mrOk) view->SetPicture(dialog->Image->Bitmap());
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorPictureEditorForm : public TPublished<TqorPictureEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPictureEditorForm(TComponent* owner = nullptr);

    TToolBar* ToolBar;
    TSpeedButton* LoadB;
    TSpeedButton* CopyB;
    TSpeedButton* PasteB;
    TSpeedButton* ClearB;
    TSpeedButton* CancelB;
    TSpeedButton* OkB;
    TScrollBox* Box;
    TImageControl* Image;
    TStatusBar* StatusBar;

    // Caption and hints.
    void FormCreate(TObject* sender);
    // Asks for a picture file and loads it into the image; a file that is no picture raises.
    void LoadBClick(TObject* sender);
    void ClearBClick(TObject* sender);

    // The open-file dialog's filter: pictures and all files.
    static QString FileFilter();
};
