#pragma once
// The preview window `TqorPreviewForm`: a report's prepared pages in a window of their own,
// with a tool bar, a status line, a context menu and an export menu built from the registered
// export filters. The report makes it when it shows its pages without a preview control of its
// own (through `qorPreviewFormFactory`, which the engine's start-up installs), hands the hosted
// preview control the report, and calls `Init`:
//
//     report->PreviewOptions()->Modal = false;
//     report->ShowPreparedReport();          // makes, initialises and shows the window
//
// The tool bar shows the buttons the report's `PreviewOptions.Buttons` ask for. While the report
// is being built the Close button reads "Cancel" and stops the build, and the window cannot be
// closed; afterwards the button closes the window and the report hears `OnClosePreview`.
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_host.h"
#include "foundation/qorFMX_controls.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsSpin.h"
#include "platform/ControlsStandard.h"
#include "platform/Menus.h"
#include "report/qorClass_report_show.h"

class TqorPreviewForm : public TPublished<TqorPreviewForm, TqorCustomPreviewForm>, public TqorPreviewHost {
public:
    explicit TqorPreviewForm(TComponent* owner = nullptr);
    ~TqorPreviewForm() override;
    static void DeclareClass(TDeclare& c);

    // Takes the report's preview options: zoom, buttons, export menus, caption.
    void Init() override;
    void SetMessageText(const QString& value, bool isHint) override;
    // The hosted control (also the base's `Preview`).
    TqorPreview* PreviewControl() const { return FPreview; }
    TqorReport* Report() const { return FPreview->Report; }
    bool FullScreen() const { return FFullScreen; }
    void SwitchToFullScreen();

    // ---- TqorPreviewHost
    void UpdateZoom() override;
    void UpdateControls() override;
    void SetOutlineDown(bool down) override { OutlineB->SetDown(down); }
    void SetThumbDown(bool down) override { ThumbB->SetDown(down); }
    void SetCancelCaption(const QString& text) override { CancelB->SetText(text); }
    void SetProgressText(const QString& text) override { Panel1->SetText(text); }

    // ---- handlers
    void ZoomCBChange(TObject* sender);
    void PageEClick(TObject* sender);
    void OnPageChanged(TqorPreview* sender, int pageNo);
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void FormMouseWheel(TObject* sender, TShiftState shift, int wheelDelta, bool& handled);
    void ExportBClick(TObject* sender);
    void ExportMIClick(TObject* sender);
    void PdfBClick(TObject* sender);
    void EmailBClick(TObject* sender);
    void OutlineBClick(TObject* sender);
    void ThumbBClick(TObject* sender);
    void CancelBClick(TObject* sender);
    void OpenBClick(TObject* sender);
    void OnPreviewDblClick(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void CollapseAllClick(TObject* sender);
    void ExpandAllClick(TObject* sender);
    void NewPageBClick(TObject* sender);
    void DelPageBClick(TObject* sender);

    // ---- parts
    TToolBar* ToolBar;
    TToolButton* PrintB;
    TToolButton* OpenB;
    TToolButton* SaveB;
    TToolButton* ExportB;
    TToolButton* PdfB;
    TToolButton* EmailB;
    TToolButton* FindB;
    TPanel* Line1;
    TComboTrackBar* ZoomCB;
    TToolButton* PageWidthB;
    TToolButton* WholePageB;
    TToolButton* FullScreenBtn;
    TPanel* Line2;
    TToolButton* OutlineB;
    TToolButton* ThumbB;
    TToolButton* PageSettingsB;
    TToolButton* DesignerB;
    TPanel* Line3;
    TToolButton* FirstB;
    TToolButton* PriorB;
    TEdit* PageE;
    TToolButton* NextB;
    TToolButton* LastB;
    TSpeedButton* CancelB;
    TStatusBar* StatusBar;
    TLabel* Panel0;
    TLabel* Panel1;
    TLabel* Panel2;
    TPopupMenu* RightMenu;
    TMenuItem* CollapseMI;
    TMenuItem* ExpandMI;
    TMenuItem* N1;
    TMenuItem* OpenMI;
    TMenuItem* SaveMI;
    TMenuItem* PrintMI;
    TMenuItem* ExportMI;
    TMenuItem* ExportPDFMI;
    TMenuItem* ExportMailMI;
    TMenuItem* FindMI;
    TMenuItem* FullScrMI;
    TMenuItem* ZoomInMI;
    TMenuItem* ZoomOutMI;
    TPopupMenu* ExportPopup;
    TPopupMenu* HiddenMenu;
    TMenuItem* Showtemplate1;

    // The item counts of the two menus after Init; a menu is shown only while they hold.
    int PopUpMItemsCount() const { return FPopUpMItemsCount; }
    int PopUpExportItemsCount() const { return FPopUpExporttemsCount; }
    TqorCustomExportFilter* PDFExport() const { return FPDFExport; }
    TqorCustomExportFilter* EmailExport() const { return FEmailExport; }

private:
    void BuildToolBar();
    // Places the visible tool-bar controls side by side.
    void ArrangeToolBar();
    void BuildMenus();
    void BuildStatusBar();
    // Sets every drill-down group header's ExpandDrillDown and builds the report again.
    void SetDrillDown(bool expand);
    bool HasDrillDownGroups() const;
    bool Building() const { return FPreview->Running(); }
    void PopupAt(TPopupMenu* menu, int expectedCount, TPointF screen);

    int FPopUpMItemsCount = 0;
    int FPopUpExporttemsCount = 0;
    TqorPreview* FPreview = nullptr;
    TWindowState FOldState = wsNormal;
    bool FFullScreen = false;
    TqorCustomExportFilter* FPDFExport = nullptr;
    TqorCustomExportFilter* FEmailExport = nullptr;
};
