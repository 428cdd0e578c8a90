#pragma once
// The report data dialog: ticks the datasets the report uses (`TqorReport::DataSets`) among
// those it may use. A designer running stand-alone lets one dataset be ticked at a time. The
// dialog keeps its size for the run.
//
//     TObjectPtr<TqorReportDataForm> dialog(Construct<TqorReportDataForm>(designer));
//     dialog->Report = designer->Report;
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <vector>

class TqorDataSet;
class TqorReport;

class TqorReportDataForm : public TPublished<TqorReportDataForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window; its report is edited unless `Report` is set otherwise.
    explicit TqorReportDataForm(TComponent* owner = nullptr);

    TScrollBox* DatasetsLB;
    TButton* OKB;
    TButton* CancelB;

    TqorReport* Report = nullptr;

    void FormCreate(TObject* sender);
    // Restores the kept size and builds the list.
    void FormShow(TObject* sender);
    // Keeps the size; on OK the ticked datasets become the report's, in list order.
    void FormClose(TObject* sender, TCloseAction& action);

    int EntryCount() const { return int(FEntries.size()); }
    TCheckBox* Entry(int index) const { return FEntries.at(size_t(index)).Box; }
    TqorDataSet* EntryDataSet(int index) const { return FEntries.at(size_t(index)).DataSet; }
    bool Standalone() const { return FStandalone; }

private:
    struct TEntry {
        TCheckBox* Box;
        TqorDataSet* DataSet;
    };
    void BuildList();
    void Ticked(TCheckBox* box);

    std::vector<TEntry> FEntries;
    bool FStandalone = false;
    bool FUpdating = false;
};
