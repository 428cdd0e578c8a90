// TqorReport: preparation. The dataset check, the copy of the template kept while the script
// and the engine run and read back afterwards, the run itself and the one report of errors.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Streams.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_show.h"
#include "script/vuk_iinterpreter_statements.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString MessageOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Exception*>(&e)) return error->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// What a preparation changes in the report to write its copy, and the copy. Whatever happens,
// the values come back when it goes.
struct TqorReport::TSavedTemplate {
    explicit TSavedTemplate(TqorReport& report)
        : Report(report), Password(report.FReportOptions->Password),
          PrevPassword(report.FReportOptions->PrevPassword),
          ConnectionName(report.FReportOptions->ConnectionName) {
        const TqorPrintOptions& print = *report.FPrintOptions;
        SplicingLine = print.SplicingLine;
        PagesOnSheet = print.PagesOnSheet;
        PrnOutFileName = print.PrnOutFileName;
        Duplex = print.Duplex;
    }
    ~TSavedTemplate() {
        // Values the template file does not hold, which reading the copy resets.
        TqorReportOptions& options = *Report.FReportOptions;
        options.Password = Password;
        options.PrevPassword = PrevPassword;
        options.ConnectionName = ConnectionName;
        TqorPrintOptions& print = *Report.FPrintOptions;
        print.SplicingLine = SplicingLine;
        print.PagesOnSheet = PagesOnSheet;
        print.PrnOutFileName = PrnOutFileName;
        print.Duplex = Duplex;
    }
    TSavedTemplate(const TSavedTemplate&) = delete;
    TSavedTemplate& operator=(const TSavedTemplate&) = delete;

    TqorReport& Report;
    QString Password;
    QString PrevPassword;
    QString ConnectionName;
    int SplicingLine;
    int PagesOnSheet;
    QString PrnOutFileName;
    TqorDuplexMode Duplex;
    // In memory, or a temporary file (removed with the stream) with UseFileCache.
    TObjectPtr<TStream> Stream;
};

TqorReport::TBusyScope::TBusyScope(TqorReport& report) : FReport(report) {
    ++FReport.FBusy;
}

TqorReport::TBusyScope::~TBusyScope() {
    if (--FReport.FBusy == 0 && FReport.FDestroyPending) FreeObject(&FReport);
}

bool TqorReport::DeferDestruction() {
    if (FBusy == 0) return false;
    FDestroyPending = true;
    SetTerminated(true);
    return true;
}

void TqorReport::CheckNotPreparing() const {
    if (FPreparing) throw EInvalidOperation(QStringLiteral("The report is being prepared"));
}

bool TqorReport::PrepareReport(bool clearLastReport) {
    if (FPreparing) return false;
    TBusyScope busy(*this);
    if (clearLastReport && FPreviewPages) FPreviewPages->Clear();
    FErrors->Clear();
    FTerminated = false;
    bool result = false;

    CheckDataSets();
    if (FErrors->Count() == 0) {
        const bool destroyForms = FEngineOptions->DestroyForms();
        TSavedTemplate saved(*this);
        try {
            if (destroyForms) SaveTemplate(saved);
        } catch (const std::exception& e) {
            FErrors->Add(MessageOf(e));
        }
        if (FErrors->Count() == 0) result = RunPreparation();
        // A report that is going anyway needs no template back.
        if (saved.Stream && !FDestroyPending) RestoreTemplate(saved);
    }

    if (FErrors->Count() == 0) return result;
    qorCommonErrorHandler(this, qorResources()->Get(QStringLiteral("clErrors")) + CRLF + FErrors->Text());
    return false;
}

void TqorReport::CheckDataSets() {
    const QString message = qorResources()->Get(QStringLiteral("clDSNotExist"));
    for (int i = 0; i < FDataSets->Count(); ++i) {
        TqorDataSetItem* item = FDataSets->Items(i);
        if (!item->DataSet()) FErrors->Add(Format(message, {item->DataSetName()}));
    }
}

void TqorReport::SaveTemplate(TSavedTemplate& saved) {
    if (FEngineOptions->UseFileCache())
        saved.Stream.reset(Construct<TTempFileStream>(FEngineOptions->TempDir()));
    else
        saved.Stream.reset(Construct<TMemoryStream>());
    // The copy is neither scrambled nor enciphered.
    FReportOptions->Password.clear();
    SaveToStream(*saved.Stream, true, false, false);
}

bool TqorReport::RunPreparation() {
    FPreparing = true;
    struct TPreparingMark {
        bool& Flag;
        ~TPreparingMark() { Flag = false; }
    } mark{FPreparing};
    try {
        OnBeginDoc(this);
        if (!PrepareScript()) return false;
        OnAfterScriptCompile(this);
        if (FScript->Statement() && FScript->Statement()->Count() > 0) FScript->Execute();
        const bool ran = !FTerminated && FEngine && FEngine->Run();
        if (ran && !FDestroyPending) {
            OnEndDoc(this);
            return true;
        }
        if (PreviewForm) PreviewForm->Close();
    } catch (const std::exception& e) {
        FErrors->Add(MessageOf(e));
    }
    return false;
}

void TqorReport::RestoreTemplate(TSavedTemplate& saved) {
    const QString errors = FErrors->Text();
    // Errors met reading the copy are reported with the run's, once, at the end.
    const TqorSilentMode silentMode = FEngineOptions->NewSilentMode();
    FEngineOptions->SetNewSilentMode(simSilent);
    Reloading = true;
    try {
        saved.Stream->SetPosition(0);
        LoadFromStream(*saved.Stream);
    } catch (const std::exception& e) {
        FErrors->Add(MessageOf(e));
    }
    Reloading = false;
    FEngineOptions->SetNewSilentMode(silentMode);
    // What went wrong while reading the copy back is kept beside the run's own errors.
    const QStringList reloadErrors = FErrors->ToStringList();
    FErrors->SetText(errors);
    for (const QString& line : reloadErrors)
        FErrors->Add(line);
    saved.Stream.reset();
}
