// The showcase's main window.
#include "demo/VitrineMainWindow.h"

#include "demo/VitrineDataModule.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "engine/qorPreview_control.h"
#include "foundation/qorRes.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "report/qorClass_report.h"
#include "script/vuk_iinterpreter.h"

#include <functional>

#include <QFontMetrics>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>

TForm2* Form2 = nullptr;

namespace {

// The tree's width at the least; it grows to show its longest caption whole.
constexpr float TreeWidth = 177;
// Pixel heights. The top bar fits the 50-pixel logo placed at y = 3; the other two bars fit the
// 26-pixel buttons at y = 3.
constexpr float TopBarHeight = 57;
constexpr float BarHeight = 32;
// The description panel: Label2 is 100 high, and the buttons at y = 112 end at 140, inside 150.
constexpr float Panel1Height = 150;
const QString MakerAddress = QStringLiteral("https://example.org/qor");

// Each sample pairs a caption with a tag. TreeView1Change loads the template named by the tag, so
// tag 2 loads "2.qo3" from the program folder.
struct TSampleGroup {
    const char* Caption;
    std::vector<std::pair<const char*, int>> Samples;
};

const std::vector<TSampleGroup>& SampleGroups() {
    // Built on the first call. The order here is the order of the tree.
    static const std::vector<TSampleGroup> groups = {
        {"Main features",
         {{"Endlesspage height", 93},
          {"Endlesspage width and height", 94},
          {"Drill-down groups", 97},
          {"Drill-down nested groups", 98},
          {"Crosstab features", 101}}},
        {"Basic reports",
         {{"Simple list", 2},
          {"Simple group", 1},
          {"Nested group", 3},
          {"Master-Detail-SubDetail", 4},
          {"Master-Detail-Detail", 5},
          {"Multi-column list", 6},
          {"Multi-column band", 7},
          {"Memos and pictures", 8},
          {"Split bands", 9},
          {"Subreports", 10},
          {"Side-by-side subreports", 11},
          {"Report with title page", 12},
          {"Interactive report", 13}}},
        {"Cross Tabs",
         {{"No Rows", 61},
          {"No columns", 62},
          {"One row, one column", 63},
          {"Two rows, one column", 65},
          {"Two columns, one row", 66},
          {"Two cell values", 67},
          {"Highlight", 68},
          {"Alternate column each row", 69},
          {"Cross from non-DB data", 60},
          {"Old-style cross tab", 70},
          {"Calendar", 71},
          {"Expressions in the cross", 73},
          {"Objects inside the cross", 64}}},
        {"Add-in objects", {{"Charts", 24}}},
        {"Dialogs and script",
         {{"Hello Qorbis", 41}, {"Ask for parameters", 42}, {"Controls and events", 43}}},
        {"Dot Matrix reports", {{"Customer list", 80}, {"Fish list", 81}, {"Crosstab", 82}}},
        {"Other features",
         {{"Rotation, fills and shapes", 31},
          {"HTML tags", 32},
          {"Keep group together", 33},
          {"Preview outline", 34},
          {"URLs, Anchors", 35},
          {"Unicode", 36}}},
    };
    return groups;
}

// The width a tree needs to show every caption whole with every level open: each level one
// indentation further in (the first one holds the arrows), the text a few pixels past it, and
// the vertical scroll bar and the frame.
int CaptionsWidth(TTreeView* tree) {
    QWidget* widget = tree->Widget();
    const QFontMetrics metrics(widget->font());
    const int indent = int(tree->Indent());
    // A std::function rather than a plain lambda, because the lambda calls itself through this
    // name.
    const std::function<int(TTreeViewItem*, int)> widest = [&](TTreeViewItem* item, int depth) {
        int width = indent * depth + metrics.horizontalAdvance(item->Text());
        for (int i = 0; i < item->Count(); ++i)
            width = std::max(width, widest(item->Items(i), depth + 1));
        return width;
    };
    int width = 0;
    for (int i = 0; i < tree->Count(); ++i)
        width = std::max(width, widest(tree->Items(i), 1));
    const QStyle* style = widget->style();
    return width + 12 + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
}

// The window's emblem: a page with a magnifier, drawn in code.
void DrawLogo(TImageControl* image) {
    QImage picture(50, 50, QImage::Format_ARGB32_Premultiplied);
    // Filled transparent, so the toolbar shows through wherever nothing is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 4, 28, 38));
    p.setPen(QPen(QColor(0x70, 0x90, 0xB0), 2));
    // Four text lines across the page, at y = 12, 18, 24 and 30.
    for (int y = 12; y <= 32; y += 6)
        p.drawLine(11, y, 29, y);
    p.setPen(QPen(QColor(0xD0, 0x60, 0x20), 4));
    // The lens is filled white with alpha 160, so the page lines show through it.
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawEllipse(QPointF(31, 30), 9, 9);
    p.drawLine(QPointF(38, 37), QPointF(46, 45));
    // The painter is ended before the image is handed over, so all drawing is finished first.
    p.end();
    image->Bitmap()->SetImage(picture);
}

// A 26-pixel icon button at y = 3 in a 32-pixel bar. hintKey 0 gives no hint; any other key is
// looked up with qorGet. The text is cleared so that only the icon shows.
TToolButton* ToolButton(TForm2* form, TFmxObject* bar, float left, const char* iconName, int hintKey) {
    auto* button = Construct<TToolButton>(form);
    button->SetParent(bar);
    button->SetBounds(left, 3, 26, 26);
    button->SetIconName(QString::fromLatin1(iconName));
    if (hintKey) {
        button->SetHint(qorGet(hintKey));
        button->SetShowHint(true);
    }
    button->SetText(QString());
    return button;
}

TLabel* Label(TForm2* form, TFmxObject* parent, const QString& text, float x, float y, float w, float h) {
    auto* label = Construct<TLabel>(form);
    label->SetParent(parent);
    label->SetBounds(x, y, w, h);
    label->SetText(text);
    return label;
}

} // namespace

void TForm2::DeclareClass(TDeclare& c) {
    c.Name("TForm2");
}

// The timer is owned through FTimer; Timer1 is a plain alias to it. It repeats every 500 ms, but
// Timer1Timer stops it on its first tick, so each start gives a single retry. The tick goes
// through SafeCall.
TForm2::TForm2(TComponent* owner) : TPublished(owner), FTimer(std::make_unique<QTimer>()) {
    SetFitsTexts(true);
    SetCaption(QStringLiteral("Qorbis for Qt"));
    SetBounds(0, 0, 800, 572);
    SetPosition(poScreenCenter);
    Timer1 = FTimer.get();
    Timer1->setInterval(500);
    Timer1->setSingleShot(false);
    QObject::connect(Timer1, &QTimer::timeout, [this] { SafeCall(this, [this] { Timer1Timer(); }); });

    BuildToolBars();
    BuildTree();

    Panel1 = Construct<TPanel>(this);
    Panel1->SetParent(this);
    // These are starting bounds only; FormResize moves the panel to the bottom of the left column.
    Panel1->SetBounds(0, 0, TreeWidth, Panel1Height);
    Panel2 = Construct<TPanel>(this);
    Panel2->SetParent(Panel1);
    Panel2->SetAlign(alClient);
    Label2 = Label(this, Panel2, QString(), 6, 4, TreeWidth - 12, 100);
    Label2->Font()->SetFamily(QStringLiteral("Tahoma"));
    Label2->Font()->SetSize(10);
    Label2->SetVertTextAlign(TTextAlign::taLeading);
    Button1 = Construct<TButton>(this);
    Button1->SetParent(Panel2);
    Button1->SetBounds(6, 112, 78, 28);
    Button1->SetText(QStringLiteral("Preview"));
    Button1->OnClick = TNotifyEvent(this, &TForm2::PreviewClick);
    Button2 = Construct<TButton>(this);
    Button2->SetParent(Panel2);
    Button2->SetBounds(92, 112, 78, 28);
    Button2->SetText(QStringLiteral("Design"));
    Button2->OnClick = TNotifyEvent(this, &TForm2::Button2Click);

    Panel3 = Construct<TPanel>(this);
    Panel3->SetParent(this);
    Panel3->SetAlign(alRight);
    // A starting width; FormResize recomputes it from the tree's width.
    Panel3->SetWidth(800 - TreeWidth);

    OpenDialog1 = Construct<TOpenDialog>(this);
    SaveDialog1 = Construct<TSaveDialog>(this);
    OnCreate = TNotifyEvent(this, &TForm2::FormCreate);
    OnResize = TNotifyEvent(this, &TForm2::FormResize);
}

TForm2::~TForm2() = default;

void TForm2::BeforeDestruction() {
    // The report goes before the tree's items, whose removal changes the selection: nothing may
    // reach the report or the preview from here on.
    Timer1->stop();
    // Cleared so that removing the tree items, and changes to the spin box, track bar or preview
    // during teardown, cannot call back into this window.
    TreeView1->OnChange = {};
    SpinBox1->OnChange = {};
    TrackBar1->OnChange = {};
    if (FPreview) FPreview->OnPageChanged = {};
    if (FReport) {
        FReport->OnProgressStart = {};
        FReport->OnProgressStop = {};
        FReport->OnClosePreview = {};
    }
    // The handlers are detached first, then the base class continues the teardown.
    inherited::BeforeDestruction();
}

void TForm2::BuildToolBars() {
    ToolBar1 = Construct<TToolBar>(this);
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetHeight(TopBarHeight);
    Image1 = Construct<TImageControl>(this);
    Image1->SetParent(ToolBar1);
    Image1->SetBounds(4, 3, 50, 50);
    DrawLogo(Image1);
    Lb1 = Label(this, ToolBar1, QStringLiteral("Qorbis for Qt"), 62, 6, 300, 24);
    Lb1->Font()->SetFamily(QStringLiteral("Tahoma"));
    Lb1->Font()->SetSize(14);
    Lb1->Font()->SetStyle({fsBold});
    Label1 = Label(this, ToolBar1, QStringLiteral("Beta preview."), 62, 32, 150, 20);
    Label1->Font()->SetSize(12);
    Label6 = Label(this, ToolBar1, MakerAddress, 220, 32, 220, 20);
    Label6->Font()->SetFamily(QStringLiteral("Arial"));
    Label6->Font()->SetStyle({fsItalic});
    Label6->SetCursor(crHandPoint);
    Label6->OnClick = TNotifyEvent(this, &TForm2::Label6Click);
    SpeedButton8 = Construct<TSpeedButton>(this);
    SpeedButton8->SetParent(ToolBar1);
    SpeedButton8->SetAlign(alRight);
    SpeedButton8->SetWidth(120);
    SpeedButton8->SetText(QStringLiteral("Load template..."));
    SpeedButton8->OnClick = TNotifyEvent(this, &TForm2::SpeedButton8Click);

    ToolBar3 = Construct<TToolBar>(this);
    ToolBar3->SetParent(this);
    ToolBar3->SetAlign(alTop);
    ToolBar3->SetHeight(BarHeight);
    // Wraps a preview action so that the buttons do nothing while FPreview is still null, which it
    // is until FormCreate.
    auto preview = [this](auto action) {
        return TNotifyEvent([this, action](TObject*) {
            if (FPreview) action(FPreview);
        });
    };
    ToolButton1 = ToolButton(this, ToolBar3, 4, "document-print", 102);
    ToolButton1->OnClick = preview([](TqorPreview* p) { p->Print(); });
    ToolButton2 = ToolButton(this, ToolBar3, 32, "document-open", 104);
    ToolButton2->OnClick = preview([](TqorPreview* p) { p->LoadFromFile(); });
    ToolButton3 = ToolButton(this, ToolBar3, 60, "document-save", 106);
    ToolButton3->OnClick = preview([](TqorPreview* p) { p->SaveToFile(); });
    ToolButton4 = ToolButton(this, ToolBar3, 96, "view-list-tree", 129);
    ToolButton4->OnClick = preview([](TqorPreview* p) { p->SetOutlineVisible(!p->OutlineVisible()); });
    ToolButton5 = ToolButton(this, ToolBar3, 124, "view-list-icons", 131);
    ToolButton5->OnClick = preview([](TqorPreview* p) { p->SetThumbnailVisible(!p->ThumbnailVisible()); });

    ToolBar2 = Construct<TToolBar>(this);
    ToolBar2->SetParent(this);
    ToolBar2->SetAlign(alBottom);
    ToolBar2->SetHeight(BarHeight);
    Label5 = Label(this, ToolBar2, QStringLiteral("Zoom:"), 8, 6, 40, 20);
    TrackBar1 = Construct<TTrackBar>(this);
    TrackBar1->SetParent(ToolBar2);
    TrackBar1->SetBounds(50, 6, 160, 20);
    // The zoom in percent, from 25 to 500. TrackBar1Change divides by 100.
    TrackBar1->SetMin(25);
    TrackBar1->SetMax(500);
    TrackBar1->SetValue(100);
    TrackBar1->OnChange = TNotifyEvent(this, &TForm2::TrackBar1Change);
    Label3 = Label(this, ToolBar2, QStringLiteral("Page:"), 224, 6, 40, 20);
    SpinBox1 = Construct<TSpinBox>(this);
    SpinBox1->SetParent(ToolBar2);
    SpinBox1->SetBounds(266, 4, 80, 24);
    SpinBox1->SetMin(1);
    SpinBox1->SetMax(32786);
    SpinBox1->SetValue(1);
    SpinBox1->SetIncrement(1);
    SpinBox1->OnChange = TNotifyEvent(this, &TForm2::SpinBox1Change);
    Label4 = Label(this, ToolBar2, QString(), 354, 6, 100, 20);
    ToolButton6 = ToolButton(this, ToolBar2, 470, "zoom-fit-page", 0);
    ToolButton6->OnClick = preview([](TqorPreview* p) { p->SetZoomMode(zmWholePage); });
    ToolButton7 = ToolButton(this, ToolBar2, 498, "zoom-fit-width", 0);
    ToolButton7->OnClick = preview([](TqorPreview* p) { p->SetZoomMode(zmPageWidth); });
}

void TForm2::BuildTree() {
    TreeView1 = Construct<TTreeView>(this);
    TreeView1->SetParent(this);
    for (const TSampleGroup& group : SampleGroups()) {
        auto* groupItem = Construct<TTreeViewItem>(this);
        groupItem->SetText(QString::fromLatin1(group.Caption));
        groupItem->SetParent(TreeView1);
        for (auto [caption, tag] : group.Samples) {
            auto* item = Construct<TTreeViewItem>(this);
            item->SetText(QString::fromLatin1(caption));
            item->SetTag(tag);
            item->SetParent(groupItem);
        }
    }
    // Assigned once all items exist. TreeView1Change also returns at once while FReport is null.
    TreeView1->OnChange = TNotifyEvent(this, &TForm2::TreeView1Change);
}

void TForm2::FormCreate(TObject*) {
    FAppDir = VitrineAppDir();
    FReport = Construct<TqorReport>(this);
    FReport->OnClosePreview = TNotifyEvent(this, &TForm2::ClosePreview);
    // Preparations that others start (a drill-down click, the preview window's page settings,
    // the designer's preview) grey the buttons too, and bring them back once the engine has
    // stopped; the window's own preparations refresh them right after PrepareReport.
    FReport->OnProgressStart = TqorProgressEvent([this](TqorReport*, TqorProgressType type, int) {
        // Only the ptRunning phase touches the buttons; other progress types are ignored.
        if (type == ptRunning) UpdateButtons();
    });
    FReport->OnProgressStop = TqorProgressEvent([this](TqorReport*, TqorProgressType type, int) {
        if (type == ptRunning) UpdateButtonsOnceStopped();
    });
    // The preview is owned by Panel3 and placed in it, filling the panel in front of anything else
    // there.
    FPreview = Construct<TqorPreview>(Panel3);
    FTXTExport = Construct<TqorSimpleTextExport>(this);
    FHTMLExport = Construct<TqorHTMLExport>(this);
    FJPEGExport = Construct<TqorJPEGExport>(this);
    FTqorGIFExport = Construct<TqorGIFExport>(this);
    FPNGExport = Construct<TqorPNGExport>(this);
    FTIFFExport = Construct<TqorTIFFExport>(this);
    FBMPExport = Construct<TqorBMPExport>(this);
    FPreview->SetParent(Panel3);
    FPreview->BringToFront();
    FPreview->SetAlign(alClient);
    // The page box follows the page shown, also when a new report starts on its first page.
    FPreview->OnPageChanged = TqorPageChangedEvent([this](TqorPreview*, int pageNo) { ShowPageNo(pageNo); });
    // FReport and FPreview must both exist by this point. The report's preview is not yet
    // FPreview, so this call attaches it.
    AttachPreview();
    // After attaching, which takes the report's own preview options.
    FPreview->SetThumbnailVisible(true);
    // Lays the window out now that the tree and the report objects exist.
    FormResize(this);
}

void TForm2::FormResize(TObject*) {
    // Returns until the panels and the tree have been built.
    if (!Panel1 || !Panel3 || !TreeView1) return;
    const float clientHeight = float(ClientHeight());
    // Between the bars at the top and the one at the bottom, whatever height their texts gave them.
    const float top = ToolBar1->Height() + ToolBar3->Height();
    const float width = LeftColumnWidth();
    // Places the description panel just above the bottom bar. Example: client height 540, panel
    // 150, bar 32 gives y = 358.
    Panel1->SetBounds(0, clientHeight - Panel1->Height() - ToolBar2->Height(), width, Panel1->Height());
    Label2->SetWidth(width - 12);
    Panel1->BringToFront();
    // The tree fills the left column down to the description panel.
    TreeView1->SetBounds(0, top, width, std::max(Panel1->Position()->Y() - top, 0.0f));
    // The preview panel takes whatever width the tree leaves.
    Panel3->SetWidth(float(ClientWidth()) - TreeView1->Width());
}

float TForm2::LeftColumnWidth() const {
    // Never narrower than TreeWidth, and wider when a caption needs more room.
    return std::max(TreeWidth, float(CaptionsWidth(TreeView1)));
}

void TForm2::FitOutline() {
    // The report's own width at the least, at most a third of the preview.
    const int needed = CaptionsWidth(FPreview->OutlineTree());
    // The cap is at least the report's OutlineWidth, so std::clamp always gets low ≤ high.
    // Example: OutlineWidth 120 and a preview 600 wide give a cap of 200, so a need of 250 becomes
    // 200 and a need of 80 becomes 120.
    const int cap = std::max(FReport->PreviewOptions()->OutlineWidth, int(FPreview->Width() / 3));
    FPreview->SetOutlineWidth(std::clamp(needed, FReport->PreviewOptions()->OutlineWidth, cap));
}

bool TForm2::Preparing() const {
    // False before the report exists or while it has no engine.
    TqorCustomEngine* engine = FReport ? FReport->Engine() : nullptr;
    return engine && engine->Running;
}

void TForm2::UpdateButtons() {
    const bool idle = !Preparing();
    SpeedButton8->SetEnabled(idle);
    Button2->SetEnabled(idle);
    // While Timer1 waits to retry, Button1 keeps the state that the retry path gave it.
    if (!Timer1->isActive()) Button1->SetEnabled(idle);
}

void TForm2::UpdateButtonsOnceStopped() {
    // The stop is told while the engine still runs, and the messages it lets through then
    // include this very call: it waits for the next round until the engine is done. The window
    // may be gone by then; its widget outlives it a little.
    QTimer::singleShot(0, Widget(), [this, alive = TAlive(this)] {
        // The window may have been destroyed; if so, nothing is touched.
        if (!alive) return;
        // Reschedules itself for each later round until the engine has stopped, then refreshes the
        // buttons once.
        if (Preparing())
            UpdateButtonsOnceStopped();
        else
            UpdateButtons();
    });
}

// Searches only the two tree levels and returns the first sample whose caption matches, or nullptr
// if none does.
TTreeViewItem* TForm2::FindSample(const QString& caption) const {
    for (int g = 0; g < TreeView1->Count(); ++g) {
        TTreeViewItem* group = TreeView1->Items(g);
        for (int i = 0; i < group->Count(); ++i)
            if (group->Items(i)->Text() == caption) return group->Items(i);
    }
    return nullptr;
}

void TForm2::TreeView1Change(TObject*) {
    if (!FReport) return;
    // A report is still being prepared: the engine is asked to stop, the tree and Button1 are
    // greyed, and the timer retries this change 500 ms later.
    if (Preparing()) {
        FReport->SetTerminated(true);
        Timer1->start();
        TreeView1->SetEnabled(false);
        Button1->SetEnabled(false);
        Label2->SetText(QStringLiteral("Stop preparong of the prevvious report. Please wait."));
        return;
    }
    TTreeViewItem* item = TreeView1->Selected();
    if (!item) return;
    // Attached before loading, so the new report is prepared into the embedded preview even after
    // the separate preview window was used.
    AttachPreview();
    FReport->LoadFromFile(FAppDir + u'/' + QString::number(item->Tag()) + QStringLiteral(".qo3"), false);
    Label2->SetText(FReport->ReportOptions()->Description()->Text().trimmed());
    // Hands the program folder to the template's script as the String variable wPath.
    FReport->Script()->AddVariable(QStringLiteral("wPath"), QStringLiteral("String"), Variant(FAppDir));
    Prepare();
}

void TForm2::Prepare() {
    // Whether it ends, fails or is stopped, the buttons follow once it has returned.
    const auto refresh = qScopeGuard([this] {
        UpdateButtons();
        FitOutline();
    });
    FReport->PrepareReport(true);
}

void TForm2::Timer1Timer() {
    // Stopped first, so one tick gives exactly one retry; a change that is still blocked starts
    // the timer again.
    Timer1->stop();
    TreeView1Change(this);
    TreeView1->SetEnabled(true);
    Button1->SetEnabled(true);
    TreeView1->SetFocus();
}

void TForm2::SpeedButton8Click(TObject*) {
    if (Preparing()) return;
    OpenDialog1->Filter = QStringLiteral("Qorbis template (*.qo3)|*.qo3");
    if (!OpenDialog1->Execute()) return;
    FReport->LoadFromFile(OpenDialog1->FileName, false);
    Prepare();
}

void TForm2::PreviewClick(TObject*) {
    if (Preparing()) return;
    // With no embedded preview, ShowPreparedReport opens its own window, neither maximized nor
    // modal. ClosePreview attaches the embedded preview again when that window closes.
    FReport->SetPreview(nullptr);
    FReport->PreviewOptions()->Maximized = false;
    FReport->PreviewOptions()->Modal = false;
    FReport->ShowPreparedReport();
}

void TForm2::ClosePreview(TObject*) {
    AttachPreview();
}

void TForm2::AttachPreview() {
    // Attaching lays the pages out anew and goes to page 1: only when it is not attached yet.
    if (FReport->Preview() == FPreview) return;
    // It also takes the report's pane options; the embedded preview keeps the panes the user
    // chose, also when it comes back from the preview window.
    const bool outline = FPreview->OutlineVisible();
    const bool thumbnails = FPreview->ThumbnailVisible();
    FReport->SetPreview(FPreview);
    FPreview->SetOutlineVisible(outline);
    FPreview->SetThumbnailVisible(thumbnails);
}

void TForm2::Button2Click(TObject*) {
    if (Preparing()) return;
    FReport->DesignReport(true, false);
}

void TForm2::Label6Click(TObject*) {
    OpenURL(MakerAddress);
}

void TForm2::ShowPageNo(int pageNo) {
    // Set so that SpinBox1Change, triggered by SetValue, does not send the page back to the
    // preview. The guard clears the flag even if SetValue throws. A page number of 0 is shown as
    // 1.
    FShowingPageNo = true;
    const auto done = qScopeGuard([this] { FShowingPageNo = false; });
    SpinBox1->SetValue(float(std::max(pageNo, 1)));
}

void TForm2::SpinBox1Change(TObject*) {
    if (!FPreview || FShowingPageNo) return;
    // A value past the last page is pulled back: with 5 pages, 9 becomes 5.
    if (FPreview->PageCount() < SpinBox1->Value()) SpinBox1->SetValue(float(FPreview->PageCount()));
    AttachPreview();
    FPreview->SetPageNo(int(SpinBox1->Value()));
}

void TForm2::TrackBar1Change(TObject*) {
    if (!FPreview) return;
    AttachPreview();
    // A track bar value of 150 gives a zoom of 1.5.
    FPreview->SetZoom(TrackBar1->Value() / 100.0L);
}
