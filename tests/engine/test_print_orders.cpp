// The grouped order list of the printing benchmark at 1,000 rows, printed to a PDF file as a
// user prints it: its text and the picture of its first page stay as they were printed before
// printing was made quicker; the first of its two passes leaves out only what nobody sees; and
// printing with the file cache on keeps no page it has printed in memory.
#include "bench/support/OrdersReport.h"
#include "engine_support.h"
#include "foundation/qorXML.h"
#include "report/qorPrinter_platform.h"
#include "tests/common/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A system whose one printer prints to files only.
class TPdfPrinters : public TPublished<TPdfPrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TOrdersPdfPrinters"); }
    using TPublished::TPublished;
    void FillPrinters() override { AddPrinter(Construct<TqorPrinter>("orders file printer", "")); }
};

// A preview attached to the report: it may draw any page while the report is prepared.
class TPreviewStub : public TPublished<TPreviewStub, TqorCustomPreview> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TOrdersPreviewStub"); }
    using TPublished::TPublished;
    void Init() override {}
    void Lock() override {}
    void Unlock() override {}
    void RefreshReport() override {}
    void InternalOnProgressStart(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgress(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgressStop(TqorReport*, TqorProgressType, int) override {}
    int PageNo() const override { return 1; }
    void SetPageNo(int) override {}
    void SetPosition(int, int) override {}
};

// Standard output of a poppler tool; empty when it failed.
QByteArray RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

class PrintOrdersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        qorSetPrinters(Construct<TPdfPrinters>());
        ASSERT_TRUE(dir.isValid());
        const QString templateFile = dir.filePath(QStringLiteral("orders.qo3"));
        ordersreport::WriteTemplate(templateFile, orders.Adapter);
        ASSERT_TRUE(report->LoadFromFile(templateFile, true));
        report->PrintOptions()->ShowDialog = false;
    }
    void TearDown() override {
        if (report) report->SetPreview(nullptr);
        EngineTest::TearDown();
        qorSetPrinters(nullptr);
    }

    QString PrintToPdf() {
        const QString pdf = dir.filePath(QStringLiteral("orders.pdf"));
        report->PrintOptions()->PrnOutFileName = pdf;
        EXPECT_TRUE(report->Print());
        return pdf;
    }

    ordersreport::TOrders orders{1000};
    QTemporaryDir dir;
};

TEST_F(PrintOrdersTest, PrintedTextAndFirstPageStayAsTheyWere) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Store()->Count(), 20);
    const QString pdf = PrintToPdf();

    for (const QString& page : {QStringLiteral("1"), QStringLiteral("20")}) {
        const QByteArray text =
            RunTool(QStringLiteral("pdftotext"), {"-layout", "-f", page, "-l", page, pdf, "-"});
        QFile golden(qortest::dataPath(QStringLiteral("engine/orders_print/page%1.txt").arg(page)));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(golden.readAll()))
            << "page " << page.toStdString();
    }

    const QString picture = dir.filePath(QStringLiteral("page1"));
    RunTool(QStringLiteral("pdftoppm"),
            {"-r", "40", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, picture});
    const QImage printed(picture + QStringLiteral(".png"));
    const QImage golden(qortest::dataPath(QStringLiteral("engine/orders_print/page1.png")));
    ASSERT_FALSE(golden.isNull());
    ASSERT_EQ(printed.size(), golden.size());
    EXPECT_TRUE(printed.convertToFormat(QImage::Format_RGB32) ==
                golden.convertToFormat(QImage::Format_RGB32));
}

// Unless a preview is attached (which may draw any page while the report is prepared), the
// first pass writes its bands without the objects on them and leaves the texts nobody sees
// unevaluated; the pages, breaks, totals and "Page N of M" of the final pass are the same.
TEST_F(PrintOrdersTest, FirstPassLeavesOutOnlyWhatNobodySees) {
    TObjectPtr<TPreviewStub> preview(Construct<TPreviewStub>(nullptr));
    QString pages[2];
    for (const bool attached : {false, true}) {
        report->SetPreview(attached ? preview.get() : nullptr);
        ASSERT_TRUE(Prepare());
        ASSERT_EQ(Store()->Count(), 20);
        pages[attached] = Dump();
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("'Page 1 of 20'")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("'Page 20 of 20'")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("'Total 8692.5'")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("'Grand total 620636.25'")));

    for (const bool attached : {false, true}) {
        report->SetPreview(attached ? preview.get() : nullptr);
        int firstPassObjects = 0;
        report->OnBeforePrint = [&](TqorReportComponent*) {
            if (Engine()->FinalPass || Store()->CurPage < 0) return;
            const TqorXMLItem* page = Store()->CurXMLPage();
            for (int i = 0; i < page->Count(); ++i)
                firstPassObjects += page->Items(i)->Count();
        };
        ASSERT_TRUE(Prepare());
        EXPECT_EQ(firstPassObjects > 0, attached);
        EXPECT_EQ(Dump(), pages[0]);
    }
    report->OnBeforePrint = {};
    report->SetPreview(nullptr);
}

// A group total that wraps into a taller footer decides the layout: the first pass counts it
// then, so "Page N of M" gives the final count of pages.
TEST_F(PrintOrdersTest, FirstPassCountsTotalsThatDecideTheLayout) {
    auto* total = ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo10")));
    ASSERT_TRUE(total);
    ASSERT_TRUE(total->Text().startsWith(QStringLiteral("Total [SUM(")));
    total->SetWidth(12 * ordersreport::detail::mm);
    total->SetStretchMode(smActualHeight);
    static_cast<TqorBand*>(total->Parent())->Stretched = true;
    ASSERT_TRUE(Prepare());
    const int pages = Store()->Count();
    EXPECT_GT(pages, 20);
    const QString dump = Dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("'Page 1 of %1'").arg(pages))) << pages;
    EXPECT_TRUE(dump.contains(QStringLiteral("8692.5")));
}

// Pages moved out to the temporary file while preparing go back there once printed.
TEST_F(PrintOrdersTest, PrintingWithTheFileCacheKeepsNoPrintedPage) {
    report->EngineOptions()->SetUseFileCache(true);
    report->EngineOptions()->SetMaxMemSize(0);
    ASSERT_TRUE(Prepare());
    const TqorXMLItem* pages = Store()->RootChild(QStringLiteral("previewpages"));
    const auto loaded = [&] {
        int count = 0;
        for (int i = 0; i < pages->Count(); ++i)
            count += pages->Items(i)->Loaded() ? 1 : 0;
        return count;
    };
    const int loadedBefore = loaded();
    EXPECT_LT(loadedBefore, 5);
    PrintToPdf();
    EXPECT_EQ(loaded(), loadedBefore);
    // The pages come back whole, as often as they are asked for.
    const QString first = Dump();
    EXPECT_EQ(Dump(), first);
    EXPECT_TRUE(first.contains(QStringLiteral("'Grand total 620636.25'")));
}

} // namespace
