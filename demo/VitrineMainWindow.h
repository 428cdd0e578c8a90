#pragma once
// The showcase's main window `TForm2`: the sample reports in a tree grouped by topic, and the
// chosen sample prepared into a preview embedded in the window. Tool buttons print, open and
// save prepared reports, show the outline or the thumbnails and pick a zoom mode; a slider sets
// the zoom and a spin box the page; "Preview" shows the report in a window of its own, "Design"
// opens the designer, and the button at the top right loads any template.
//
// Selecting a sample loads the template named after its number (2.qo3) from the program's
// folder, gives the script the folder as `wPath`, and prepares the report. While a report is
// being prepared, a new selection asks the engine to stop and tries again every 500 ms until it
// has stopped. Preview, Design and Load wait while any preparation of the report runs, also one
// the previews or the designer start, and come back once the engine has stopped. The page box
// follows the page the preview shows; the tree and the preview's outline are as wide as their
// captions need.
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsSpin.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTree.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QTimer>
#include <memory>

class TqorBMPExport;
class TqorGIFExport;
class TqorHTMLExport;
class TqorJPEGExport;
class TqorPNGExport;
class TqorPreview;
class TqorReport;
class TqorSimpleTextExport;
class TqorTIFFExport;

class TForm2 : public TPublished<TForm2, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TForm2(TComponent* owner = nullptr);
    ~TForm2() override;
    // The report goes before the tree: its handlers are let go first.
    void BeforeDestruction() override;

    // ---- handlers
    void FormCreate(TObject* sender);
    void FormResize(TObject* sender);
    void TreeView1Change(TObject* sender);
    void Timer1Timer();
    void SpeedButton8Click(TObject* sender);
    void PreviewClick(TObject* sender);
    void Button2Click(TObject* sender);
    void ClosePreview(TObject* sender);
    void Label6Click(TObject* sender);
    void SpinBox1Change(TObject* sender);
    void TrackBar1Change(TObject* sender);

    // The sample item of that caption (the first one), or nullptr.
    TTreeViewItem* FindSample(const QString& caption) const;
    // A report is being prepared.
    bool Preparing() const;

    TqorReport* FReport = nullptr;
    TqorPreview* FPreview = nullptr;
    // Made only so that they register: the preview's export menu offers them.
    TqorSimpleTextExport* FTXTExport = nullptr;
    TqorHTMLExport* FHTMLExport = nullptr;
    TqorJPEGExport* FJPEGExport = nullptr;
    TqorGIFExport* FTqorGIFExport = nullptr;
    TqorPNGExport* FPNGExport = nullptr;
    TqorTIFFExport* FTIFFExport = nullptr;
    TqorBMPExport* FBMPExport = nullptr;
    QString FAppDir;

    TToolBar* ToolBar1;
    TImageControl* Image1;
    TLabel* Lb1;
    TLabel* Label1;
    TLabel* Label6;
    TSpeedButton* SpeedButton8;
    TToolBar* ToolBar3;
    TToolButton* ToolButton1;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolButton* ToolButton4;
    TToolButton* ToolButton5;
    TTreeView* TreeView1;
    TPanel* Panel1;
    TPanel* Panel2;
    TLabel* Label2;
    TButton* Button1;
    TButton* Button2;
    TPanel* Panel3;
    TToolBar* ToolBar2;
    TTrackBar* TrackBar1;
    TLabel* Label5;
    TSpinBox* SpinBox1;
    TLabel* Label3;
    TLabel* Label4;
    TToolButton* ToolButton6;
    TToolButton* ToolButton7;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
    QTimer* Timer1;

private:
    void BuildTree();
    void BuildToolBars();
    // The width of the tree and the description panel below it.
    float LeftColumnWidth() const;
    // The preview's outline wide enough for the report's entries.
    void FitOutline();
    // Load, Design and Preview wait while a report is being prepared.
    void UpdateButtons();
    // UpdateButtons once the engine has unwound from the preparation that told of its stop.
    void UpdateButtonsOnceStopped();
    void AttachPreview();
    // PrepareReport with clearing, the buttons refreshed afterwards.
    void Prepare();
    // The page box shows the preview's page, without sending the preview there again.
    void ShowPageNo(int pageNo);

    std::unique_ptr<QTimer> FTimer;
    bool FShowingPageNo = false;
};

// The main window the program made; nullptr before.
extern TForm2* Form2;
