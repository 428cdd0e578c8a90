// TqorDesignerForm: the menus and tool bars, and the commands bound to them.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_clipboard.h"
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"

#include <QIcon>
#include <QPainter>
#include <QStandardPaths>

namespace {

constexpr float ButtonSize = 25;

// A theme icon when the installed theme has one; otherwise a glyph drawn here, so the window
// works with no icon theme at all.
QImage ButtonImage(const char* themeName, QChar fallback) {
    // A platform without a desktop (offscreen, a bare window manager) names no theme; the
    // installed Breeze theme then serves, from the system's icon folders.
    static const bool themeChosen = [] {
        if (!QIcon::themeName().isEmpty() && QIcon::themeName() != u"hicolor") return true;
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir)) paths.append(dir);
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    (void)themeChosen;
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!icon.isNull()) {
        QImage image = icon.pixmap(16, 16).toImage();
        if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(fallback));
    return image;
}

} // namespace

void TqorDesignerForm::CreateMenus() {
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
    auto on = [this](TMenuItem* mi, std::function<void()> action) {
        mi->OnClick = TNotifyEvent([action](TObject*) { action(); });
    };

    FileMenu = MainMenu->AddMenu(QStringLiteral("File"));
    FileMenu->SetName(QStringLiteral("FileMenu"));
    NewMI = item(FileMenu, "NewMI", &TqorDesignerForm::NewItemCmdExecute);
    NewReportMI = item(FileMenu, "NewReportMI", &TqorDesignerForm::NewReportCmdExecute);
    NewPageMI = item(FileMenu, "NewPageMI");
    TMenuItem* newDialogMI = item(FileMenu, "NewDialogMI");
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
    TMenuItem* undoMI = item(EditMenu, "UndoMI");
    on(undoMI, [this] {
        if (FUndoBuffer->UndoCount() < 2) return;
        Lock();
        FUndoBuffer->AddRedo(Report);
        FUndoBuffer->GetUndo(Report);
        ReloadPages(GetPageIndex() < 0 ? -2 : GetPageIndex());
        inherited::SetModified(true);
    });
    TMenuItem* redoMI = item(EditMenu, "RedoMI");
    on(redoMI, [this] {
        if (FUndoBuffer->RedoCount() == 0) return;
        Lock();
        FUndoBuffer->GetRedo(Report);
        FUndoBuffer->AddUndo(Report);
        ReloadPages(GetPageIndex() < 0 ? -2 : GetPageIndex());
        inherited::SetModified(true);
    });
    MainMenu->SetShortCut(undoMI, QStringLiteral("Ctrl+Z"));
    MainMenu->SetShortCut(redoMI, QStringLiteral("Ctrl+Y"));
    separator(EditMenu);
    TMenuItem* cutMI = item(EditMenu, "CutMI");
    TMenuItem* copyMI = item(EditMenu, "CopyMI");
    TMenuItem* pasteMI = item(EditMenu, "PasteMI");
    TMenuItem* deleteMI = item(EditMenu, "DeleteMI");
    auto copy = [this] {
        if (!Page())
            FCodeWindow->CopyToClipboard();
        else
            FClipboard->Copy();
    };
    auto paste = [this] {
        if (!Page()) {
            FCodeWindow->PasteFromClipboard();
            return;
        }
        if (!FClipboard->PasteAvailable()) return;
        FClipboard->Paste();
        FWorkspace->Logic().AdjustBands();
        OnModify(this);
        OnSelectionChanged(this);
    };
    auto remove = [this] {
        if (!Page()) return;
        FWorkspace->Logic().DeleteObjects();
        OnSelectionChanged(this);
    };
    on(copyMI, copy);
    on(cutMI, [this, copy, remove] {
        if (!Page()) {
            FCodeWindow->CutToClipboard();
            return;
        }
        copy();
        remove();
    });
    on(pasteMI, paste);
    on(deleteMI, remove);
    separator(EditMenu);
    item(EditMenu, "DeletePageMI");
    item(EditMenu, "SelectAllMI");
    separator(EditMenu);
    item(EditMenu, "GroupMI");
    item(EditMenu, "UngroupMI");
    item(EditMenu, "EditMI");
    item(EditMenu, "BringtoFrontMI");
    item(EditMenu, "SendtoBackMI");
    separator(EditMenu);
    FindMI = item(EditMenu, "FindMI", &TqorDesignerForm::FindCmdExecute);
    FindNextMI = item(EditMenu, "FindNextMI", &TqorDesignerForm::FindNextCmdExecute);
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
    on(item(PagePopup, "CutMI1"), [cutMI] { cutMI->Click(); });
    on(item(PagePopup, "CopyMI1"), copy);
    on(item(PagePopup, "PasteMI1"), paste);
    on(item(PagePopup, "DeleteMI1"), remove);
    item(PagePopup, "SelectAllMI1");
    separator(PagePopup);
    item(PagePopup, "EditMI1");
    item(PagePopup, "BringtoFrontMI1");
    item(PagePopup, "SendtoBackMI1");

    TabPopup = Construct<TPopupMenu>(this);
    TabPopup->SetName(QStringLiteral("TabPopup"));
    item(TabPopup, "NewPageMI1");
    NewDialogMI1 = item(TabPopup, "NewDialogMI1");
    item(TabPopup, "DeletePageMI1");
    item(TabPopup, "PageSettingsMI1");
    (void)newDialogMI;

    BandsPopup = Construct<TPopupMenu>(this);
    BandsPopup->SetName(QStringLiteral("BandsPopup"));
    auto band = [&](TFmxObject* parent, const char* name, int tag) {
        TMenuItem* mi = item(parent, name);
        mi->SetTag(tag);
        on(mi, [this, tag] { InsertBand(tag); });
    };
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
    FrameTB = Construct<TToolBar>(this);
    FrameTB->SetName(QStringLiteral("FrameTB"));
    AlignTB = Construct<TToolBar>(this);
    AlignTB->SetName(QStringLiteral("AlignTB"));
    ExtraToolsTB = Construct<TToolBar>(this);
    ExtraToolsTB->SetName(QStringLiteral("ExtraToolsTB"));
    for (TToolBar* hidden : {FrameTB, AlignTB, ExtraToolsTB})
        hidden->SetVisible(false);

    float x = 2;
    auto button = [this, &x](TToolBar* parent, const char* name, const char* themeName, QChar fallback,
                             void (TqorDesignerForm::*handler)(TObject*) = nullptr) {
        auto* b = Construct<TToolButton>(this);
        b->SetName(QString::fromLatin1(name));
        b->SetParent(parent);
        b->SetBounds(x, 1, ButtonSize, ButtonSize);
        b->SetShowHint(true);
        b->Bitmap()->SetImage(ButtonImage(themeName, fallback));
        if (handler) b->OnClick = TNotifyEvent(this, handler);
        x += ButtonSize + 1;
        return b;
    };
    auto gap = [&x] { x += 8; };
    auto combo = [this, &x](TToolBar* parent, const char* name, float width) {
        auto* cb = Construct<TComboBox>(this);
        cb->SetName(QString::fromLatin1(name));
        cb->SetParent(parent);
        cb->SetBounds(x, 2, width, 22);
        x += width + 4;
        return cb;
    };
    NewB = button(StandardTB, "NewB", "document-new", u'N', &TqorDesignerForm::NewReportCmdExecute);
    OpenB = button(StandardTB, "OpenB", "document-open", u'O', &TqorDesignerForm::OpenCmdExecute);
    SaveB = button(StandardTB, "SaveB", "document-save", u'S', &TqorDesignerForm::SaveCmdExecute);
    PreviewB = button(StandardTB, "PreviewB", "document-preview", u'P', &TqorDesignerForm::PreviewCmdExecute);
    gap();
    button(StandardTB, "NewPageB", "document-new", u'+');
    button(StandardTB, "NewDialogB", "window-new", u'D');
    button(StandardTB, "DeletePageB", "edit-delete", u'-');
    button(StandardTB, "PageSettingsB", "document-properties", u'G');
    button(StandardTB, "VariablesB", "code-variable", u'V');
    gap();
    auto click = [](TToolButton* b, TMenuItem* mi) {
        b->OnClick = TNotifyEvent([mi](TObject*) { mi->Click(); });
    };
    click(button(StandardTB, "CutB", "edit-cut", u'X'),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("CutMI"))));
    click(button(StandardTB, "CopyB", "edit-copy", u'C'),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("CopyMI"))));
    click(button(StandardTB, "PasteB", "edit-paste", u'V'),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("PasteMI"))));
    gap();
    click(button(StandardTB, "UndoB", "edit-undo", u'U'),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("UndoMI"))));
    click(button(StandardTB, "RedoB", "edit-redo", u'R'),
          ObjectAs<TMenuItem>(FindControl(QStringLiteral("RedoMI"))));
    gap();
    button(StandardTB, "GroupB", "object-group", u'G');
    button(StandardTB, "UngroupB", "object-ungroup", u'U');
    gap();
    ShowGridB = button(StandardTB, "ShowGridB", "view-grid", u'#');
    ShowGridB->OnClick = TNotifyEvent([this](TObject*) { SetShowGrid(!FShowGrid); });
    AlignToGridB = button(StandardTB, "AlignToGridB", "snap-nodes-cusp", u'A');
    AlignToGridB->OnClick = TNotifyEvent([this](TObject*) { SetGridAlign(!FGridAlign); });
    button(StandardTB, "SetToGridB", "align-on-canvas", u'F');
    gap();
    ScaleCB = combo(StandardTB, "ScaleCB", 90);
    ScaleCB->OnChange = TNotifyEvent([this](TObject*) { ScaleCBClick(); });

    x = 2;
    StyleCB = combo(TextTB, "StyleCB", 120);
    FontNameCB = combo(TextTB, "FontNameCB", 150);
    combo(TextTB, "FontSizeCB", 50);
    button(TextTB, "BoldB", "format-text-bold", u'B');
    button(TextTB, "ItalicB", "format-text-italic", u'I');
    button(TextTB, "UnderlineB", "format-text-underline", u'U');
    button(TextTB, "FontColorB", "format-text-color", u'A');
    gap();
    button(TextTB, "TextAlignLeftB", "format-justify-left", u'L');
    button(TextTB, "TextAlignCenterB", "format-justify-center", u'C');
    button(TextTB, "TextAlignRightB", "format-justify-right", u'R');
    button(TextTB, "TextAlignBlockB", "format-justify-fill", u'J');
    gap();
    button(TextTB, "FrameAllB", "format-border-set-all", u'F');
    button(TextTB, "FrameNoB", "format-border-set-none", u'0');
    button(TextTB, "FillColorB", "format-fill-color", u'C');

    // The palette runs down the left: the tools, then the bands.
    float y = 2;
    auto paletteButton = [&](const char* name, const char* themeName, QChar fallback) {
        TToolButton* b = button(ObjectsTB1, name, themeName, fallback);
        b->SetBounds(1, y, ButtonSize, ButtonSize);
        y += ButtonSize + 1;
        return b;
    };
    ObjectSelectB = paletteButton("ObjectSelectB", "edit-select", u'S');
    HandToolB = paletteButton("HandToolB", "transform-browse", u'H');
    ZoomToolB = paletteButton("ZoomToolB", "zoom-in", u'Z');
    TextToolB = paletteButton("TextToolB", "draw-text", u'T');
    FormatToolB = paletteButton("FormatToolB", "format-painter", u'P');
    for (TToolButton* tool : {ObjectSelectB, HandToolB, ZoomToolB, TextToolB, FormatToolB})
        tool->OnClick = TNotifyEvent(this, &TqorDesignerForm::SelectToolBClick);
    ObjectSelectB->SetDown(true);
    y += 6;
    ObjectBandB = paletteButton("ObjectBandB", "view-split-top-bottom", u'=');
    ObjectBandB->OnClick = TNotifyEvent([this](TObject*) {
        const QPoint at = QCursor::pos();
        BandsPopup->Popup(float(at.x()), float(at.y()));
    });
}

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
    for (const auto& [button, buttonTool] : tools)
        button->Repaint();
}

void TqorDesignerForm::CreateCodeToolBar() {
    CodeTB = Construct<TToolBar>(this);
    CodeTB->SetName(QStringLiteral("CodeTB"));
    CodeTB->SetParent(CodePanel);
    CodeTB->SetAlign(alTop);
    CodeTB->SetHeight(28);
    float x = 2;
    auto button = [this, &x](const char* name, const char* themeName, QChar fallback,
                             void (TqorDesignerForm::*handler)(TObject*)) {
        auto* b = Construct<TToolButton>(this);
        b->SetName(QString::fromLatin1(name));
        b->SetParent(CodeTB);
        b->SetBounds(x, 1, ButtonSize, ButtonSize);
        b->SetShowHint(true);
        b->Bitmap()->SetImage(ButtonImage(themeName, fallback));
        b->OnClick = TNotifyEvent(this, handler);
        x += ButtonSize + 1;
        return b;
    };
    OpenScriptB = button("OpenScriptB", "document-open", u'O', &TqorDesignerForm::OpenScriptBClick);
    SaveScriptB = button("SaveScriptB", "document-save", u'S', &TqorDesignerForm::SaveScriptBClick);
    x += 8;
    RunScriptB = button("RunScriptB", "media-playback-start", u'>', &TqorDesignerForm::RunScriptBClick);
    RunToCursorB = button("RunToCursorB", "debug-run-cursor", u'I', &TqorDesignerForm::RunToCursorBClick);
    StepScriptB = button("StepScriptB", "debug-step-into", u'T', &TqorDesignerForm::RunScriptBClick);
    StopScriptB = button("StopScriptB", "media-playback-stop", u'X', &TqorDesignerForm::StopScriptBClick);
    EvaluateB = button("EvaluateB", "quickopen-function", u'E', &TqorDesignerForm::EvaluateBClick);
    BreakPointB = button("BreakPointB", "debug-breakpoint", u'*', &TqorDesignerForm::BreakPointBClick);
    x += 8;
    LangCB = Construct<TComboBox>(this);
    LangCB->SetName(QStringLiteral("LangCB"));
    LangCB->SetParent(CodeTB);
    LangCB->SetBounds(x, 2, 130, 22);
    LangCB->OnChange = TNotifyEvent(this, &TqorDesignerForm::LangCBClick);
}
