// TqorPreviewForm: the parts of the window, its tool bar, menus and handlers.
#include "engine/qorPreview_form.h"

#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/MessagePump.h"
#include "report/qorClass_band.h"
#include "report/qorClass_report.h"
#include "report/qorDsgnIntf.h"

#include <QCursor>

namespace {

// Side length of every square tool button; the separators and the Close button take it as their
// height too.
constexpr float ButtonSize = 25;
// ArrangeToolBar centres each control vertically in this height, so a 25-high button gets a top of
// (32 - 25) / 2 = 3.5 and a 22-high box gets 5.
constexpr float BarHeight = 32;

// Keeps the control's current position and changes only its size; the final positions come later
// from ArrangeToolBar.
void SetSize(TControl* control, float width, float height) {
    control->SetBounds(control->Position()->X(), control->Position()->Y(), width, height);
}

} // namespace

void TqorPreviewForm::DeclareClass(TDeclare& c) {
    c.Name("TqorPreviewForm");
}

// The tool bar (aligned top) and the status bar (aligned bottom) are parented before the preview
// control, which is aligned to the client area and takes the space left between them.
TqorPreviewForm::TqorPreviewForm(TComponent* owner) : TPublished(owner) {
    SetFitsTexts(true);
    // Resource 100 is also the caption OpenBClick falls back to when a loaded report has no name.
    SetCaption(qorGet(100));
    SetBounds(0, 0, 800, 600);
    SetPosition(poScreenCenter);
    BuildToolBar();
    BuildStatusBar();
    BuildMenus();

    FPreview = Construct<TqorPreview>(this);
    FPreview->SetParent(this);
    FPreview->SetAlign(alClient);
    FPreview->OnPageChanged = TqorPageChangedEvent(this, &TqorPreviewForm::OnPageChanged);
    FPreview->OnDblClick = TNotifyEvent(this, &TqorPreviewForm::OnPreviewDblClick);
    // Only a right-button release opens the context menu. The point goes from workspace-local to
    // form-absolute to screen coordinates, and PopupAt shows the menu only while its item count
    // still equals the one Init recorded.
    FPreview->Workspace()->OnMouseUp =
        TMouseEvent([this](TObject*, TMouseButton button, TShiftState, float x, float y) {
            if (button != mbRight) return;
            const TPointF at = FPreview->Workspace()->LocalToAbsolute({x, y});
            PopupAt(RightMenu, FPopUpMItemsCount, ClientToScreen(at));
        });
    Preview = FPreview;

    // PageE reuses this handler, so Return typed in the page box reaches PageEClick through it.
    OnKeyDown = TKeyEvent(this, &TqorPreviewForm::FormKeyDown);
    OnMouseWheel = TMouseWheelEvent(this, &TqorPreviewForm::FormMouseWheel);
    OnCloseQuery = TCloseQueryEvent(this, &TqorPreviewForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TqorPreviewForm::FormClose);
    // Gives the preview the focus, so keys and the wheel go to it first.
    FPreview->SetFocus();
}

TqorPreviewForm::~TqorPreviewForm() = default;

void TqorPreviewForm::BuildToolBar() {
    ToolBar = Construct<TToolBar>(this);
    ToolBar->SetParent(this);
    ToolBar->SetAlign(alTop);
    ToolBar->SetHeight(BarHeight);

    // A hint key of 0 means no hint. A null handler leaves OnClick unset, so the caller can assign
    // a lambda through `on` instead.
    auto button = [this](int hintKey, const char* iconName, void (TqorPreviewForm::*handler)(TObject*)) {
        auto* b = Construct<TToolButton>(this);
        b->SetParent(ToolBar);
        SetSize(b, ButtonSize, ButtonSize);
        if (hintKey) {
            b->SetHint(qorGet(hintKey));
            b->SetShowHint(true);
        }
        b->SetIconName(QString::fromLatin1(iconName));
        if (handler) b->OnClick = TNotifyEvent(this, handler);
        return b;
    };
    auto separator = [this] {
        auto* line = Construct<TPanel>(this);
        line->SetParent(ToolBar);
        SetSize(line, 2, ButtonSize);
        return line;
    };
    // Wraps a parameterless action as a click handler that ignores the sender.
    auto on = [this](auto action) { return [this, action](TObject*) { action(); }; };

    // Controls are parented in the order they appear on the bar. ArrangeToolBar lays them out in
    // child-list order, so moving a line here moves the button.
    PrintB = button(102, "document-print", nullptr);
    PrintB->OnClick = on([this] { FPreview->Print(); });
    OpenB = button(104, "document-open", &TqorPreviewForm::OpenBClick);
    SaveB = button(106, "document-save", nullptr);
    SaveB->OnClick = on([this] { FPreview->SaveToFile(); });
    ExportB = button(108, "document-export", &TqorPreviewForm::ExportBClick);
    PdfB = button(151, "application-pdf", &TqorPreviewForm::PdfBClick);
    EmailB = button(152, "mail-send", &TqorPreviewForm::EmailBClick);
    // FindB gets no click handler in this file.
    FindB = button(110, "edit-find", nullptr);
    Line1 = separator();
    ZoomCB = Construct<TComboTrackBar>(this);
    ZoomCB->SetParent(ToolBar);
    SetSize(ZoomCB, 80, 22);
    // The track bar works in percent, from 25 to 500 in steps of 25. ZoomCBChange divides the
    // value by 100, so 150 becomes a zoom of 1.5.
    ZoomCB->SetMin(25);
    ZoomCB->SetMax(500);
    ZoomCB->SetFrequency(25);
    ZoomCB->SetValue(100);
    ZoomCB->OnChange = TNotifyEvent(this, &TqorPreviewForm::ZoomCBChange);
    PageWidthB = button(0, "zoom-fit-width", nullptr);
    PageWidthB->OnClick = on([this] { FPreview->SetZoomMode(zmPageWidth); });
    WholePageB = button(0, "zoom-fit-page", nullptr);
    WholePageB->OnClick = on([this] { FPreview->SetZoomMode(zmWholePage); });
    FullScreenBtn = button(150, "view-fullscreen", nullptr);
    FullScreenBtn->OnClick = on([this] { SwitchToFullScreen(); });
    Line2 = separator();
    OutlineB = button(129, "view-list-tree", &TqorPreviewForm::OutlineBClick);
    ThumbB = button(131, "view-list-icons", &TqorPreviewForm::ThumbBClick);
    PageSettingsB = button(121, "document-properties", nullptr);
    PageSettingsB->OnClick = on([this] { FPreview->PageSetupDlg(); });
    DesignerB = button(133, "document-edit", nullptr);
    DesignerB->OnClick = on([this] { FPreview->Edit(); });
    Line3 = separator();
    FirstB = button(135, "go-first", nullptr);
    FirstB->OnClick = on([this] { FPreview->First(); });
    PriorB = button(137, "go-previous", nullptr);
    PriorB->OnClick = on([this] { FPreview->Prior(); });
    // Page-number box; its key handler is FormKeyDown, where Return jumps to the typed page.
    PageE = Construct<TEdit>(this);
    PageE->SetParent(ToolBar);
    SetSize(PageE, 49, 22);
    PageE->OnKeyDown = TKeyEvent(this, &TqorPreviewForm::FormKeyDown);
    NextB = button(139, "go-next", nullptr);
    NextB->OnClick = on([this] { FPreview->Next(); });
    LastB = button(141, "go-last", nullptr);
    LastB->OnClick = on([this] { FPreview->Last(); });
    // A text button rather than an icon. While the report is built, the host's SetCancelCaption
    // replaces its text.
    CancelB = Construct<TSpeedButton>(this);
    CancelB->SetParent(ToolBar);
    SetSize(CancelB, 68, ButtonSize);
    CancelB->SetText(qorResources()->Get(QStringLiteral("clClose")));
    CancelB->OnClick = TNotifyEvent(this, &TqorPreviewForm::CancelBClick);
    // Any resize of the bar places the controls again.
    ToolBar->OnResize = on([this] { ArrangeToolBar(); });
}

void TqorPreviewForm::ArrangeToolBar() {
    // Visible controls side by side, each centred in the bar's height.
    float x = 4;
    // Hidden controls are skipped without advancing x, so a button Init hides leaves no gap.
    for (TFmxObject* child : ToolBar->ChildList()) {
        auto* control = ObjectAs<TControl>(child);
        if (!control || !control->Visible()) continue;
        control->SetBounds(x, (BarHeight - control->Height()) / 2, control->Width(), control->Height());
        // Separators (the only panels) are followed by 6 units and other controls by 2. From x =
        // 4, a 25-wide button puts the next control at 31, and a 2-wide separator then adds 8.
        x += control->Width() + (ObjectAs<TPanel>(control) ? 6 : 2);
    }
}

void TqorPreviewForm::BuildStatusBar() {
    StatusBar = Construct<TStatusBar>(this);
    StatusBar->SetParent(this);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetHeight(22);
    float x = 4;
    // Three fixed labels from x = 4. Panel0 (160 wide, the page text) is at 4, Panel1 (220,
    // progress and messages) at 168, and Panel2 (400, hints) at 392.
    for (auto [panel, width] : {std::pair{&Panel0, 160.0f}, {&Panel1, 220.0f}, {&Panel2, 400.0f}}) {
        *panel = Construct<TLabel>(this);
        (*panel)->SetParent(StatusBar);
        (*panel)->SetWordWrap(false);
        (*panel)->SetBounds(x, 2, width, 18);
        x += width + 4;
    }
}

void TqorPreviewForm::BuildMenus() {
    // An item with a null action gets no click handler. An item whose text is "-" serves as the
    // separator N1.
    auto item = [this](TFmxObject* menu, const QString& text, std::function<void()> action) {
        auto* mi = Construct<TMenuItem>(this);
        mi->SetText(text);
        if (action) mi->OnClick = TNotifyEvent([action](TObject*) { action(); });
        menu->AddObject(mi);
        return mi;
    };
    RightMenu = Construct<TPopupMenu>(this);
    RightMenu->SetParent(this);
    // CollapseMI, ExpandMI and N1 stay hidden by UpdateControls unless the report has a drill-down
    // group header.
    CollapseMI = item(RightMenu, qorGet(601), [this] { CollapseAllClick(this); });
    ExpandMI = item(RightMenu, qorGet(600), [this] { ExpandAllClick(this); });
    N1 = item(RightMenu, QStringLiteral("-"), nullptr);
    OpenMI = item(RightMenu, qorGet(104), [this] { OpenBClick(this); });
    SaveMI = item(RightMenu, qorGet(106), [this] { FPreview->SaveToFile(); });
    PrintMI = item(RightMenu, qorGet(102), [this] { FPreview->Print(); });
    // ExportMI has no action of its own; Init fills it with one child per export filter.
    ExportMI = item(RightMenu, qorGet(108), nullptr);
    ExportPDFMI = item(RightMenu, qorGet(151), [this] { PdfBClick(this); });
    ExportMailMI = item(RightMenu, qorGet(152), [this] { EmailBClick(this); });
    FindMI = item(RightMenu, qorGet(110), nullptr);
    FullScrMI = item(RightMenu, qorGet(150), [this] { SwitchToFullScreen(); });
    // Steps the zoom by 0.25, so 1.0 becomes 1.25, which UpdateZoom shows as "125%".
    ZoomInMI = item(RightMenu, qorGet(125), [this] { FPreview->SetZoom(FPreview->Zoom() + 0.25L); });
    ZoomOutMI = item(RightMenu, qorGet(127), [this] { FPreview->SetZoom(FPreview->Zoom() - 0.25L); });

    // ExportPopup is filled by Init. HiddenMenu is never popped up in this file; it only holds the
    // template item.
    ExportPopup = Construct<TPopupMenu>(this);
    ExportPopup->SetParent(this);
    HiddenMenu = Construct<TPopupMenu>(this);
    HiddenMenu->SetParent(this);
    Showtemplate1 = item(HiddenMenu, QStringLiteral("Show template"), [this] { FPreview->EditTemplate(); });
}

// ---- Init and state

void TqorPreviewForm::Init() {
    FPreview->Init();
    TqorReport* report = Report();
    const TqorPreviewOptions* options = report ? report->PreviewOptions() : nullptr;
    // Without a report or its options the default buttons apply, and zoom, window state, edit
    // permission and RTL are left as they are.
    TqorPreviewButtons buttons = options ? options->Buttons : TqorPreviewOptions::DefaultButtons();
    if (options) {
        if (options->Maximized) SetWindowState(wsMaximized);
        FPreview->SetZoom(options->Zoom);
        FPreview->SetZoomMode(options->ZoomMode);
        DesignerB->SetEnabled(options->AllowEdit);
        FPreview->Workspace()->RTLLanguage = options->RTLPreview;
    }

    PrintB->SetVisible(buttons.Contains(pbPrint));
    OpenB->SetVisible(buttons.Contains(pbLoad));
    SaveB->SetVisible(buttons.Contains(pbSave));
    ExportB->SetVisible(buttons.Contains(pbExport));
    FindB->SetVisible(buttons.Contains(pbFind));
    // The full-screen button needs pbZoom and must not be vetoed by pbNoFullScreen.
    FullScreenBtn->SetVisible(buttons.Contains(pbZoom) && !buttons.Contains(pbNoFullScreen));
    OutlineB->SetVisible(buttons.Contains(pbOutline));
    // The thumbnail button follows the same pbOutline flag as the outline button.
    ThumbB->SetVisible(buttons.Contains(pbOutline));
    PageSettingsB->SetVisible(buttons.Contains(pbPageSetup));
    DesignerB->SetVisible(buttons.Contains(pbEdit));
    for (TToolButton* b : {FirstB, PriorB, NextB, LastB})
        b->SetVisible(buttons.Contains(pbNavigator));
    CancelB->SetVisible(!buttons.Contains(pbNoClose));
    // The quick PDF and e-mail buttons start hidden; the filter loop shows them only when a
    // matching filter exists and pbExportQuick is set.
    PdfB->SetVisible(false);
    EmailB->SetVisible(false);

    // The export menus: every registered filter but the dot-matrix one, which prints.
    TqorExportFilterCollection* filters = qorExportFilters();
    const int count = filters->Count();
    // No export button when no filter is registered or when the only one is the dot-matrix filter.
    if (count == 0 || (count == 1 && filters->Items(0)->Filter == qorDotMatrixExportFilter))
        ExportB->SetVisible(false);
    // Clearing both menus and both quick filters first lets Init run again without duplicate items
    // or stale filters.
    ExportMI->DeleteChildren();
    ExportPopup->DeleteChildren();
    FPDFExport = FEmailExport = nullptr;
    for (int i = 0; i < count; ++i) {
        TqorCustomExportFilter* filter = filters->Items(i)->Filter;
        if (!filter || filter == qorDotMatrixExportFilter) continue;
        // Each kept filter adds one item to ExportMI and one to ExportPopup. The tag is the
        // filter's index in the collection, not in the menu, so skipped filters leave gaps in the
        // tags and ExportMIClick can look the filter up directly.
        for (TFmxObject* menu : {static_cast<TFmxObject*>(ExportMI), static_cast<TFmxObject*>(ExportPopup)}) {
            auto* mi = Construct<TMenuItem>(this);
            mi->SetText(filter->GetDescription() + QStringLiteral("..."));
            mi->SetTag(i);
            mi->OnClick = TNotifyEvent(this, &TqorPreviewForm::ExportMIClick);
            menu->AddObject(mi);
        }
        // Filters are recognised by class name; if two match, the later one in the collection is
        // kept.
        if (filter->ClassName() == u"TqorPDFExport") {
            FPDFExport = filter;
            if (buttons.Contains(pbExportQuick)) PdfB->SetVisible(true);
        }
        // Under pbNoEmail no e-mail filter is recorded, so EmailBClick and the mail menu item do
        // nothing.
        if (!buttons.Contains(pbNoEmail) && filter->ClassName() == u"TqorMailExport") {
            FEmailExport = filter;
            if (buttons.Contains(pbExportQuick)) EmailB->SetVisible(true);
        }
    }
    if (buttons.Contains(pbNoEmail)) EmailB->SetVisible(false);

    // Recorded only after all items are added; PopupAt refuses to show a menu whose count has
    // since changed.
    FPopUpMItemsCount = RightMenu->ItemsCount();
    FPopUpExporttemsCount = ExportPopup->ItemsCount();
    if (report && !report->ReportOptions()->Name.isEmpty()) SetCaption(report->ReportOptions()->Name);
    // Visibilities changed above, so the bar is laid out again before the enabled states are set.
    ArrangeToolBar();
    UpdateControls();
}

// A hint goes to Panel2, but an empty hint over an empty panel is not written. Any other text goes
// to Panel1. ProcessMessages then lets the label repaint, and lets other pending events run,
// before returning.
void TqorPreviewForm::SetMessageText(const QString& value, bool isHint) {
    if (isHint) {
        if (!(value.isEmpty() && Panel2->Text().isEmpty())) Panel2->SetText(value);
    } else {
        Panel1->SetText(value);
    }
    ProcessMessages();
}

void TqorPreviewForm::UpdateZoom() {
    // A zoom of 1.25 shows as "125%".
    ZoomCB->SetText(QString::number(RoundToInt(FPreview->Zoom() * 100)) + u'%');
}

void TqorPreviewForm::UpdateControls() {
    const bool idle = !Building();
    // Buttons work only when no build is running and at least one page exists; SetDown(false) also
    // releases any button left pressed.
    const bool pages = idle && FPreview->PageCount() > 0;
    for (TToolButton* b : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB}) {
        b->SetEnabled(pages);
        b->SetDown(false);
    }
    TqorReport* report = Report();
    // Requires a report whose preview options allow editing, and recomputes what Init set from the
    // same flag.
    DesignerB->SetEnabled(idle && report && report->PreviewOptions()->AllowEdit);
    const bool drillDown = idle && HasDrillDownGroups();
    for (TMenuItem* mi : {ExpandMI, CollapseMI, N1})
        mi->SetVisible(drillDown);
}

// Scans every object of the report for a group header with DrillDown set; without a report the
// answer is false.
bool TqorPreviewForm::HasDrillDownGroups() const {
    TqorReport* report = Report();
    if (!report) return false;
    for (TqorComponent* c : report->AllObjects())
        if (auto* header = ObjectAs<TqorGroupHeader>(c); header && header->DrillDown) return true;
    return false;
}

void TqorPreviewForm::SwitchToFullScreen() {
    // Entering full screen hides both bars and remembers the window state before maximizing.
    // Leaving restores that state and shows the bars again.
    if (!FFullScreen) {
        StatusBar->SetVisible(false);
        ToolBar->SetVisible(false);
        FOldState = WindowState();
        SetWindowState(wsMaximized);
        FFullScreen = true;
    } else {
        SetWindowState(FOldState);
        StatusBar->SetVisible(true);
        ToolBar->SetVisible(true);
        FFullScreen = false;
    }
}

// ---- handlers

void TqorPreviewForm::ZoomCBChange(TObject*) {
    // Focus goes back to the preview, so keys and the wheel do not stay in the zoom box.
    FPreview->SetFocus();
    FPreview->SetZoom(ZoomCB->Value() / 100.0L);
}

void TqorPreviewForm::PageEClick(TObject*) {
    // A page number that is not a number is ignored, as typing one halfway is.
    int32_t page = 0;
    if (TryStrToInt(PageE->Text().trimmed(), page)) FPreview->SetPageNo(page);
    FPreview->SetFocus();
}

void TqorPreviewForm::OnPageChanged(TqorPreview*, int pageNo) {
    TqorReport* report = Report();
    TqorCustomEngine* engine = report ? report->Engine() : nullptr;
    // During the first pass of a build, Panel0 shows the first-pass text and the pages made so
    // far. Otherwise it formats clPageOf with the page number and count, for example pageNo 3 of
    // 10 pages.
    if (Building() && engine && !engine->FinalPass)
        Panel0->SetText(qorResources()->Get(QStringLiteral("clFirstPass")) + u' ' +
                        QString::number(FPreview->PageCount()));
    else
        Panel0->SetText(
            Format(qorResources()->Get(QStringLiteral("clPageOf")), {pageNo, FPreview->PageCount()}));
    PageE->SetText(QString::number(pageNo));
}

void TqorPreviewForm::FormKeyDown(TObject*, uint16_t& key, QChar&, TShiftState) {
    switch (key) {
    case vk::Escape:
        CancelBClick(this);
        break;
    // F11, taken as ten key codes after F1.
    case vk::F1 + 10: // F11
        SwitchToFullScreen();
        break;
    case vk::F1:
        qorResources()->Help(this);
        break;
    // Return acts only when the page box has the focus.
    case vk::Return:
        if (ActiveControl() == PageE) PageEClick(this);
        break;
    default:
        break;
    }
}

void TqorPreviewForm::FormMouseWheel(TObject*, TShiftState shift, int wheelDelta, bool& handled) {
    // Ctrl is passed on so the preview can treat Ctrl+wheel differently; handled stops further
    // processing of the event.
    FPreview->MouseWheelScroll(wheelDelta, false, shift.Contains(ssCtrl));
    handled = true;
}

void TqorPreviewForm::PopupAt(TPopupMenu* menu, int expectedCount, TPointF screen) {
    // The menu is shown only when its current item count equals expectedCount; otherwise the call
    // does nothing.
    if (menu->ItemsCount() == expectedCount) menu->Popup(screen.X, screen.Y);
}

void TqorPreviewForm::ExportBClick(TObject*) {
    // Drops the export menu from the export button's top-left corner.
    PopupAt(ExportPopup, FPopUpExporttemsCount, ClientToScreen(ExportB->LocalToAbsolute({0, 0})));
}

void TqorPreviewForm::ExportMIClick(TObject* sender) {
    auto* mi = ObjectAs<TMenuItem>(sender);
    TqorExportFilterCollection* filters = qorExportFilters();
    // The tag is checked against the current filter count, since filters may be registered or
    // removed after Init.
    if (!mi || mi->Tag() < 0 || mi->Tag() >= filters->Count()) return;
    FPreview->Export(filters->Items(mi->Tag())->Filter);
}

void TqorPreviewForm::PdfBClick(TObject*) {
    // FPDFExport is null when Init found no PDF filter, and then the click does nothing.
    if (FPDFExport) FPreview->Export(FPDFExport);
}

void TqorPreviewForm::EmailBClick(TObject*) {
    if (FEmailExport) FPreview->Export(FEmailExport);
}

void TqorPreviewForm::OutlineBClick(TObject*) {
    FPreview->SetOutlineVisible(!FPreview->OutlineVisible());
}

void TqorPreviewForm::ThumbBClick(TObject*) {
    FPreview->SetThumbnailVisible(!FPreview->ThumbnailVisible());
}

void TqorPreviewForm::CancelBClick(TObject*) {
    // While building, the button cancels the build; FormCloseQuery keeps the window open until the
    // build has stopped.
    if (Building())
        FPreview->Cancel();
    else
        Close();
}

void TqorPreviewForm::OpenBClick(TObject*) {
    FPreview->LoadFromFile();
    TqorReport* report = Report();
    const QString name = report ? report->ReportOptions()->Name : QString();
    // A loaded report without a name brings back the default caption.
    SetCaption(name.isEmpty() ? qorGet(100) : name);
}

void TqorPreviewForm::OnPreviewDblClick(TObject*) {
    // A double click only leaves full screen, since that mode hides the tool bar with its buttons.
    if (FFullScreen) SwitchToFullScreen();
}

void TqorPreviewForm::FormCloseQuery(TObject*, bool& canClose) {
    canClose = !Building();
}

void TqorPreviewForm::FormClose(TObject*, TCloseAction& action) {
    // The report hears OnClosePreview after the close action is chosen.
    if (FreeOnClose) action = caFree;
    if (TqorReport* report = Report()) report->OnClosePreview(this);
}

void TqorPreviewForm::SetDrillDown(bool expand) {
    TqorReport* report = Report();
    if (!report) return;
    // Flags are set on every drill-down header and the saved drill state is cleared, so no
    // per-group state remains before RefreshReport builds the pages again.
    FPreview->Lock();
    for (TqorComponent* c : report->AllObjects())
        if (auto* header = ObjectAs<TqorGroupHeader>(c); header && header->DrillDown)
            header->ExpandDrillDown = expand;
    report->DrillState()->Clear();
    FPreview->RefreshReport();
}

void TqorPreviewForm::CollapseAllClick(TObject*) {
    SetDrillDown(false);
    // After collapsing, the view returns to the top of the first page.
    FPreview->SetPosition(0, 0);
}

void TqorPreviewForm::ExpandAllClick(TObject*) {
    SetDrillDown(true);
}

void TqorPreviewForm::NewPageBClick(TObject*) {
    FPreview->AddPage();
}

void TqorPreviewForm::DelPageBClick(TObject*) {
    FPreview->DeletePage();
}
