// The design surface as a control, offscreen: the painted page (grid, band captions, handles,
// marks), Qt mouse events reaching the logic, and the in-place text editor.
#include "designer/qorDesgnInplaceMemo.h"
#include "designer/qorDesgnWorkspace.h"
#include "test_clipboard_support.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

class WorkspaceTest : public DesignerReportTest {
protected:
    void SetUp() override {
        report.reset(Construct<TqorReport>());
        page = Construct<TqorReportPage>(report.get());
        header = AddBand<TqorPageHeader>("PageHeader1", 0, 30);
        data = AddBand<TqorMasterData>("MasterData1", 100, 60);
        memo = Construct<TqorMemoView>(data);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(100, 10, 200, 20);
        memo->SetText(QStringLiteral("Hello\r\n"));
        workspace.reset(Construct<TqorDesignerWorkspace>(nullptr));
        objects = page->AllObjects();
        selected = {page};
        logic().SetLists(&objects, &selected);
        logic().SetPage(page);
        workspace->SetPageDimensions(560, 300, QMargins(20, 20, 20, 20));
        logic().OnModify = [this] { ++modified; };
    }
    template <class T>
    T* AddBand(const char* name, long double top, long double height) {
        auto* band = Construct<T>(page);
        band->SetName(QString::fromLatin1(name));
        band->SetBounds(0, top, 520, height);
        return band;
    }
    TqorWorkspaceLogic& logic() { return workspace->Logic(); }
    QImage Grab() { return workspace->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, workspace->Widget()->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(workspace->Widget(), &event);
    }

    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
    TqorBand* header = nullptr;
    TqorBand* data = nullptr;
    TqorMemoView* memo = nullptr;
    TObjectPtr<TqorDesignerWorkspace> workspace;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
    int modified = 0;
};

TEST_F(WorkspaceTest, PaintsThePage) {
    memo->OnBeforePrint = QStringLiteral("Memo1OnBeforePrint");
    selected = {memo};
    const QImage image = Grab();
    if (qEnvironmentVariableIsSet("QOR_SAVE_SCREENSHOTS"))
        image.save(QStringLiteral(QOR_TEST_DATA_DIR "/designer/workspace.png"));
    ASSERT_EQ(image.size(), QSize(521, 261));

    // The 1 mm grid below the bands: every tenth line strong, every fifth light.
    const int y = 250;
    EXPECT_EQ(image.pixel(38, y), 0xFFE8E8E8);
    EXPECT_EQ(image.pixel(19, y), 0xFFF8F8F8);
    EXPECT_EQ(image.pixel(23, y), 0xFFFFFFFF);
    // Caption strips: grey for the page header, amber for the data band; the band frame.
    const int headerStrip = int(header->Top()) - 8;
    EXPECT_EQ(image.pixel(400, headerStrip), 0xFF808080);
    EXPECT_EQ(image.pixel(400, int(data->Top()) - 8), 0xFFE0A730);
    EXPECT_EQ(image.pixel(0, int(data->Top()) + 30), 0xFF000000);
    // The selected memo's handles: black corners, white edge middles; its event mark is red.
    const int left = int(memo->AbsLeft()), top = int(std::lround(double(memo->AbsTop())));
    EXPECT_EQ(image.pixel(left - 2, top - 2), 0xFF000000);
    EXPECT_EQ(image.pixel(left + 100, top - 1), 0xFFFFFFFF);
    // An unframed object shows its corners.
    EXPECT_EQ(image.pixel(left + 200, top + 3), 0xFF000000);
    EXPECT_EQ(image.pixel(left + 3, top + 1), 0xFFFF0000);

    // Nothing but the page selected: no handles.
    selected = {page};
    memo->OnBeforePrint.clear();
    EXPECT_NE(Grab().pixel(left - 2, top - 2), 0xFF000000);
}

TEST_F(WorkspaceTest, QtMouseEventsDriveTheLogic) {
    logic().SetGridAlign(false);
    const QPointF at(double(memo->AbsLeft()) + 50, double(memo->AbsTop()) + 5);
    SendMouse(QEvent::MouseMove, at, Qt::NoButton);
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    EXPECT_EQ(selected, QList<TqorComponent*>{memo});
    SendMouse(QEvent::MouseMove, at + QPointF(30, 4), Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at + QPointF(30, 4), Qt::NoButton);
    EXPECT_EQ(memo->Left(), 130);
    EXPECT_EQ(memo->Top(), 14);
    EXPECT_EQ(modified, 1);
    // At zoom 2 a control pixel is half a page unit.
    workspace->SetScale(2);
    const QPointF zoomed(double(memo->AbsLeft()) * 2 + 100, double(memo->AbsTop()) * 2 + 10);
    SendMouse(QEvent::MouseMove, zoomed, Qt::NoButton);
    SendMouse(QEvent::MouseButtonPress, zoomed, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, zoomed + QPointF(20, 0), Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, zoomed + QPointF(20, 0), Qt::NoButton);
    EXPECT_EQ(memo->Left(), 140);
    workspace->SetScale(1);
    // The hover over a handle shows its cursor.
    SendMouse(QEvent::MouseMove, QPointF(double(memo->AbsLeft() + memo->Width()), double(memo->AbsTop())),
              Qt::NoButton);
    EXPECT_EQ(workspace->Cursor(), crSizeNESW);
}

TEST_F(WorkspaceTest, InPlaceEditor) {
    TInplaceMemo* editor = workspace->InplaceMemo();
    const long double x = memo->AbsLeft() + 20, y = memo->AbsTop() + 5;
    auto altClick = [&] {
        logic().MouseMove({ssAlt}, x, y);
        EXPECT_EQ(logic().Mode(), TqorDesignMode1::dmInplaceEdit);
        logic().MouseDown(mbLeft, {ssAlt}, x, y);
        logic().MouseUp(mbLeft, {ssAlt}, x, y);
    };
    altClick();
    ASSERT_TRUE(editor->Visible());
    EXPECT_EQ(selected, QList<TqorComponent*>{memo});
    auto* widget = static_cast<QPlainTextEdit*>(editor->Widget());
    EXPECT_EQ(widget->toPlainText(), QStringLiteral("Hello")) << "shown without its last line break";
    const int before = modified;

    // Esc throws the typing away, without a modification.
    widget->insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(editor->Modified());
    uint16_t key = vk::Escape;
    QChar none;
    editor->KeyDown(key, none, {});
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(memo->Text(), QStringLiteral("Hello\r\n"));
    EXPECT_EQ(modified, before);

    // More lines than fit: the editor grows, and the object takes its height plus 5.
    altClick();
    const float height = editor->Height();
    widget->selectAll();
    widget->insertPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
    EXPECT_GT(editor->Height(), height);
    const float grown = editor->Height();
    logic().MouseDown(mbLeft, {}, 5, 5); // a press on the workspace closes it first
    logic().MouseUp(mbLeft, {}, 5, 5);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    EXPECT_EQ(memo->Height(), grown + 5);
    EXPECT_EQ(modified, before + 1);

    // A last empty line shows, and stays when the text is written back.
    memo->Memo()->SetText(QStringLiteral("a\r\nb\r\n\r\n"));
    ASSERT_EQ(memo->Memo()->Count(), 3);
    altClick();
    EXPECT_EQ(widget->toPlainText(), QStringLiteral("a\nb\n"));
    widget->moveCursor(QTextCursor::Start);
    widget->insertPlainText(QStringLiteral("x"));
    editor->EditDone();
    EXPECT_EQ(memo->Memo()->ToStringList(), QStringList({"xa", "b", ""}));
}

} // namespace
