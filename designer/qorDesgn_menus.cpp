// TqorDesignerForm: the menus and tool bars, and the commands bound to them.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_docks.h"
#include "designer/qorDesgn_icons.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"

namespace {

// This local alias of the shared button size is used by both tool bar builders.
constexpr float ButtonSize = qorDesignerButtonSize;

} // namespace

void TqorDesignerForm::CreateMenus() {
    // Each menu item is owned by the form. A null name makes a separator: the item gets no name
    // and the text "-". The handler is optional.
    auto item = [this](TFmxObject* parent, const char* name,
                       void (TqorDesignerForm::*handler)(TObject*) = nullptr) {
        auto* mi = Construct<TMenuItem>(this);
        if (name) mi->SetName(QString::fromLatin1(name));
        mi->SetText(QString::fromLatin1(name ? name : "-"));
        parent->AddObject(mi);
        if (handler) mi->OnClick = TNotifyEvent(this, handler);
        return mi;
    };
    auto separator = [&](TFmxObject* parent) { return item(parent, nullptr); };
    // Binds a lambda as the click action, replacing any handler the item already had.
    auto on = [this](TMenuItem* mi, std::function<void()> action) {
        mi->OnClick = TNotifyEvent([action](TObject*) { action(); });
    };

    FileMenu = MainMenu->AddMenu(QStringLiteral("File"));
    FileMenu->SetName(QStringLiteral("FileMenu"));
    NewMI = item(FileMenu, "NewMI", &TqorDesignerForm::NewItemCmdExecute);
    NewReportMI = item(FileMenu, "NewReportMI", &TqorDesignerForm::NewReportCmdExecute);
    // Items created here without a handler get no click action from this method.
    NewPageMI = item(FileMenu, "NewPageMI");
    item(FileMenu, "NewDialogMI");
    separator(FileMenu);
    OpenMI = item(FileMenu, "OpenMI", &TqorDesignerForm::OpenCmdExecute);
    SaveMI = item(FileMenu, "SaveMI", &TqorDesignerForm::SaveCmdExecute);
    SaveAsMI = item(FileMenu, "SaveAsMI", &TqorDesignerForm::SaveAsCmdExecute);
    separator(FileMenu);
    PreviewMI = item(FileMenu, "PreviewMI", &TqorDesignerForm::PreviewCmdExecute);
    RecentSeparatorMI = separator(FileMenu);
    ExitMI = item(FileMenu, "ExitMI", &TqorDesignerForm::ExitCmdExecute);
    MainMenu->SetShortCut(NewReportMI, QStringLiteral("Ctrl+N"));
    MainMenu->SetShortCut(OpenMI, QStringLiteral("Ctrl+O"));
    MainMenu->SetShortCut(SaveMI, QStringLiteral("Ctrl+S"));
    MainMenu->SetShortCut(PreviewMI, QStringLiteral("Ctrl+P"));

    EditMenu = MainMenu->AddMenu(QStringLiteral("Edit"));
    EditMenu->SetName(QStringLiteral("EditMenu"));
    // These Edit items are not kept in members. CreateToolBars finds CutMI, CopyMI, PasteMI,
    // UndoMI and RedoMI by name, so those names must stay unchanged.
    for (const char* name :
         {"UndoMI", "RedoMI", "-", "CutMI", "CopyMI", "PasteMI", "DeleteMI", "-", "DeletePageMI",
          "SelectAllMI", "-", "GroupMI", "UngroupMI", "EditMI", "BringtoFrontMI", "SendtoBackMI"})
        item(EditMenu, *name == '-' ? nullptr : name);
    separator(EditMenu);
    FindMI = item(EditMenu, "FindMI", &TqorDesignerForm::FindCmdExecute);
    FindNextMI = item(EditMenu, "FindNextMI", &TqorDesignerForm::FindNextCmdExecute);
    // Find Next starts disabled.
    FindNextMI->SetEnabled(false);
    ReplaceMI = item(EditMenu, "ReplaceMI", &TqorDesignerForm::ReplaceCmdExecute);
    MainMenu->SetShortCut(FindMI, QStringLiteral("Ctrl+F"));
    MainMenu->SetShortCut(FindNextMI, QStringLiteral("F3"));
    MainMenu->SetShortCut(ReplaceMI, QStringLiteral("Ctrl+R"));

    ReportMenu = MainMenu->AddMenu(QStringLiteral("Report"));
    ReportMenu->SetName(QStringLiteral("ReportMenu"));
    ReportDataMI = item(ReportMenu, "ReportDataMI");
    VariablesMI = item(ReportMenu, "VariablesMI");
    ReportStylesMI = item(ReportMenu, "ReportStylesMI");
    ReportSettingsMI = item(ReportMenu, "ReportSettingsMI");
    item(ReportMenu, "PageSettingsMI");

    ViewMenu = MainMenu->AddMenu(QStringLiteral("View"));
    ViewMenu->SetName(QStringLiteral("ViewMenu"));
    TMenuItem* toolbarsMI = item(ViewMenu, "ToolbarsMI");
    // The lambda captures the tool bar member's address and dereferences it at click time, so the
    // bar has to exist when the item is clicked. The check mark then follows the bar's new
    // visibility.
    auto toolbarItem = [&](const char* name, TToolBar** bar) {
        TMenuItem* mi = item(toolbarsMI, name);
        mi->SetIsChecked(true);
        on(mi, [mi, bar] {
            (*bar)->SetVisible(!(*bar)->Visible());
            mi->SetIsChecked((*bar)->Visible());
        });
    };
    toolbarItem("StandardMI", &StandardTB);
    toolbarItem("TextMI", &TextTB);
    toolbarItem("FrameMI", &FrameTB);
    toolbarItem("AlignmentMI", &AlignTB);
    auto toolWindowItem = [&](const char* name, const char* which) {
        TMenuItem* mi = item(ViewMenu, name);
        mi->SetIsChecked(true);
        const QString key = QString::fromLatin1(which);
        // After toggling, the check mark is read back from the docks rather than simply inverted.
        on(mi, [this, mi, key] {
            TqorDesignerDocks::ToggleToolWindow(*this, key);
            mi->SetIsChecked(TqorDesignerDocks::ToolWindowVisible(*this, key));
        });
        return mi;
    };
    InspectorMI = toolWindowItem("InspectorMI", "Inspector");
    DataTreeMI = toolWindowItem("DataTreeMI", "DataTree");
    ReportTreeMI = toolWindowItem("ReportTreeMI", "ReportTree");
    separator(ViewMenu);
    ShowRulersMI = item(ViewMenu, "ShowRulersMI");
    // Both toggles flip the form's current flag through its setter.
    on(ShowRulersMI, [this] { SetShowRulers(!FShowRulers); });
    ShowGuidesMI = item(ViewMenu, "ShowGuidesMI");
    on(ShowGuidesMI, [this] { SetShowGuides(!FShowGuides); });
    item(ViewMenu, "DeleteGuidesMI");
    separator(ViewMenu);
    item(ViewMenu, "OptionsMI");
    ConnectionsMI = item(ViewMenu, "ConnectionsMI");
    item(ViewMenu, "TabOrderMI");

    HelpMenu = MainMenu->AddMenu(QStringLiteral("Help"));
    HelpMenu->SetName(QStringLiteral("HelpMenu"));
    item(HelpMenu, "HelpContentsMI");
    item(HelpMenu, "AboutMI");

    PagePopup = Construct<TPopupMenu>(this);
    PagePopup->SetName(QStringLiteral("PagePopup"));
    // Popup item names carry a "1" suffix so they do not collide with the main menu items' names.
    for (const char* name : {"CutMI1", "CopyMI1", "PasteMI1", "DeleteMI1", "SelectAllMI1", "-", "EditMI1",
                             "BringtoFrontMI1", "SendtoBackMI1", "AddChildMI"})
        item(PagePopup, *name == '-' ? nullptr : name);

    TabPopup = Construct<TPopupMenu>(this);
    TabPopup->SetName(QStringLiteral("TabPopup"));
    item(TabPopup, "NewPageMI1");
    NewDialogMI1 = item(TabPopup, "NewDialogMI1");
    item(TabPopup, "DeletePageMI1");
    item(TabPopup, "PageSettingsMI1");

    BandsPopup = Construct<TPopupMenu>(this);
    BandsPopup->SetName(QStringLiteral("BandsPopup"));
    // The tag is stored on the item and also captured for InsertBand, so each item inserts its own
    // band.
    auto band = [&](TFmxObject* parent, const char* name, int tag) {
        TMenuItem* mi = item(parent, name);
        mi->SetTag(tag);
        on(mi, [this, tag] { InsertBand(tag); });
    };
    // The tags count up 0..17 in this list's order, which must match the BandClass table.
    int tag = 0;
    for (const char* name :
         {"ReportTitleMI", "ReportSummaryMI", "PageHeaderMI", "PageFooterMI", "HeaderMI", "FooterMI",
          "MasterDataMI", "DetailDataMI", "SubdetailDataMI", "Data4levelMI", "Data5levelMI", "Data6levelMI",
          "GroupHeaderMI", "GroupFooterMI", "ChildMI", "ColumnHeaderMI", "ColumnFooterMI", "OverlayMI"})
        band(BandsPopup, name, tag++);
    TMenuItem* verticalMI = item(BandsPopup, "VerticalbandsMI");
    // The vertical bands: header, footer, the three data levels, group header and footer, child.
    const std::pair<const char*, int> vertical[] = {
        {"HeaderMI1", 104},        {"FooterMI1", 105},      {"MasterDataMI1", 106},  {"DetailDataMI1", 107},
        {"SubdetailDataMI1", 108}, {"GroupHeaderMI1", 112}, {"GroupFooterMI1", 113}, {"ChildMI1", 114}};
    for (const auto& [name, vtag] : vertical)
        band(verticalMI, name, vtag);
}

void TqorDesignerForm::CreateToolBars() {
    auto bar = [this](const char* name) {
        auto* tb = Construct<TToolBar>(this);
        tb->SetName(QString::fromLatin1(name));
        tb->SetParent(TopToolBox);
        tb->SetAlign(alTop);
        tb->SetHeight(28);
        return tb;
    };
    StandardTB = bar("StandardTB");
    TextTB = bar("TextTB");
    // These three bars get no parent here and start hidden.
    FrameTB = Construct<TToolBar>(this);
    FrameTB->SetName(QStringLiteral("FrameTB"));
    AlignTB = Construct<TToolBar>(this);
    AlignTB->SetName(QStringLiteral("AlignTB"));
    ExtraToolsTB = Construct<TToolBar>(this);
    ExtraToolsTB->SetName(QStringLiteral("ExtraToolsTB"));
    for (TToolBar* hidden : {FrameTB, AlignTB, ExtraToolsTB})
        hidden->SetVisible(false);

    // x is shared by every button() call and is never reset. Each button advances it by 26 and
    // each gap() by 8, so ScaleCB lands just after the standard bar's last button.
    float x = 2;
    auto button = [this, &x](TToolBar* parent, const char* name, const QString& iconName,
                             void (TqorDesignerForm::*handler)(TObject*) = nullptr) {
        TToolButton* b = qorDesignerToolButton(this, parent, name, iconName, x, 1);
        if (handler) b->OnClick = TNotifyEvent(this, handler);
        x += ButtonSize + 1;
        return b;
    };
    auto gap = [&x] { x += 8; };
    NewB = button(StandardTB, "NewB", QStringLiteral("document-new"), &TqorDesignerForm::NewReportCmdExecute);
    OpenB = button(StandardTB, "OpenB", QStringLiteral("document-open"), &TqorDesignerForm::OpenCmdExecute);
    SaveB = button(StandardTB, "SaveB", QStringLiteral("document-save"), &TqorDesignerForm::SaveCmdExecute);
    PreviewB = button(StandardTB, "PreviewB", QStringLiteral("document-preview"),
                      &TqorDesignerForm::PreviewCmdExecute);
    gap();
    button(StandardTB, "NewPageB", qorDesignerArtwork("page-add"));
    button(StandardTB, "NewDialogB", QStringLiteral("window-new"));
    button(StandardTB, "DeletePageB", QStringLiteral("edit-delete"));
    button(StandardTB, "PageSettingsB", QStringLiteral("document-properties"));
    button(StandardTB, "VariablesB", QStringLiteral("code-variable"));
    gap();
    // The Cut/Copy/Paste/Undo/Redo buttons forward to the Edit menu items found by name, so
    // CreateMenus has to run before this method.
    auto click = [](TToolButton* b, TMenuItem* mi) {
        b->OnClick = TNotifyEvent([mi](TObject*) { mi->Click(); });
    };
    click(button(StandardTB, "CutB", QStringLiteral("edit-cut")),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("CutMI"))));
    click(button(StandardTB, "CopyB", QStringLiteral("edit-copy")),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("CopyMI"))));
    click(button(StandardTB, "PasteB", QStringLiteral("edit-paste")),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("PasteMI"))));
    gap();
    click(button(StandardTB, "UndoB", QStringLiteral("edit-undo")),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("UndoMI"))));
    click(button(StandardTB, "RedoB", QStringLiteral("edit-redo")),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("RedoMI"))));
    gap();
    button(StandardTB, "GroupB", QStringLiteral("object-group"));
    button(StandardTB, "UngroupB", QStringLiteral("object-ungroup"));
    gap();
    ShowGridB = button(StandardTB, "ShowGridB", QStringLiteral("view-grid"));
    ShowGridB->OnClick = TNotifyEvent([this](TObject*) { SetShowGrid(!FShowGrid); });
    AlignToGridB = button(StandardTB, "AlignToGridB", QStringLiteral("snap"));
    AlignToGridB->OnClick = TNotifyEvent([this](TObject*) { SetGridAlign(!FGridAlign); });
    button(StandardTB, "SetToGridB", QStringLiteral("snap-bounding-box-corners"));
    gap();
    ScaleCB = Construct<TComboEdit>(this);
    ScaleCB->SetName(QStringLiteral("ScaleCB"));
    ScaleCB->SetParent(StandardTB);
    // The scale box sits at the current x, right after the last standard button.
    ScaleCB->SetBounds(x, 2, 90, 22);
    ScaleCB->OnChange = TNotifyEvent([this](TObject*) { ScaleCBClick(); });
    CreateFormatToolBars();

    // The palette runs down the left: the tools, then the bands.
    float y = 2;
    // Palette buttons go through button() for their creation, then are moved into one column at x
    // = 1, with y stepping 26 per button.
    auto paletteButton = [&](const char* name, const QString& iconName) {
        TToolButton* b = button(ObjectsTB1, name, iconName);
        b->SetBounds(1, y, ButtonSize, ButtonSize);
        y += ButtonSize + 1;
        return b;
    };
    ObjectSelectB = paletteButton("ObjectSelectB", QStringLiteral("edit-select"));
    HandToolB = paletteButton("HandToolB", QStringLiteral("transform-browse"));
    ZoomToolB = paletteButton("ZoomToolB", QStringLiteral("zoom-in"));
    TextToolB = paletteButton("TextToolB", QStringLiteral("edit-select-text"));
    FormatToolB = paletteButton("FormatToolB", QStringLiteral("draw-brush"));
    // All five tool buttons share SelectToolBClick, which keeps exactly one of them down.
    for (TToolButton* tool : {ObjectSelectB, HandToolB, ZoomToolB, TextToolB, FormatToolB})
        tool->OnClick = TNotifyEvent(this, &TqorDesignerForm::SelectToolBClick);
    ObjectSelectB->SetDown(true);
    // A 6-pixel gap separates the tools from the band button.
    y += 6;
    ObjectBandB = paletteButton("ObjectBandB", QStringLiteral("view-split-top-bottom"));
    ObjectBandB->OnClick = TNotifyEvent(this, &TqorDesignerForm::ObjectBandBClick);
    // The object buttons and the command bindings come last, after all bars and buttons exist.
    CreateObjectsToolbar();
    BindCommands();
}

// With a sender, only that button stays down and its tool is chosen: a click on ZoomToolB selects
// dtZoom. With nullptr, every button is reset so only ObjectSelectB is down, and the tool becomes
// dtSelect.
void TqorDesignerForm::SelectToolBClick(TObject* sender) {
    const std::pair<TToolButton*, TqorDesignTool> tools[] = {{ObjectSelectB, dtSelect},
                                                             {HandToolB, dtHand},
                                                             {ZoomToolB, dtZoom},
                                                             {TextToolB, dtText},
                                                             {FormatToolB, dtFormat}};
    TqorDesignTool tool = dtSelect;
    for (const auto& [button, buttonTool] : tools) {
        if (sender) button->SetDown(button == sender);
        if (button->Down()) tool = buttonTool;
    }
    if (!sender) {
        for (const auto& [button, buttonTool] : tools)
            button->SetDown(buttonTool == dtSelect);
        tool = dtSelect;
    }
    FWorkspace->SetTool(tool);
    // A pending insertion is cancelled.
    FWorkspace->Logic().SetInsertion(nullptr, 0, 0, 0);
    // Every tool button is repainted so its new down state shows.
    for (const auto& [button, buttonTool] : tools)
        button->Repaint();
}

void TqorDesignerForm::CreateCodeToolBar() {
    CodeTB = Construct<TToolBar>(this);
    CodeTB->SetName(QStringLiteral("CodeTB"));
    CodeTB->SetParent(CodePanel);
    CodeTB->SetAlign(alTop);
    CodeTB->SetHeight(28);
    // This tool bar keeps its own x, starting at 2, independent of CreateToolBars.
    float x = 2;
    auto button = [this, &x](const char* name, const QString& iconName,
                             void (TqorDesignerForm::*handler)(TObject*)) {
        TToolButton* b = qorDesignerToolButton(this, CodeTB, name, iconName, x, 1);
        b->OnClick = TNotifyEvent(this, handler);
        x += ButtonSize + 1;
        return b;
    };
    OpenScriptB =
        button("OpenScriptB", QStringLiteral("document-import"), &TqorDesignerForm::OpenScriptBClick);
    SaveScriptB =
        button("SaveScriptB", QStringLiteral("document-export"), &TqorDesignerForm::SaveScriptBClick);
    x += 8;
    RunScriptB =
        button("RunScriptB", QStringLiteral("media-playback-start"), &TqorDesignerForm::RunScriptBClick);
    RunToCursorB =
        button("RunToCursorB", QStringLiteral("debug-run-cursor"), &TqorDesignerForm::RunToCursorBClick);
    // The step button uses the same handler as the run button.
    StepScriptB =
        button("StepScriptB", QStringLiteral("debug-step-into"), &TqorDesignerForm::RunScriptBClick);
    StopScriptB =
        button("StopScriptB", QStringLiteral("media-playback-stop"), &TqorDesignerForm::StopScriptBClick);
    EvaluateB =
        button("EvaluateB", QStringLiteral("insert-math-expression"), &TqorDesignerForm::EvaluateBClick);
    BreakPointB = button("BreakPointB", QStringLiteral("media-record"), &TqorDesignerForm::BreakPointBClick);
    x += 8;
    LangCB = Construct<TComboBox>(this);
    LangCB->SetName(QStringLiteral("LangCB"));
    LangCB->SetParent(CodeTB);
    LangCB->SetBounds(x, 2, 130, 22);
    LangCB->OnChange = TNotifyEvent(this, &TqorDesignerForm::LangCBClick);
}
