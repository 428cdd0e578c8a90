#pragma once
// The report designer window `TqorDesignerForm`: the one window in which a template is edited.
// It implements the report core's designer seam and is the class a report makes to design
// itself (`qorDesignerInitialize` installs it), so hosts reach it through the report:
//
//     report->DesignReport();            // design mode: the whole template, modal
//     bool changed = report->DesignPreviewPage();   // one prepared page, restricted commands
//
// The window owns its parts and wires them together: the design workspace on the page tabs,
// the code editor on the code tab, the object inspector, data tree, report tree and watch
// window in the docks, the undo buffer, the clipboard and the picture cache. Every change in
// one part ends in `SetModified`, which copies the code into the report and pushes an undo
// snapshot; every selection change ends in `OnSelectionChanged`, which tells the others.
//
// The options a host may set for the designer live in its options component `TqorDesigner`
// (designer/qorDesgn_options.h); the window reads the current one on every command.
//
// The unit is split by job: qorDesgn.cpp (creation, start-up, parts), qorDesgn_pages.cpp
// (tabs, page switching, reloading), qorDesgn_modify.cpp (modification, selection),
// qorDesgn_view.cpp (zoom, units, grid), qorDesgn_settings.cpp (what the next designer starts
// with), qorDesgn_files.cpp (new, open, save, recent files, templates), qorDesgn_preview.cpp (design-time
// preview), qorDesgn_code.cpp (code page, running, search), qorDesgn_close.cpp (closing), qorDesgn_menus.cpp
// and qorDesgn_texts.cpp (menus, tool bars and their texts), qorDesgn_docks.cpp (docked tool windows),
// qorDesgn_toolbars.cpp, qorDesgn_format.cpp and qorDesgn_state.cpp (the formatting tool bars,
// their commands and the selection they show), qorDesgn_commands.cpp and qorDesgn_pagecmds.cpp
// (edit, alignment, page, report and view commands, keys), qorDesgn_palette.cpp and
// qorDesgn_insert.cpp (object palette, insertion, bands) and qorDesgn_contextmenu.cpp.
#include "designer/qorDesgnHost.h"
#include "designer/qorDesgn_options.h"
#include "designer/qorDesgn_sample.h"
#include "foundation/qorFMX_controls.h"
#include "foundation/qorUtils.h"
#include "platform/ControlsComboEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "report/qorClass_seams.h"
#include "report/qorDesignerUnits.h"

#include <memory>

class QTimer;
class TCustomIniFile;
class TDesignerWorkspace;
class TqorClipboard;
class TqorDataTreeForm;
class TqorDesignerMenuBar;
class TqorDesignerTabs;
class TqorDialogForm;
class TqorObjectInspector;
class TqorPictureCache;
class TqorReportTreeForm;
class TqorReportPage;
class TqorRuler;
class TqorScrollBox;
class TqorUndoBuffer;
class TqorWatchForm;
class TvukScript;
class TvukSyntaxMemo;

class TqorDesignerForm : public TPublished<TqorDesignerForm, TqorCustomDesigner>, public TqorDesignerHost {
public:
    static void DeclareClass(TDeclare& c);
    // The report core's CreateDesigner: builds and initialises the window, hidden.
    TqorDesignerForm(TComponent* owner, TqorReport* report, bool previewDesigner);
    ~TqorDesignerForm() override;
    void BeforeDestruction() override;

    // ---- the seam
    void SetModified(bool value) override;
    void SetPage(TqorPage* value) override;
    TStrings* GetCode() override;
    QString InsertExpression(const QString& expr) override;
    void Lock() override;
    // -1: the code page; -2: the first page that is not the data page; an index below the
    // page count: that page; otherwise the first page.
    void ReloadPages(int index) override;
    void ReloadReport() override;
    void UpdateDataTree() override;
    void UpdatePage() override;

    // ---- what the property editors ask of the window
    TqorDesignerUnits GetUnits() const override { return FUnits; }
    bool CanEditScript() override { return CheckOp(drDontEditReportScript); }
    void ShowScriptPosition(int line, int column) override;

    // ---- state and options
    // True unless the current options component restricts `op`.
    bool CheckOp(TqorDesignerRestriction op) const;
    // The settings the last designer left in the user's settings file (the report's ini file):
    // with `restoreMainForm` the places of the window and its docks, otherwise the options and
    // the recent files. `restoreDefault` gives the options their fixed defaults instead.
    void RestoreState(bool restoreDefault, bool restoreMainForm);
    // Writes the options, the places and the recent files for the next designer.
    void SaveState();
    void SwitchToCodeWindow() { SetPage(nullptr); }
    // The current page's index among the report's pages; -1 on the code page.
    int GetPageIndex() const;
    // "Untitled." and the extension, or the file name without its folder.
    QString GetReportName() const;
    void UpdateCaption();
    // Yes, No or Cancel to saving the changes.
    TModalResult AskSave();
    // Refreshes the tool bars from the selection.
    void UpdateControls();
    void SwitchToolbar();
    // The tool of the pressed tool button (`sender`); without a sender the select tool.
    void SelectToolBClick(TObject* sender);
    // The size of a new object in pixels, by unit.
    TqorPoint GetDefaultObjectSize() const;
    // The height of a new band (the width of a vertical one) in pixels, by unit.
    long double BandSize() const;
    QString TemplateExt() const { return FTemplateExt; }

    long double Scale() const { return FScale; }
    void SetScale(long double value);
    // The zoom combo's choice: a percentage, page width or whole page.
    void ScaleCBClick();
    TqorDesignerUnits Units() const { return FUnits; }
    void SetUnits(TqorDesignerUnits value);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value);
    bool GridAlign() const { return FGridAlign; }
    void SetGridAlign(bool value);
    bool ShowRulers() const { return FShowRulers; }
    void SetShowRulers(bool value);
    bool ShowGuides() const { return FShowGuides; }
    void SetShowGuides(bool value);
    long double GridSize1() const { return FGridSize1; }
    long double GridSize2() const { return FGridSize2; }
    long double GridSize3() const { return FGridSize3; }
    long double GridSize4() const { return FGridSize4; }
    // Values of 0 and below are ignored; the grid takes them at the next unit or page change.
    void SetGridSize1(long double value);
    void SetGridSize2(long double value);
    void SetGridSize3(long double value);
    void SetGridSize4(long double value);
    TAlphaColor ToolsColor() const { return FToolsColor; }
    void SetToolsColor(TAlphaColor value);
    TAlphaColor WorkspaceColor() const { return FWorkspaceColor; }
    void SetWorkspaceColor(TAlphaColor value);
    bool DropFields() const { return FDropFields; }
    void SetDropFields(bool value) { FDropFields = value; }
    bool EditAfterInsert() const { return FEditAfterInsert; }
    void SetEditAfterInsert(bool value) { FEditAfterInsert = value; }
    bool ShowStartup() const { return FShowStartup; }
    void SetShowStartup(bool value) { FShowStartup = value; }
    const QString& TemplatePath() const { return FTemplatePath; }
    void SetTemplatePath(const QString& value) { FTemplatePath = value; }

    // ---- parts (the tool windows are nullptr until they are built)
    TDesignerWorkspace* Workspace() const { return FWorkspace; }
    TvukSyntaxMemo* CodeWindow() const { return FCodeWindow; }
    TqorObjectInspector* Inspector() const { return FInspector; }
    TqorDataTreeForm* DataTree() const { return FDataTree; }
    TqorReportTreeForm* ReportTree() const { return FReportTree; }
    TqorWatchForm* WatchList() const { return FWatchList; }
    TqorPictureCache* PictureCache() const { return FPictureCache.get(); }
    TqorUndoBuffer* UndoBuffer() const { return FUndoBuffer.get(); }
    TqorClipboard* Clipboard() const { return FClipboard.get(); }
    TSampleFormat* SampleFormat() const { return FSampleFormat.get(); }
    TStringList* RecentFiles() const { return FRecentFiles.get(); }
    // The recent-file commands of the File menu, at most.
    static constexpr int MaxRecentFiles = 8;
    TqorDesignerTabs* Tabs() const { return FTabs; }
    TObject* ModifiedBy() const { return FModifiedBy; }

    // ---- handlers of the parts
    void OnModify(TObject* sender);
    void OnSelectionChanged(TObject* sender);
    void OnInsertObject();
    void OnEditObject();
    void OnNotifyPosition(const TqorRect& rect);
    // The code editor's caret as "line; column" in the status bar.
    void OnChangePosition(TObject* sender);
    // A band of the band table's entry `tag` mod 100 on the current page; vertical from 100.
    void InsertBand(int tag);
    void ScrollBoxResize();
    void TabChange(int newIndex);
    // False when the current tab may not be left.
    bool TabChanging();

    // ---- formatting tool bars and selection state (qorDesgn_format.cpp, qorDesgn_state.cpp)
    // Applies the command of the sender's tag to every selected object that may be modified.
    void ToolButtonClick(TObject* sender);
    // FontColorB, FillColorB and FrameColorB open a colour selector, FrameStyleB a line
    // selector; the choice reaches ToolButtonClick through OnColorChanged / OnStyleChanged.
    void FontColorBClick(TObject* sender);
    void FrameStyleBClick(TObject* sender);
    void OnColorChanged(TObject* sender);
    void OnStyleChanged(TObject* sender);
    void HighlightBClick(TObject* sender);

    // ---- edit, layout, page and view commands (qorDesgn_commands.cpp, qorDesgn_pagecmds.cpp)
    void UndoCmdExecute(TObject* sender);
    void RedoCmdExecute(TObject* sender);
    void CutCmdExecute(TObject* sender);
    void CopyCmdExecute(TObject* sender);
    void PasteCmdExecute(TObject* sender);
    void DeleteCmdExecute(TObject* sender);
    void SelectAllCmdExecute(TObject* sender);
    void GroupCmdExecute(TObject* sender);
    void UngroupCmdExecute(TObject* sender);
    void EditCmdExecute(TObject* sender);
    void BringToFrontCmdExecute(TObject* sender);
    void SendToBackCmdExecute(TObject* sender);
    // `command` is one of the alignment palette's (designer/qorDesgnLayout.h).
    void AlignCmdExecute(int command);
    void NewPageCmdExecute(TObject* sender);
    void NewDialogCmdExecute(TObject* sender);
    void DeletePageCmdExecute(TObject* sender);
    void PageSettingsCmdExecute(TObject* sender);
    void ReportDataCmdExecute(TObject* sender);
    void VariablesCmdExecute(TObject* sender);
    void ReportStylesCmdExecute(TObject* sender);
    void ReportOptionsCmdExecute(TObject* sender);
    void TabOrderMIClick(TObject* sender);
    void OptionsCmdExecute(TObject* sender);
    void AboutCmdExecute(TObject* sender);
    void HelpContentsCmdExecute(TObject* sender);
    void DeleteGuidesCmdExecute(TObject* sender);
    // The dialog form of the page shown was moved or resized: the page takes its place and size.
    void DialogFormModify();
    // Keys of the dialog form: Ctrl+C, V, X, Z, Y, A and S run copy, paste, cut, undo, redo,
    // select all and save; every other key goes on to the workspace.
    void DialogFormKeyDown(uint16_t& key, QChar& keyChar, TShiftState shift);
    void DialogFormKeyUp(uint16_t& key, QChar& keyChar, TShiftState shift);
    void FormKeyDown(uint16_t& key, QChar& keyChar, TShiftState shift);
    void FormMouseWheel(TShiftState shift, int wheelDelta, bool& handled);
    // Paste is enabled while the clipboard holds designer objects or the code page is shown.
    void TimerTimer();
    // Page dialog conversions between millimetres and the designer's unit.
    long double mmToUnits(long double mm, bool x) const;
    long double UnitsTomm(long double value, bool x) const;

    // ---- palette, insertion and context menu (qorDesgn_palette.cpp, qorDesgn_contextmenu.cpp)
    void ObjectsButtonClick(TObject* sender);
    void ObjectBandBClick(TObject* sender);
    // Enables the single-instance bands the page still lacks.
    void BandsPopupPopup();
    void AddChildMIClick(TObject* sender);
    // Fills PagePopup with the selected object's component editor commands.
    void PagePopupPopup();
    void OnComponentMenuClick(TObject* sender);
    // The control or menu item of that name as T, or nullptr.
    template <class T>
    T* Find(const char* name) const {
        return ObjectAs<T>(FindControl(QString::fromLatin1(name)));
    }

    // ---- file commands (qorDesgn_files.cpp)
    void LoadFile(const QString& fileName, bool useOnLoadEvent);
    bool SaveFile(bool saveAs, bool useOnSaveEvent);
    void SetReportDefaults();
    // Saves to the template's file (asking for one when it has none); false when the save was
    // restricted, cancelled or failed (the failure is shown).
    bool TrySave(bool useOnSaveEvent);
    // Whether the template may be left: unchanged, "No" to saving, or "Yes" and saved.
    bool MayLeaveTemplate(bool useOnSaveEvent);
    void UpdateRecentFiles(const QString& fileName);
    void GetTemplateList(TStrings* list);
    void NewReportCmdExecute(TObject* sender);
    void NewItemCmdExecute(TObject*) {}
    void OpenCmdExecute(TObject* sender);
    void SaveCmdExecute(TObject* sender);
    void SaveAsCmdExecute(TObject* sender);
    void OpenRecentFile(TObject* sender);
    void PreviewCmdExecute(TObject* sender);
    void ExitCmdExecute(TObject* sender);

    // ---- code page (qorDesgn_code.cpp)
    void LangCBClick(TObject* sender);
    void OpenScriptBClick(TObject* sender);
    void SaveScriptBClick(TObject* sender);
    void RunScriptBClick(TObject* sender);
    void RunToCursorBClick(TObject* sender);
    void StopScriptBClick(TObject* sender);
    void EvaluateBClick(TObject* sender);
    void BreakPointBClick(TObject*) {}
    void OnRunLine(TvukScript* sender, const QString& unitName, const QString& sourcePos);
    void UpdateSyntaxType();
    void UpdateWatches();
    void FindOrReplace(bool replace);
    void FindText();
    void FindCmdExecute(TObject*) { FindOrReplace(false); }
    void ReplaceCmdExecute(TObject*) { FindOrReplace(true); }
    void FindNextCmdExecute(TObject*) { FindText(); }
    bool ScriptRunning() const { return FScriptRunning; }
    bool ScriptStep() const { return FScriptStep; }
    // Search state the dialog sets; tests set it directly.
    void SetSearch(const QString& text, const QString& replaceText, bool matchCase, bool replace);

    // ---- closing (qorDesgn_close.cpp)
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);

    // ---- the form's controls
    TPanel* TopToolBox;
    TToolBar* StandardTB;
    TToolBar* TextTB;
    TToolBar* FrameTB;
    TToolBar* AlignTB;
    TToolBar* ExtraToolsTB;
    TToolBar* ObjectsTB1;
    TPanel* BackPanel;
    TPanel* TabPanel;
    TPanel* Panel1;
    TPanel* ScrollBoxPanel;
    TqorScrollBox* ScrollBox;
    TqorRuler* LeftRuler;
    TqorRuler* TopRuler;
    TPanel* CodePanel;
    TToolBar* CodeTB;
    TPanel* BootomToolBox;
    TPanel* LeftDockTB;
    TPanel* RightDockTB;
    TSplitter* LeftDockSplitter;
    TSplitter* RightDockSplitter;
    TStatusBar* StatusBar;
    TLabel* StatusPanel0;
    TLabel* StatusPanel1;
    TLabel* StatusPanel2;
    TqorDesignerMenuBar* MainMenu;
    TMenuItem* FileMenu;
    TMenuItem* EditMenu;
    TMenuItem* ReportMenu;
    TMenuItem* ViewMenu;
    TMenuItem* HelpMenu;
    TPopupMenu* PagePopup;
    TPopupMenu* TabPopup;
    TPopupMenu* BandsPopup;
    TOpenDialog* OpenDialog;
    TSaveDialog* SaveDialog;
    TOpenDialog* OpenScriptDialog;
    TSaveDialog* SaveScriptDialog;
    TComboBox* LangCB;
    TComboEdit* ScaleCB;
    TComboBox* StyleCB;
    TComboBox* FontNameCB;
    // Buttons and menu items the window's own logic reaches by name; the rest are listed in
    // Menus() and Buttons().
    TToolButton* NewB;
    TToolButton* OpenB;
    TToolButton* SaveB;
    TToolButton* PreviewB;
    TToolButton* ShowGridB;
    TToolButton* AlignToGridB;
    TToolButton* ObjectBandB;
    TToolButton* ObjectSelectB;
    TToolButton* HandToolB;
    TToolButton* ZoomToolB;
    TToolButton* TextToolB;
    TToolButton* FormatToolB;
    TToolButton* OpenScriptB;
    TToolButton* SaveScriptB;
    TToolButton* RunScriptB;
    TToolButton* RunToCursorB;
    TToolButton* StepScriptB;
    TToolButton* StopScriptB;
    TToolButton* EvaluateB;
    TToolButton* BreakPointB;
    TMenuItem* NewMI;
    TMenuItem* NewReportMI;
    TMenuItem* NewPageMI;
    TMenuItem* NewDialogMI1;
    TMenuItem* OpenMI;
    TMenuItem* SaveMI;
    TMenuItem* SaveAsMI;
    TMenuItem* PreviewMI;
    TMenuItem* ExitMI;
    TMenuItem* RecentSeparatorMI;
    TMenuItem* FindMI;
    TMenuItem* FindNextMI;
    TMenuItem* ReplaceMI;
    TMenuItem* ReportDataMI;
    TMenuItem* ReportSettingsMI;
    TMenuItem* ReportStylesMI;
    TMenuItem* VariablesMI;
    TMenuItem* ConnectionsMI;
    TMenuItem* ShowRulersMI;
    TMenuItem* ShowGuidesMI;
    TMenuItem* InspectorMI;
    TMenuItem* DataTreeMI;
    TMenuItem* ReportTreeMI;
    // The menu item or button of that name (the names the window texts and tests use).
    TFmxObject* FindControl(const QString& name) const;

private:
    friend class TqorDesignerDocks;
    // Settings (qorDesgn_settings.cpp); nullptr when there is no settings file to read.
    TObjectPtr<TCustomIniFile> OpenSettings() const;
    void RestoreOptions(const TCustomIniFile* settings);
    void RestoreWindowPlace(const TCustomIniFile* settings);
    // Start-up (qorDesgn.cpp).
    void FormCreate();
    void FormShow();
    void CreateContainers();
    void CreateWorkspace();
    void CreateToolWindows();
    void Init();
    void Done();
    // Menus and tool bars (qorDesgn_menus.cpp).
    void CreateMenus();
    void CreateToolBars();
    void CreateCodeToolBar();
    // The text, frame and alignment tool bars and their popups (qorDesgn_toolbars.cpp).
    void CreateFormatToolBars();
    // Binds the edit, layout, page and view commands to their menu items and buttons.
    void BindCommands();
    // The font-name combo's list: the font families installed.
    void FillFontNames();
    void CreateObjectsToolbar();
    // Places the palette's shown buttons one below the other.
    void StackPalette();
    // Undo (or redo) from the snapshots, keeping the page index and the scroll values.
    void RestoreFromSnapshot(bool redo);
    // A new report page (a dot-matrix one in a dot-matrix report) at the end of the report,
    // named and with its defaults; the caller shows it and reports the change.
    TqorReportPage* AddReportPage();
    // Texts and glyphs of the controls (qorDesgn_texts.cpp).
    void Localize();
    void EnableCommands();
    // The status bar shows FCoord1 to FCoord3 (qorDesgn_insert.cpp).
    void ShowCoordinates();
    // Pages (qorDesgn_pages.cpp).
    void ReloadObjects();
    void DetachDialogForm();
    void UpdatePageDimensions();
    void SavePagePosition();
    void RestorePagePosition();
    void UpdateStyles();
    void EmptyReport();
    // Preview (qorDesgn_preview.cpp).
    void ShowScriptError();
    // Code page (qorDesgn_code.cpp).
    bool AskReplace(bool& replaceAll);
    bool FindOnPage(bool& replaceAll);
    bool FindInCode(bool& replaceAll);
    // Commits a pending inspector edit and the text typed in place on the workspace.
    void CommitPendingEdits();
    // Code typed since the last change counts as one: the template reads as modified.
    void CommitCode();
    // Shows the page of an object picked in the report tree on another page.
    void ShowPageOfSelection();

    std::unique_ptr<TqorClipboard> FClipboard;
    TvukSyntaxMemo* FCodeWindow = nullptr;
    TAlphaColor FColor = 0xFF000000;
    QString FCoord1, FCoord2, FCoord3;
    TqorDialogForm* FDialogForm = nullptr;
    bool FEditAfterInsert = false;
    TqorDataTreeForm* FDataTree = nullptr;
    bool FDropFields = true;
    bool FGridAlign = true;
    long double FGridSize1 = 0.1L;
    long double FGridSize2 = 0.1L;
    long double FGridSize3 = 4;
    long double FGridSize4 = 4;
    TqorObjectInspector* FInspector = nullptr;
    // The inspector as the sender of its events (set with FInspector).
    TObject* FInspectorSender = nullptr;
    bool FLockSelectionChanged = false;
    TObject* FModifiedBy = nullptr;
    TqorDesigner* FOldDesignerComp = nullptr;
    TqorDesigner* FPreviewDesignerComp = nullptr;
    TqorDesignerUnits FOldUnits = duCM;
    std::unique_ptr<TStringList> FPagePositions;
    std::unique_ptr<TqorPictureCache> FPictureCache;
    std::unique_ptr<TStringList> FRecentFiles;
    QList<TMenuItem*> FRecentItems;
    TqorReportTreeForm* FReportTree = nullptr;
    std::unique_ptr<TSampleFormat> FSampleFormat;
    long double FScale = 1;
    bool FScriptFirstTime = false;
    bool FScriptRunning = false;
    bool FScriptStep = false;
    bool FScriptStopped = false;
    bool FSearchCase = false;
    int FSearchIndex = 0;
    bool FSearchReplace = false;
    QString FSearchReplaceText;
    QString FSearchText;
    bool FShowGrid = true;
    bool FShowGuides = true;
    bool FShowRulers = true;
    bool FShowStartup = false;
    TqorDesignerTabs* FTabs = nullptr;
    TAlphaColor FToolsColor = 0xFFFFFFFF;
    std::unique_ptr<TqorUndoBuffer> FUndoBuffer;
    TqorDesignerUnits FUnits = duCM;
    bool FUpdatingControls = false;
    TqorWatchForm* FWatchList = nullptr;
    TDesignerWorkspace* FWorkspace = nullptr;
    TAlphaColor FWorkspaceColor = 0xFFFFFFFF;
    QString FTemplatePath;
    QString FTemplateExt = QStringLiteral("qo3");
    std::unique_ptr<QTimer> FTimer;
    bool FPreviewRunning = false;
    int FLineStyle = 0; // the TqorFrameStyle last chosen
    TPopupMenu* RotationPopup = nullptr;
    TPopupMenu* DMPPopup = nullptr;
    TPopupMenu* ObjectsPopup = nullptr;
    // The palette's buttons for registry entries.
    QList<TToolButton*> FObjectButtons;
    bool FDone = false;
};
