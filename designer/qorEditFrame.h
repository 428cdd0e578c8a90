#pragma once
// The frame dialog: edits a border (`TqorFrame`: which of the four lines show, each line's
// colour, style and width, and the drop shadow). The caller copies the edited frame into
// `Frame()`, shows the dialog modally and, after OK, copies `Frame()` back.
//
//     TObjectPtr<TqorFrameEditorForm> dialog(Construct<TqorFrameEditorForm>(designer));
//     dialog->Frame()->Assign(view->Frame());
//     if (qorShowModal(*dialog) == mrOk) view->Frame()->Assign(dialog->Frame());
//
// Every button and both width boxes run `Change` with their tag; the colour and line pickers
// come back as tags 70 (line colour), 80 (line style) and 110 (shadow colour).
#include "platform/ControlsComboEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "report/qorClass_frame.h"

class TqorFrameEditorForm : public TPublished<TqorFrameEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorFrameEditorForm(TComponent* owner = nullptr);
    ~TqorFrameEditorForm() override;

    TLabel* FrameL;
    TLabel* LineL;
    TLabel* ShadowL;
    TLabel* FLineL;
    TSpeedButton* FrameTopB;
    TSpeedButton* FrameBottomB;
    TSpeedButton* FrameLeftB;
    TSpeedButton* FrameRightB;
    TSpeedButton* FrameAllB;
    TSpeedButton* FrameNoB;
    TSpeedButton* FrameColorB;
    TSpeedButton* FrameStyleB;
    TComboEdit* FrameWidthCB;
    TSpeedButton* ShadowB;
    TSpeedButton* ShadowColorB;
    TComboEdit* ShadowWidthCB;
    TComboEdit* FrameLineCB;
    TButton* OkB;
    TButton* CancelB;

    TqorFrame* Frame() const { return FFrame.get(); }

    void FormCreate(TObject* sender);
    // The controls from the frame.
    void UpdateControls();
    // What the control of `tag` does to the frame, then the refresh; 7, 8 and 11 open a picker.
    void Change(int tag);
    // A picker's choice: tag 70 or 110 with a colour, 80 with a line style.
    void ColorChosen(int tag, TAlphaColor color);
    void StyleChosen(TqorFrameStyle style);
    // The line that the line box names ("All Frame Lines" stands for the left line).
    TqorFrameLine* SelectedLine() const;

private:
    void Picked(int tag);

    TObjectPtr<TqorFrame> FFrame;
    bool FUpdating = false;
};
