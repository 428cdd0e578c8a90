#pragma once
// The designer's support of the chart object: `TqorChartEditor`, the component editor the
// designer makes for a selected chart ("3D View" and "Show Axis" in its context menu, tags 1
// and 2, in front of the view commands; a double click opens the chart editor window), and
// `TqorChartEditorForm`, that window.
//
//     TObjectPtr<TqorChartEditorForm> form(Construct<TqorChartEditorForm>(designer));
//     qorAssignChart(*form->Chart(), *chart);     // the working copy
//     form->FormShow();
//     if (qorShowModal(*form) == mrOk) qorAssignChart(*chart, *form->Chart());
//
// The window edits a working copy of the chart: its series (added from the series gallery,
// deleted, moved), each series' binding (kind of source, dataset, data band, value expressions,
// top-N, sort order, X type) and, in an embedded object inspector, the chart's and the series'
// own settings. The working copy belongs to no report, so its name never meets the report's
// names; OK copies it back (without its name), Cancel drops it. The data panel is stored into
// the binding shown when another binding (or the chart) is picked, a series is added or OK is
// pressed; a TopN text that is no whole number is refused before anything of the panel is
// stored, and the window then stays on that binding.
#include "designer/qorViewEditor.h"
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorChartView;
class TqorDataSet;
class TqorObjectInspector;
class TqorReport;
class TqorSeriesItem;

class TqorChartEditor : public TPublished<TqorChartEditor, TqorViewEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    // Opens the chart editor window on a copy of the chart; True when it closed with OK and the
    // copy was taken over.
    bool Edit() override;
    void GetMenuItems() override;
    // The view commands (50 to 53), then tags 1 (3-D) and 2 (axes) on every selected chart that
    // may be modified; True when a view command took or such a chart was met.
    bool Execute(int tag, bool checked) override;
};

class TqorChartEditorForm : public TPublished<TqorChartEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window.
    explicit TqorChartEditorForm(TComponent* owner = nullptr);
    ~TqorChartEditorForm() override;
    void BeforeDestruction() override;

    TqorTreeView* ChartTree;
    TSpeedButton *AddB, *DeleteB, *UPB, *DownB, *EditB;
    TPanel* InspSite;
    TPanel* SourcePanel;
    TGroupBox* DataSourceGB;
    TRadioButton *DBSourceRB, *BandSourceRB, *FixedDataRB;
    TComboBox *DatasetsCB, *DatabandsCB;
    TGroupBox* ValuesGB;
    std::array<TLabel*, 6> ValuesL;
    std::array<TComboBox*, 6> ValuesCB;
    TGroupBox* OptionsGB;
    TLabel *SortLbl, *ShowTopLbl, *CaptionLbl, *XLbl;
    TComboBox *SortCB, *XTypeCB;
    TEdit *TopNE, *TopNCaptionE;
    TLabel* HintL;
    TButton *OkB, *CancelB;

    // The working copy.
    TqorChartView* Chart() const { return FChart.get(); }
    // The binding shown in the data panel, nullptr while the chart itself is.
    TqorSeriesItem* CurSeries() const { return FCurSeries; }
    TqorObjectInspector* Inspector() const { return FInspector; }
    bool Modified() const { return FModified; }

    void FormCreate(TObject* sender);
    // Fits the window to the data panel, fills the tree and the lists of datasets and data
    // bands, and shows the chart; once, after the working copy is made and before the window
    // shows.
    void FormShow();
    void ChartTreeClick(TObject* sender);
    void AddBClick(TObject* sender);
    void DeleteBClick(TObject* sender);
    void UPBClick(TObject* sender);
    void DownBClick(TObject* sender);
    void OkBClick(TObject* sender);
    void DBSourceRBClick(TObject* sender);
    void DatasetsCBClick(TObject* sender);
    void DatabandsCBClick(TObject* sender);
    void DoClick(TObject* sender);

    // Stores the pending panel edits, then shows `value` (nullptr: the chart). EConvertError
    // for a TopN text that is no whole number; nothing is stored or shown then.
    void SetCurSeries(TqorSeriesItem* value);
    void ShowSeriesData();
    // The panel into the binding shown. EConvertError for a TopN text that is no whole number,
    // raised before anything is stored.
    void UpdateSeriesData();
    void SetModified(bool value);
    // The six value lists offer the fields of `dataSet` (emptied for nullptr).
    void FillDropDownLists(TqorDataSet* dataSet);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void BuildControls();
    // Fits the window to its texts with the data panel showing.
    void FitToDataPanel();
    // Where value row `k` (0 the first) ends below.
    float RowBottom(int k) const;
    void BuildSourcePanel();
    void BuildValuesGroup();
    void BuildOptionsGroup();
    void WireEvents();
    TqorCustomDesigner* Designer() const;
    // The series index of the binding (-1 for none).
    int IndexOf(const TqorSeriesItem* item) const;
    QString ItemText(int series) const;
    TTreeViewItem* Root() const;
    // Shows the binding of series `index` in the tree and the panel (-1: the chart).
    void Select(int index);
    // Stores the panel when it was edited; on a refused TopN shows the error and answers False.
    bool StorePanel();
    void MoveSeries(int from, int to);
    void PairSeriesAndBindings();

    TObjectPtr<TqorChartView> FChart;
    TqorSeriesItem* FCurSeries = nullptr;
    TqorObjectInspector* FInspector = nullptr;
    bool FModified = false;
    TqorReport* FReport = nullptr;
    bool FUpdating = false;
    // Below the values group's last row, as designed; fitting to the font keeps it.
    float FValuesGBMargin = 0;
};

// `to` takes the stored state of `from` (chart, elevation, bindings) but keeps its own name; the
// bindings keep the datasets and data bands of `from` also when `to` belongs to no report.
void qorAssignChart(TqorChartView& to, TqorChartView& from);

// Registers the chart's component editor and the properties the object inspector hides for
// charts, chart series and chart objects; part of the add-in objects' start-up.
void qorChartEditorInitialize();
