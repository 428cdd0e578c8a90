// What the export filters share: file names, failure reports and the dialog base.
#include "engine/qorExportCommon.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"

#include <QFileInfo>

namespace {

// The position of the extension's dot in the file part of `path`, or -1.
qsizetype ExtensionDot(const QString& path) {
    // The dot counts only when it comes after the last separator: for "a.b/c" the dot is at 1 and
    // the slash at 3, so the file part has no extension and the result is -1; with no separator at
    // all, slash is -1 and any dot counts.
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return dot > slash ? dot : -1;
}

} // namespace

QString qorExtractFileName(const QString& path) {
    // With no separator lastIndexOf gives -1, so mid(0) returns the whole path; a path that ends
    // in a separator gives an empty string.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString qorChangeFileExt(const QString& path, const QString& ext) {
    const qsizetype dot = ExtensionDot(path);
    // `ext` brings its own dot: "rep.fr3" with ".html" gives "rep.html", and "rep" with ".html"
    // gives "rep.html" as well.
    return (dot < 0 ? path : path.left(dot)) + ext;
}

QString qorExportFileName(const QString& fileName, const QString& defaultPath) {
    if (defaultPath.isEmpty() || fileName.isEmpty()) return fileName;
    // A name with any separator, relative or absolute, is left as it is; only a bare name is
    // joined, for example "out.html" with "C:/x" gives "C:/x/out.html".
    if (fileName.contains(u'/') || fileName.contains(u'\\')) return fileName;
    return defaultPath + u'/' + fileName;
}

QString qorSlaveExportFileName(TqorReport* report, const QString& ext) {
    const QString reportFile = report ? report->FileName : QString();
    // Only the report file's name is kept, not its folder, and it is appended to the temporary
    // folder with no separator added between them.
    if (!reportFile.isEmpty())
        return GetTemporaryFolder() + qorChangeFileExt(qorExtractFileName(reportFile), ext);
    return qorChangeFileExt(GetTempFile(), ext);
}

void qorReportExportFailure(TqorReport* report) {
    QString message;
    try {
        // Rethrowing the active exception lets its type be read; exceptions of other types pass
        // out of this function unreported.
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // Here the exception being handled is raised again with its own type, not turned into the
    // plain Exception that qorReportExportMessage would raise.
    if (report && report->EngineOptions()->NewSilentMode() == simReThrow) throw;
    qorReportExportMessage(report, message);
}

void qorReportExportMessage(TqorReport* report, const QString& message) {
    // Without a report the mode is message boxes, so the simSilent branch reaches report->Errors()
    // only when a report exists.
    const TqorSilentMode mode = report ? report->EngineOptions()->NewSilentMode() : simMessageBoxes;
    switch (mode) {
    case simMessageBoxes:
        qorErrorMsg(message);
        break;
    case simSilent:
        report->Errors()->Add(message);
        break;
    case simReThrow:
        throw Exception(message);
    }
}

TObjectPtr<TFileStream> qorCreateExportFile(const QString& fileName) {
    // The returned pointer owns the new stream; the file is created with fmCreate.
    return TObjectPtr<TFileStream>(Construct<TFileStream>(fileName, fmCreate));
}

// ---- the dialog base

void TqorExportDialogBase::DeclareClass(TDeclare& c) {
    c.Name("TqorExportDialogBase");
}

TqorExportDialogBase::TqorExportDialogBase(TComponent* owner, const QString& okName,
                                           const QString& cancelName)
    : TPublished(owner),
      GroupPageRange(qorMakeExportControl<TGroupBox>(this, this, QStringLiteral("GroupPageRange"))),
      AllRB(qorMakeExportControl<TRadioButton>(this, GroupPageRange, QStringLiteral("AllRB"))),
      CurPageRB(qorMakeExportControl<TRadioButton>(this, GroupPageRange, QStringLiteral("CurPageRB"))),
      PageNumbersRB(
          qorMakeExportControl<TRadioButton>(this, GroupPageRange, QStringLiteral("PageNumbersRB"))),
      PageNumbersE(qorMakeExportControl<TEdit>(this, GroupPageRange, QStringLiteral("PageNumbersE"))),
      DescrL(qorMakeExportControl<TLabel>(this, GroupPageRange, QStringLiteral("DescrL"))),
      SaveDialog1(Construct<TSaveDialog>(this)), FOkButton(Construct<TButton>(this)),
      FCancelButton(Construct<TButton>(this)) {
    SetFitsTexts(true);
    SaveDialog1->SetName(QStringLiteral("SaveDialog1"));
    FOkButton->SetName(okName);
    FCancelButton->SetName(cancelName);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);

    // The page range group runs from 4 to 108, just above OptionsTop (112), where each dialog
    // starts its own controls.
    GroupPageRange->SetBounds(8, 4, FormWidth - 16, 104);
    GroupPageRange->SetText(qorGet(7));
    AllRB->SetBounds(12, 18, 140, 19);
    AllRB->SetText(qorGet(3));
    CurPageRB->SetBounds(12, 38, 140, 19);
    CurPageRB->SetText(qorGet(4));
    PageNumbersRB->SetBounds(12, 58, 80, 19);
    PageNumbersRB->SetText(qorGet(5));
    PageNumbersE->SetBounds(94, 57, FormWidth - 120, 21);
    DescrL->SetBounds(12, 78, FormWidth - 40, 24);
    DescrL->SetWordWrap(true);
    DescrL->SetText(qorGet(9));
    // A shared group name makes the three buttons exclude each other, so checking one clears the
    // others.
    for (TRadioButton* button : {AllRB, CurPageRB, PageNumbersRB})
        button->SetGroupName(QStringLiteral("PageRange"));
    AllRB->SetIsChecked(true);
    // OnChangeTracking fires while the user types, so any edit of the page list switches to "page
    // numbers".
    PageNumbersE->OnChangeTracking =
        TNotifyEvent([this](TObject* sender) { PageNumbersEChange(sender); }, this);

    SaveDialog1->Options = {ofHideReadOnly, ofNoChangeDir, ofEnableSizing};
}

void TqorExportDialogBase::FinishLayout(float optionsBottom) {
    // The buttons end at FormWidth - 8, 8 below the options, and the form is 42 taller than the
    // options: with options ending at 200, the buttons start at 208 and the form is 242 high.
    qorPlaceOkCancel(this, FOkButton, FCancelButton, FormWidth - 8, optionsBottom + 8);
    SetBounds(0, 0, int(FormWidth), int(optionsBottom + 42));
}

void TqorExportDialogBase::PageNumbersEChange(TObject*) {
    PageNumbersRB->SetIsChecked(true);
}

void TqorExportDialogBase::LoadFilter(TqorCustomExportFilter& filter) {
    SaveDialog1->Filter = filter.FilterDesc;
    SaveDialog1->DefaultExt = filter.DefaultExt;
    if (filter.OverwritePrompt) SaveDialog1->Options.Include(ofOverwritePrompt);
    // The report's path is converted before its file part is taken.
    const QString reportFile = filter.Report ? qorUnixPath2WinPath(filter.Report->FileName) : QString();
    // A name is proposed only when the filter has none, does not run for another component, and
    // the report has a file; it becomes the report's file name with DefaultExt in place of its
    // extension.
    if (filter.FileName.isEmpty() && !filter.SlaveExport && !reportFile.isEmpty())
        SaveDialog1->FileName = qorChangeFileExt(qorExtractFileName(reportFile), SaveDialog1->DefaultExt);
    else
        SaveDialog1->FileName = filter.FileName;
    if (!filter.PageNumbers.isEmpty()) {
        PageNumbersE->SetText(filter.PageNumbers);
        PageNumbersRB->SetIsChecked(true);
    }
}

void TqorExportDialogBase::ApplyPageRange(TqorCustomExportFilter& filter) const {
    // Both fields are cleared first, so with "All" selected the result is an empty PageNumbers and
    // CurPage false.
    filter.PageNumbers.clear();
    filter.CurPage = false;
    if (CurPageRB->IsChecked())
        filter.CurPage = true;
    else if (PageNumbersRB->IsChecked())
        filter.PageNumbers = PageNumbersE->Text();
}

bool TqorExportDialogBase::AskFileName(TqorCustomExportFilter& filter) {
    // An export run for another component keeps the name Start gave it and is never asked for one.
    if (filter.SlaveExport) return true;
    if (!filter.DefaultPath.isEmpty()) SaveDialog1->InitialDir = filter.DefaultPath;
    if (!SaveDialog1->Execute()) return false;
    filter.FileName = SaveDialog1->FileName;
    return true;
}
