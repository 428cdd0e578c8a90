#pragma once
// The display format dialog: edits one `TqorFormat` (kind, format string, decimal separator).
// The categories list the four kinds, the samples of the picked kind come from the resource
// texts "fkNumber1" to "fkNumber10" (and likewise for dates and Booleans, "sample;format"), so
// a language file that adds a sample adds it here.
//
//     TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(designer));
//     dialog->Format()->Assign(memo->DisplayFormat());
//     dialog->FormShow();
//     if (qorShowModal(*dialog) == mrOk) memo->SetDisplayFormat(dialog->Format());
//
// The memo dialog hosts the three group boxes in its own tab instead (`HostControls`) and
// writes them back with `UnhostControls`. Closing writes the controls into `Format()` after OK
// and Cancel alike; callers copy it out only after OK.
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "report/qorClass_format.h"

class TqorFormatEditorForm : public TPublished<TqorFormatEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorFormatEditorForm(TComponent* owner = nullptr);
    ~TqorFormatEditorForm() override;

    TGroupBox* CategoryL;
    TListBox* CategoryLB;
    TGroupBox* FormatL;
    TListBox* FormatLB;
    TGroupBox* GroupBox1;
    TLabel* FormatStrL;
    TLabel* SeparatorL;
    TEdit* FormatE;
    TEdit* SeparatorE;
    TButton* OkB;
    TButton* CancelB;

    TqorFormat* Format() const { return FFormat.get(); }

    // The controls from Format().
    void FormShow();
    // Format() from the controls.
    void FormHide();
    // Moves the three group boxes onto `host` and fills them.
    void HostControls(TFmxObject* host);
    void UnhostControls() { FormHide(); }
    // The samples of the picked category; the separator only for numbers.
    void CategoryLBClick();
    // The picked sample's format string into the format box.
    void FormatLBClick();

private:
    TObjectPtr<TqorFormat> FFormat;
    bool FUpdating = false;
};
