// TqorDesignerForm: creation, the start-up sequence and the parts the window owns.
#include "designer/qorDesgn.h"

#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "engine/qorPictureCache.h"
#include "foundation/qorRes.h"
#include "report/qorClass.h"
#include "script/vuk_itools.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

// Gives the class its published name; nothing else is declared for it.
void TqorDesignerForm::DeclareClass(TDeclare& c) {
    c.Name("TqorDesignerForm");
}

// Sizes and centres the window and connects the close handlers. FormCreate then builds every part,
// so the window is complete, though not shown, when the constructor returns.
TqorDesignerForm::TqorDesignerForm(TComponent* owner, TqorReport* report, bool previewDesigner)
    : TPublished(owner, report, previewDesigner) {
    SetFitsTexts(true);
    SetCaption(QStringLiteral("Designer"));
    SetBounds(0, 0, 988, 610);
    SetPosition(poScreenCenter);
    OnCloseQuery = TCloseQueryEvent(this, &TqorDesignerForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TqorDesignerForm::FormClose);
    FormCreate();
}

TqorDesignerForm::~TqorDesignerForm() = default;

// Done runs first. It stops the timer and releases the clipboard, undo buffer and picture cache
// before the workspace and the other owned controls are freed.
void TqorDesignerForm::BeforeDestruction() {
    Done();
    // The workspace goes before the margins panel it made with this window as owner.
    FreeAndNil(FWorkspace);
    // Clears the report's link only while it still points at this window, so a designer the report
    // has moved on to keeps its place.
    if (Report && Report->Designer == this) Report->Designer = nullptr;
    inherited::BeforeDestruction();
}

void TqorDesignerForm::FormCreate() {
    // The fourth grid size is set before FormShow runs the whole start-up sequence.
    FGridSize4 = qo01cm;
    FormShow();
    if (TqorDesigner* options = qorDesignerComp()) {
        // Strips one leading dot only when something follows it: ".qo3" becomes "qo3", while a
        // lone "." is kept. The options component's own field is changed, so later readers see it
        // without the dot.
        if (options->TemplatesExt.size() >= 2 && options->TemplatesExt.startsWith(u'.'))
            options->TemplatesExt.remove(0, 1);
        FTemplateExt = options->TemplatesExt;
    } else {
        // With no options component the extension falls back to "qo3", the same as the field's
        // initial value.
        FTemplateExt = QStringLiteral("qo3");
    }
    // The caption shown while starting named an untitled template with the default extension.
    UpdateCaption();
}

// The steps depend on their order. The containers give the menus, tool bars and workspace their
// parents. Init fills LangCB and may disable ObjectBandB, so the tool bars holding them must
// already exist. The zoom list is filled after Localize.
void TqorDesignerForm::FormShow() {
    CreateContainers();
    CreateMenus();
    CreateToolBars();
    CreateCodeToolBar();
    CreateWorkspace();
    CreateToolWindows();
    Init();
    Localize();
    ScaleCB->Items()->Clear();
    for (const char* zoom : {"25%", "50%", "75%", "100%", "150%", "200%"})
        ScaleCB->Items()->Add(QString::fromLatin1(zoom));
    // The two localized entries follow the six percentages, at indexes 6 and 7.
    ScaleCB->Items()->Add(qorResources()->Get(QStringLiteral("zmPageWidth")));
    ScaleCB->Items()->Add(qorResources()->Get(QStringLiteral("zmWholePage")));
    // The options and recent files are restored before the report is loaded. The window and dock
    // places are restored only after it.
    RestoreState(false, false);
    ReloadReport();
    RestoreState(false, true);
    // The connections item stays hidden unless an options component marks the designer as
    // standalone. The host's OnShow runs after the template folder is taken from that component.
    ConnectionsMI->SetVisible(false);
    if (TqorDesigner* options = qorDesignerComp()) {
        ConnectionsMI->SetVisible(options->Standalone);
        FTemplatePath = options->TemplateDir;
        if (options->OnShow.Assigned()) options->OnShow(this);
    }
    // An empty folder from the options, or no options component at all, falls back to the report's
    // application folder.
    if (FTemplatePath.isEmpty() && Report) FTemplatePath = Report->GetApplicationFolder();
    MainMenu->Rebuild();
}

void TqorDesignerForm::CreateContainers() {
    // `size` is the height of a top or bottom panel and the width of a left or right one. For
    // alClient it is ignored, so 0 is passed.
    auto panel = [this](TFmxObject* parent, TAlignLayout align, float size) {
        auto* p = Construct<TPanel>(this);
        p->SetParent(parent);
        p->SetAlign(align);
        if (align == alTop || align == alBottom) p->SetHeight(size);
        if (align == alLeft || align == alRight) p->SetWidth(size);
        return p;
    };
    MainMenu = Construct<TqorDesignerMenuBar>(this);
    MainMenu->SetParent(this);
    MainMenu->SetAlign(alTop);
    TopToolBox = panel(this, alTop, 56);
    StatusBar = Construct<TStatusBar>(this);
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetHeight(22);
    // Three status labels side by side: the third is 400 wide and the first two are 130.
    for (TLabel** label : {&StatusPanel0, &StatusPanel1, &StatusPanel2}) {
        *label = Construct<TLabel>(this);
        (*label)->SetParent(StatusBar);
        (*label)->SetAlign(alLeft);
        (*label)->SetWidth(label == &StatusPanel2 ? 400 : 130);
        (*label)->SetWordWrap(false);
    }
    ObjectsTB1 = Construct<TToolBar>(this);
    ObjectsTB1->SetParent(this);
    ObjectsTB1->SetAlign(alLeft);
    ObjectsTB1->SetWidth(28);
    LeftDockTB = panel(this, alLeft, 230);
    LeftDockTB->SetName(QStringLiteral("LeftDockTB"));
    LeftDockSplitter = Construct<TSplitter>(this);
    LeftDockSplitter->SetParent(this);
    LeftDockSplitter->SetAlign(alLeft);
    LeftDockSplitter->SetWidth(4);
    RightDockTB = panel(this, alRight, 200);
    RightDockTB->SetName(QStringLiteral("RightDockTB"));
    RightDockSplitter = Construct<TSplitter>(this);
    RightDockSplitter->SetParent(this);
    RightDockSplitter->SetAlign(alRight);
    RightDockSplitter->SetWidth(4);
    BootomToolBox = panel(this, alBottom, 0);
    // BackPanel fills what the docks and bars leave. Inside it, the tab strip sits on top, and the
    // scroll box panel and the code panel share the client area.
    BackPanel = panel(this, alClient, 0);
    TabPanel = panel(BackPanel, alTop, 24);
    Panel1 = panel(TabPanel, alRight, 0);
    ScrollBoxPanel = panel(BackPanel, alClient, 0);
    TopRuler = Construct<TqorRuler>(this);
    TopRuler->SetParent(ScrollBoxPanel);
    TopRuler->SetAlign(alTop);
    TopRuler->SetHeight(22);
    LeftRuler = Construct<TqorRuler>(this);
    LeftRuler->SetParent(ScrollBoxPanel);
    LeftRuler->SetAlign(alLeft);
    LeftRuler->SetWidth(22);
    for (TqorRuler* ruler : {TopRuler, LeftRuler}) {
        ruler->SetUnits(ruCM);
        ruler->SetScale(1);
    }
    // The offset equals the 22-pixel width of the left ruler, so the top scale starts where the
    // page area begins.
    TopRuler->SetOffset(22);
    ScrollBox = Construct<TqorScrollBox>(this);
    ScrollBox->SetParent(ScrollBoxPanel);
    ScrollBox->SetAlign(alClient);
    ScrollBox->OnResize = TNotifyEvent([this](TObject*) { ScrollBoxResize(); });
    // Scrolling moves the rulers' scales with the page.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(ScrollBox->Widget()))
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            QObject::connect(bar, &QScrollBar::valueChanged, bar,
                             [this](int) { SafeCall(this, [this] { ScrollBoxResize(); }); });
    // The code panel overlaps the scroll box panel and starts hidden, so the page view is what
    // shows first.
    CodePanel = panel(BackPanel, alClient, 0);
    CodePanel->SetVisible(false);
    // Each dialog is owned by the window and named. This lets FindControl reach it through the
    // window's component list.
    auto dialog = [this]<typename D>(D*& field, const char* name) {
        field = Construct<D>(this);
        field->SetName(QString::fromLatin1(name));
    };
    dialog(OpenDialog, "OpenDialog");
    dialog(SaveDialog, "SaveDialog");
    dialog(OpenScriptDialog, "OpenScriptDialog");
    dialog(SaveScriptDialog, "SaveScriptDialog");
    // Only the two save dialogs ask before overwriting an existing file.
    SaveDialog->Options.Include(ofOverwritePrompt);
    SaveScriptDialog->Options.Include(ofOverwritePrompt);
}

void TqorDesignerForm::CreateWorkspace() {
    FWorkspace = Construct<TDesignerWorkspace>(this);
    FWorkspace->SetParent(ScrollBox);
    TqorWorkspaceLogic& logic = FWorkspace->Logic();
    // The workspace edits the window's own object and selection lists, so both sides always see
    // the same objects.
    logic.SetLists(&Objects(), &SelectedObjects());
    logic.OnNotifyPosition = [this](const TqorRect& r) { OnNotifyPosition(r); };
    logic.OnInsert = [this] { OnInsertObject(); };
    logic.OnEdit = [this] { OnEditObject(); };
    logic.OnModify = [this] { OnModify(FWorkspace); };
    logic.OnSelectionChanged = [this] { OnSelectionChanged(FWorkspace); };
    logic.OnTopLeftChanged = [this] { ScrollBoxResize(); };
    // The coordinates the logic passes are not used. PagePopupPopup fills the menu first, then it
    // opens at the screen cursor.
    logic.OnPopup = [this](long double, long double) {
        PagePopupPopup();
        const QPoint at = QCursor::pos();
        PagePopup->Popup(float(at.x()), float(at.y()));
        return true;
    };

    FCodeWindow = Construct<TvukSyntaxMemo>(this);
    FCodeWindow->SetParent(CodePanel);
    FCodeWindow->SetAlign(alClient);
    // Without a report the editor starts empty.
    if (Report) FCodeWindow->SetLines(Report->ScriptText());
    FCodeWindow->OnCaretMove = TNotifyEvent(this, &TqorDesignerForm::OnChangePosition);

    FTabs = Construct<TqorDesignerTabs>(this);
    FTabs->SetParent(TabPanel);
    FTabs->SetAlign(alClient);
    // A false result from TabChanging keeps the current tab.
    FTabs->OnChanging = [this] { return TabChanging(); };
    FTabs->OnChange = [this](int index) { TabChange(index); };
    FTabs->OnMouseUp = TMouseEvent([this](TObject*, TMouseButton button, TShiftState, float, float) {
        // Only a right-button release opens the tab menu, at the cursor.
        if (button != mbRight) return;
        const QPoint at = QCursor::pos();
        TabPopup->Popup(float(at.x()), float(at.y()));
    });
    // Puts Panel1 in front again, since the tabs were added to TabPanel after it.
    Panel1->BringToFront();
}

void TqorDesignerForm::CreateToolWindows() {
    TqorDesignerDocks::CreateToolWindows(*this);
}

void TqorDesignerForm::Init() {
    // The cache is made first because the undo buffer and the clipboard built below are both
    // handed this pointer.
    FPictureCache = std::make_unique<TqorPictureCache>();
    SetScale(1);
    ScrollBoxPanel->SetAlign(alClient);
    CodePanel->SetAlign(alClient);
    QStringList languages;
    vukGetLanguageList(languages);
    LangCB->Items()->Clear();
    for (const QString& language : languages)
        LangCB->Items()->Add(language);
    qorAddCodeRes();
    FUndoBuffer = std::make_unique<TqorUndoBuffer>();
    FUndoBuffer->SetPictureCache(FPictureCache.get());
    FClipboard = std::make_unique<TqorClipboard>(this);
    FClipboard->SetPictureCache(FPictureCache.get());
    // Every 500 ms the timer runs TimerTimer through SafeCall.
    FTimer = std::make_unique<QTimer>();
    FTimer->setInterval(500);
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(),
                     [this] { SafeCall(this, [this] { TimerTimer(); }); });
    FTimer->start();
    FRecentFiles = std::make_unique<TStringList>();
    FSampleFormat = std::make_unique<TSampleFormat>();
    FPagePositions = std::make_unique<TStringList>();
    // 256 empty entries let page indexes 0 to 255 be read or stored without growing the list.
    for (int i = 0; i < 256; ++i)
        FPagePositions->Add(QString());
    // A preview designer keeps the current options component and makes its own with fixed
    // restrictions. Done frees it and reinstates the kept one.
    if (IsPreviewDesigner) {
        FOldDesignerComp = qorDesignerComp();
        FPreviewDesignerComp = Construct<TqorDesigner>(nullptr);
        TqorDesignerRestrictions restrictions{
            drDontDeletePage,    drDontCreatePage,    drDontCreateReport,       drDontLoadReport,
            drDontPreviewReport, drDontEditVariables, drDontChangeReportOptions};
        // The restrictions of the kept component are added to the fixed set, never removed from
        // it.
        if (FOldDesignerComp) restrictions = restrictions + FOldDesignerComp->Restrictions();
        FPreviewDesignerComp->SetRestrictions(restrictions);
        ObjectBandB->SetEnabled(false);
    }
    if (Report) Report->SelectPrinter();
    FillFontNames();
    EnableCommands();
}

void TqorDesignerForm::Done() {
    // FDone makes a second call a no-op, so Done may run before BeforeDestruction without doubling
    // the cleanup.
    if (FDone) return;
    FDone = true;
    if (FTimer) FTimer->stop();
    DetachDialogForm();
    TqorDesignerDocks::DockDataTree(*this);
    if (IsPreviewDesigner && FPreviewDesignerComp) {
        FreeAndNil(FPreviewDesignerComp);
        SetQorDesignerComp(FOldDesignerComp);
    }
    // The clipboard and undo buffer hold the picture cache's pointer, so they are released before
    // the cache.
    FClipboard.reset();
    FUndoBuffer.reset();
    FPictureCache.reset();
    FTimer.reset();
}

bool TqorDesignerForm::CheckOp(TqorDesignerRestriction op) const {
    const TqorDesigner* options = qorDesignerComp();
    // With no options component, every operation is allowed.
    return !options || !options->Restrictions().Contains(op);
}

int TqorDesignerForm::GetPageIndex() const {
    // Gives -1 on the code page (no current page) and without a report. indexOf also gives -1 when
    // the page is not among the report's objects.
    if (!Page() || !Report) return -1;
    return Report->Objects().indexOf(Page());
}

QString TqorDesignerForm::GetReportName() const {
    // With extension "qo3" an unsaved template reads "Untitled.qo3". A file "/x/y/r.qo3" gives
    // "r.qo3".
    if (!Report || Report->FileName.isEmpty()) return QStringLiteral("Untitled.") + FTemplateExt;
    return QFileInfo(Report->FileName).fileName();
}

void TqorDesignerForm::UpdateCaption() {
    SetCaption(QStringLiteral("Qorbis - ") + GetReportName());
}

TModalResult TqorDesignerForm::AskSave() {
    // A preview designer asks a fixed question. Otherwise the template's name is added, e.g.
    // "<dsSaveChangesTo> r.qo3?".
    const QString text = IsPreviewDesigner ? qorResources()->Get(QStringLiteral("dsSavePreviewChanges"))
                                           : qorResources()->Get(QStringLiteral("dsSaveChangesTo")) + u' ' +
                                                 GetReportName() + u'?';
    return qorConfirmMsg(text, mbYesNoCancel);
}

void TqorDesignerForm::CommitPendingEdits() {
    // The inspector's pending value is committed before the in-place text, so both reach the
    // objects before a save or page switch.
    TqorDesignerDocks::CommitInspector(*this);
    if (FWorkspace) FWorkspace->Logic().FinishInplaceEdit();
}

void TqorDesignerForm::CommitCode() {
    // Only raises the modified flag; an unmodified editor leaves it as it is.
    if (FCodeWindow->Modified()) SetModified(true);
}

TFmxObject* TqorDesignerForm::FindControl(const QString& name) const {
    // A linear search over the components the window owns. It returns the first TFmxObject whose
    // name matches exactly.
    for (TComponent* c : ComponentList())
        if (auto* object = ObjectAs<TFmxObject>(c); object && object->Name() == name) return object;
    return nullptr;
}

QString TqorDesignerForm::InsertExpression(const QString& expr) {
    return TqorDesignerDocks::InsertExpression(*this, expr);
}

void TqorDesignerForm::UpdateDataTree() {
    TqorDesignerDocks::UpdateDataTree(*this);
}

void TqorDesignerForm::UpdatePage() {
    if (FWorkspace) FWorkspace->Repaint();
}

TStrings* TqorDesignerForm::GetCode() {
    // Script text is read straight from the editor's lines, so it includes edits that have not yet
    // been committed.
    return FCodeWindow->Lines();
}
