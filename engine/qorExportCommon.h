#pragma once
// What the export filters share: where their files go, how a failed write is reported, and
// `TqorExportDialogBase`, the base of their settings dialogs (the page range, OK and Cancel,
// and the save dialog that asks for the file).
//
// A filter's ShowModal makes its dialog, loads it from the filter, shows it, and on OK reads
// its own settings back, then the page range, then asks for the file:
//
//     dialog->LoadFilter(*this);
//     TModalResult result = qorShowModal(*dialog);
//     if (result == mrOk) {
//         ... the filter's own settings ...
//         dialog->ApplyPageRange(*this);
//         if (!dialog->AskFileName(*this)) result = mrCancel;
//     }
//
// Every dialog can be loaded and applied without being shown; tests answer it through the
// modal-form hook and the headless interaction service.
#include "report/qorClass.h"

#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

class TStream;
class TFileStream;

// `fileName` placed in `defaultPath` when it names no folder of its own and a default path is
// set; otherwise unchanged.
QString qorExportFileName(const QString& fileName, const QString& defaultPath);
// The file of an export that runs on behalf of another component: the report's file name in
// the temporary folder, with `ext` as extension, or a temporary file's name with it.
QString qorSlaveExportFileName(TqorReport* report, const QString& ext);
// The file part of a path (after its last "/" or "\\").
QString qorExtractFileName(const QString& path);
// The path with the extension of its file part replaced by `ext` ("" removes it; a file
// without an extension gets `ext` appended).
QString qorChangeFileExt(const QString& path, const QString& ext);

// Reports the exception being handled (call it only inside a catch block) the way the
// report's EngineOptions.NewSilentMode says: a message box, a line in the report's Errors, or
// the exception raised again. Without a report: a message box.
void qorReportExportFailure(TqorReport* report);
// Reports a message the same way; for simReThrow it is raised as an Exception.
void qorReportExportMessage(TqorReport* report, const QString& message);

// A new file stream that writes `fileName` beside any earlier file; `Commit` puts it in place
// (and raises when that fails), so a failed export leaves the earlier file as it was.
TObjectPtr<TFileStream> qorCreateExportFile(const QString& fileName);

class TqorExportDialogBase : public TPublished<TqorExportDialogBase, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // The buttons carry the names a dialog gives them.
    TqorExportDialogBase(TComponent* owner, const QString& okName, const QString& cancelName);

    TGroupBox* GroupPageRange;
    TRadioButton* AllRB;
    TRadioButton* CurPageRB;
    TRadioButton* PageNumbersRB;
    TEdit* PageNumbersE;
    TLabel* DescrL;
    TSaveDialog* SaveDialog1;

    TButton* OkButton() const { return FOkButton; }
    TButton* CancelButton() const { return FCancelButton; }

    // Editing the page list selects its radio button.
    void PageNumbersEChange(TObject* sender);
    // The save dialog set up for the filter's files (filter text, default extension, the
    // proposed name, overwrite prompt), and the filter's page list, when it has one.
    void LoadFilter(TqorCustomExportFilter& filter);
    // CurPage and PageNumbers from the radio buttons.
    void ApplyPageRange(TqorCustomExportFilter& filter) const;
    // Unless the filter runs for another component: the save dialog, starting in the
    // filter's DefaultPath; the chosen name becomes its FileName. False when cancelled.
    bool AskFileName(TqorCustomExportFilter& filter);

protected:
    // The dialog's own controls go between the page range and the buttons, from this height.
    static constexpr float OptionsTop = 112;
    static constexpr float FormWidth = 320;
    // Puts the buttons below the options, which end at `optionsBottom`, and sizes the form.
    void FinishLayout(float optionsBottom);

private:
    TButton* FOkButton;
    TButton* FCancelButton;
};

// A control made with `owner` as owner and `parent` as parent, named `name`.
template <class T>
T* qorMakeExportControl(TComponent* owner, TFmxObject* parent, const QString& name) {
    T* control = Construct<T>(owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}
