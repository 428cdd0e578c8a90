// Vitrine as a user meets it, through real mouse events: web links in a prepared page and the
// maker's address go to the desktop's URL handler, page links move the preview, and the Print
// button writes a PDF file on a machine that has no printer.
#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "demo/vitrine_fixture.h"
#include "designer/qorAbout.h"
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_workspace.h"
#include "platform/Canvas.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Interaction.h"
#include "platform/test_controls_support.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorPrinter.h"

#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Stands for the desktop's handler of web addresses: records what it is asked to open.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    TUrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~TUrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// The desktop's own service (not the tests' headless one) for as long as it lives.
class TGuiInteractionScope {
public:
    TGuiInteractionScope() : FPrevious(SetInteraction(std::make_unique<TGuiInteraction>())) {}
    ~TGuiInteractionScope() { SetInteraction(std::move(FPrevious)); }
    TGuiInteractionScope(const TGuiInteractionScope&) = delete;
    TGuiInteractionScope& operator=(const TGuiInteractionScope&) = delete;

private:
    std::unique_ptr<TInteractionService> FPrevious;
};

class VitrineUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        VitrineAppDir() = vitrinetest::SampleFolder();
        qorSetPrinters(nullptr); // the machine's own print targets
        data.reset(Construct<TDataModule3>());
        form.reset(Construct<TForm2>());
        form->FReport->EngineOptions()->SetNewSilentMode(simSilent);
        form->Widget()->resize(1100, 800);
        form->Show();
    }
    void TearDown() override {
        form.reset();
        data.reset();
        qorSetPrinters(nullptr);
    }

    void Choose(const char* sample) {
        TTreeViewItem* item = form->FindSample(QString::fromLatin1(sample));
        ASSERT_NE(item, nullptr) << sample;
        form->TreeView1->SetSelected(item);
        ASSERT_GT(form->FPreview->PageCount(), 0) << sample;
    }

    // The first view of the first page whose URL starts with `prefix`: its URL, and its middle
    // in the preview workspace's coordinates.
    std::pair<QString, QPoint> Link(const QString& prefix) const {
        const auto links = Links(prefix);
        return links.isEmpty() ? std::pair<QString, QPoint>() : links.front();
    }
    // Every such view of the first page, in the page's order.
    QList<std::pair<QString, QPoint>> Links(const QString& prefix) const {
        QList<std::pair<QString, QPoint>> links;
        TqorReportPage* page = form->FReport->PreviewPages()->GetPage(0);
        for (TqorComponent* c : page->AllObjects())
            if (auto* view = ObjectAs<TqorView>(c); view && view->URL().startsWith(prefix))
                links.append({view->URL(), vitrinetest::ViewPoint(form->FPreview, 0, view)});
        return links;
    }
    // The mouse moved to `at` in the preview's workspace: the cursor the workspace then shows.
    Qt::CursorShape CursorAt(QPoint at) const {
        QWidget* root = form->FPreview->Workspace()->Widget();
        QWidget* target = root->childAt(at) ? root->childAt(at) : root;
        controltest::Mouse(target, QEvent::MouseMove, target->mapFrom(root, at), Qt::NoButton);
        return target->cursor().shape();
    }
    // The first page that prints `text` other than as a link, 1-based; 0 for none.
    int PageWith(const QString& text) const {
        TqorCustomPreviewPages* store = form->FReport->PreviewPages();
        for (int i = 0; i < store->Count(); ++i)
            for (TqorComponent* c : store->Page(i)->AllObjects())
                if (auto* memo = ObjectAs<TqorCustomMemoView>(c);
                    memo && memo->URL().isEmpty() && memo->Text().trimmed() == text)
                    return i + 1;
        return 0;
    }

    TObjectPtr<TDataModule3> data;
    TObjectPtr<TForm2> form;
};

TEST_F(VitrineUserTest, WebLinksOpenOnTheDesktopAndPageLinksMoveThePreview) {
    TGuiInteractionScope desktop;
    struct Case {
        const char* sample;
        const char* web; // the start of the web link's address
    };
    for (const Case& c : {Case{"URLs, Anchors", "https://duckduckgo.com/?q="},
                          Case{"Interactive report", "https://example.com/customers/"}}) {
        SCOPED_TRACE(c.sample);
        Choose(c.sample);
        TUrlRecorder recorder;
        const auto [url, at] = Link(QString::fromLatin1(c.web));
        ASSERT_FALSE(url.isEmpty());
        // The hand says it is a link before the click.
        EXPECT_EQ(CursorAt(at), Qt::PointingHandCursor);
        vitrinetest::ClickAt(form->FPreview->Workspace()->Widget(), at);
        ASSERT_EQ(recorder.Opened.size(), 1);
        EXPECT_EQ(recorder.Opened[0], OpenableURL(url));
        EXPECT_GT(url.size(), qsizetype(strlen(c.web))); // the data's part is filled in
    }

    // Links to a page of the report or to an anchor stay in the preview; nothing goes to the
    // desktop. Each continent starts a page of its own, which its link shows.
    Choose("URLs, Anchors");
    TUrlRecorder recorder;
    const auto [url, at] = Link(QStringLiteral("@"));
    ASSERT_EQ(url, u"@2");
    vitrinetest::ClickAt(form->FPreview->Workspace()->Widget(), at);
    EXPECT_EQ(form->FPreview->PageNo(), 2);
    ASSERT_EQ(Links(QStringLiteral("#")).size(), 6);
    for (int i = 0; i < 6; ++i) {
        form->FPreview->First();
        const auto [anchor, point] = Links(QStringLiteral("#"))[i];
        SCOPED_TRACE(anchor.toStdString());
        vitrinetest::ClickAt(form->FPreview->Workspace()->Widget(), point);
        EXPECT_EQ(form->FPreview->PageNo(), i + 1);
        EXPECT_EQ(PageWith(anchor.mid(1)), i + 1);
    }
    EXPECT_TRUE(recorder.Opened.isEmpty());
}

TEST_F(VitrineUserTest, TheMakersAddressesOpenOnTheDesktop) {
    TGuiInteractionScope desktop;
    TObjectPtr<TqorAboutForm> about(Construct<TqorAboutForm>(nullptr));
    about->Show();
    const std::pair<TForm*, TLabel*> labels[] = {
        {form.get(), form->Label6}, {about.get(), about->Label5}, {about.get(), about->Label7}};
    QList<QUrl> expected;
    TUrlRecorder recorder;
    for (const auto& [window, label] : labels) {
        QWidget* widget = label->Widget();
        vitrinetest::ClickAt(window->Widget(), widget->mapTo(window->Widget(), widget->rect().center()));
        expected << QUrl((label->Tag() == 2 ? QStringLiteral("mailto:") : QString()) + label->Text());
    }
    EXPECT_EQ(recorder.Opened, expected);
}

// The words of `text`, in order.
QStringList WordsOf(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(VitrineUserTest, PrintWritesAPdfFileWithoutAnyPrinterInstalled) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "poppler's tools are not installed";
    HeadlessInteractionScope interaction;
    Choose("Simple list");
    QTemporaryDir dir;
    TPrintDialogData answer;
    answer.PrinterName = PdfFilePrinterName();
    answer.OutputFileName = dir.filePath(QStringLiteral("list.pdf"));
    interaction->QueuePrint(answer);

    QWidget* button = form->ToolButton1->Widget();
    vitrinetest::ClickAt(form->Widget(), button->mapTo(form->Widget(), button->rect().center()));
    for (const auto& request : interaction->Requests())
        EXPECT_NE(request.Kind, THeadlessInteraction::TRequestKind::MessageBox)
            << request.Message.Text.toStdString();
    ASSERT_TRUE(QFile::exists(answer.OutputFileName));

    // Page 1 of the file says what the prepared page 1 says.
    QProcess text;
    text.start(pdftotext, {"-f", "1", "-l", "1", answer.OutputFileName, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    ASSERT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
    QStringList printed = WordsOf(QString::fromUtf8(text.readAllStandardOutput()));
    QStringList prepared;
    for (TqorComponent* c : form->FReport->PreviewPages()->GetPage(0)->AllObjects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) prepared << WordsOf(memo->Text());
    ASSERT_FALSE(prepared.isEmpty());
    printed.sort();
    prepared.sort();
    EXPECT_EQ(printed, prepared);

    // Rendered, page 1 is the page drawn as the preview draws it.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-f", "1", "-l", "1", "-r", "96", "-gray", "-png",
                                           answer.OutputFileName, dir.filePath(QStringLiteral("page"))}),
              0);
    const QStringList pages = QDir(dir.path()).entryList({"page*.png"}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    const QImage rendered = QImage(dir.filePath(pages[0])).convertToFormat(QImage::Format_Grayscale8);
    const TPointF size = form->FReport->PreviewPages()->GetPageSize(0);
    QImage drawn(QSize(int(size.X + 0.5), int(size.Y + 0.5)), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        TCanvas canvas(&drawn);
        canvas.BeginScene();
        form->FReport->PreviewPages()->DrawPage(0, &canvas, 1, 1, 0, 0);
        canvas.EndScene();
    }
    drawn = drawn.convertToFormat(QImage::Format_Grayscale8);
    ASSERT_LE(std::abs(rendered.width() - drawn.width()), 1);
    ASSERT_LE(std::abs(rendered.height() - drawn.height()), 1);
    // Ink in one picture has ink near it in the other (text is smoothed differently).
    const auto inkNear = [](const QImage& image, int x, int y, int threshold) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < threshold)
                    return true;
        return false;
    };
    const auto matchedShare = [&](const QImage& from, const QImage& to) {
        int ink = 0, matched = 0;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                if (qGray(from.pixel(x, y)) < 128) {
                    ++ink;
                    matched += inkNear(to, x, y, 250);
                }
        return ink > 100 ? double(matched) / ink : 0.0;
    };
    EXPECT_GT(matchedShare(drawn, rendered), 0.95);
    EXPECT_GT(matchedShare(rendered, drawn), 0.95);
}

} // namespace

#include "test_vitrine_links_print.moc"
