// The export run: the calls a filter receives and their order, page selection, suppressed
// page headers and footers, data-only exports, stops and failures.
#include "test_output_support.h"

#include <QRegularExpression>

namespace {

// Logs every call as "start", "page 1", "object _pagebackground 37.7953,0", "finish page 1",
// "finish".
class TRecordingFilter : public TPublished<TRecordingFilter, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingFilter"); }
    using TPublished::TPublished;
    TModalResult ShowModal() override {
        OutputLog().append(QStringLiteral("dialog"));
        return DialogResult;
    }
    bool Start() override {
        OutputLog().append(QStringLiteral("start"));
        return StartResult;
    }
    void StartPage(TqorReportPage*, int index) override {
        OutputLog().append(QStringLiteral("page %1").arg(index));
    }
    void ExportObject(TqorComponent* obj) override {
        QString line = QStringLiteral("object ") + obj->Name();
        if (auto* memo = ObjectAs<TqorCustomMemoView>(obj)) line += u' ' + memo->Text().trimmed();
        if (obj->Name() == u"_pagebackground")
            line += QStringLiteral(" %1,%2").arg(double(obj->AbsLeft())).arg(double(obj->AbsTop()));
        OutputLog().append(line);
        if (OnObject) OnObject(obj);
    }
    void FinishPage(TqorReportPage*, int index) override {
        OutputLog().append(QStringLiteral("finish page %1").arg(index));
    }
    void Finish() override { OutputLog().append(QStringLiteral("finish")); }

    TModalResult DialogResult = mrOk;
    bool StartResult = true;
    std::function<void(TqorComponent*)> OnObject;
};

class ExportRunTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        filter.reset(Construct<TRecordingFilter>());
        filter->ShowDialog = false;
        filter->ShowProgress = false;
        report->EngineOptions()->SetNewSilentMode(simSilent);
    }
    void TearDown() override {
        filter.reset();
        OutputTest::TearDown();
    }
    // Pages of a header, a data band and a footer, each band holding one text object.
    void PrepareBanded(int count) {
        TqorReportPage* page = AddReportPage();
        page->SetLeftMargin(10);
        page->SetRightMargin(5);
        page->SetTopMargin(0);
        auto* header = AddBand<TqorPageHeader>(page, 0, 20);
        header->SetName("Header");
        AddMemo(header, 0, "head")->SetName("HeadText");
        auto* data = AddBand<TqorMasterData>(page, 20, 20);
        data->SetName("Data");
        AddMemo(data, 0, "row")->SetName("RowText");
        auto* footer = AddBand<TqorPageFooter>(page, 40, 20);
        footer->SetName("Footer");
        AddMemo(footer, 0, "foot")->SetName("FootText");
        BeginPreparation();
        for (int i = 0; i < count; ++i) {
            Pages()->AddPageAction = apAdd;
            Pages()->AddPage(page);
            PlaceBand(header, 0);
            PlaceBand(data, 20, {QStringLiteral("row%1").arg(i + 1)});
            PlaceBand(footer, 40);
        }
        Pages()->Finish();
        OutputLog().clear();
    }

    TObjectPtr<TRecordingFilter> filter;
};

// The filter is called with ShowDialog on, so "dialog" heads the log; the other settings stay as
// SetUp left them.
TEST_F(ExportRunTest, FilterSeesPagesAndObjectsInOrder) {
    PrepareBanded(2);
    bool began = false;
    // The handler checks that the sender is the filter itself, and its "begin" line shows the
    // event falls between the dialog and Start.
    filter->OnBeginExport = [&](TObject* sender) {
        began = sender == filter.get();
        OutputLog().append(QStringLiteral("begin"));
    };
    filter->ShowDialog = true;
    EXPECT_TRUE(Pages()->Export(filter.get()));
    EXPECT_TRUE(began);
    // Export hands the report to the filter before any filter call, so filters can reach the
    // report during the run.
    EXPECT_EQ(filter->Report, report.get());
    // The background is offset by the page margins: left margin 10 gives x = 10 * qo01cm (37.7953
    // in the class comment), and top margin 0 gives y 0.
    const QString back = QStringLiteral("object _pagebackground %1,0").arg(double(10 * qo01cm));
    // Page indices are 0-based. Each page logs StartPage, the background, then each band followed
    // by its memo, then FinishPage; Finish comes once, after the last page.
    EXPECT_EQ(OutputLog(), QStringList({"dialog",
                                        "begin",
                                        "start",
                                        "page 0",
                                        back,
                                        "object Header",
                                        "object HeadText head",
                                        "object Data",
                                        "object RowText row1",
                                        "object Footer",
                                        "object FootText foot",
                                        "finish page 0",
                                        "page 1",
                                        back,
                                        "object Header",
                                        "object HeadText head",
                                        "object Data",
                                        "object RowText row2",
                                        "object Footer",
                                        "object FootText foot",
                                        "finish page 1",
                                        "finish"}));
    // Without a preview the rebuilt pages are not kept.
    EXPECT_EQ(Pages()->PageCacheCount(), 0);
}

// PageNumbers is 1-based while StartPage indices are 0-based, so "2,4" yields pages 1 and 3, and
// "4-" runs from page 3 to the last page.
TEST_F(ExportRunTest, SelectionSuppressionAndDataOnly) {
    PrepareBanded(5);
    struct Case {
        QString pageNumbers;
        bool curPage, suppress, dataOnly;
        QStringList expected; // the log without background, band and finish lines
    };
    const std::vector<Case> cases = {
        {"2,4", false, false, false, {"page 1", "head", "row2", "foot", "page 3", "head", "row4", "foot"}},
        // No preview: the current page is the first.
        {"3", true, false, false, {"page 0", "head", "row1", "foot"}},
        // Headers only on the report's first page, footers only on its last.
        {"1,2,5", false, true, false, {"page 0", "head", "row1", "page 1", "row2", "page 4", "row5", "foot"}},
        {"4-", false, false, true, {"page 3", "row4", "page 4", "row5"}},
    };
    for (const Case& c : cases) {
        OutputLog().clear();
        // All four settings are assigned in every case, so nothing left over from an earlier case
        // decides a later one.
        filter->PageNumbers = c.pageNumbers;
        filter->CurPage = c.curPage;
        filter->SuppressPageHeadersFooters = c.suppress;
        filter->DataOnly = c.dataOnly;
        EXPECT_TRUE(Pages()->Export(filter.get()));
        QStringList seen;
        // Keeps the page lines and the memo lines only. A memo line has exactly two spaces, a band
        // line has one, and the background line is excluded by name. Section 2 is the memo text.
        for (const QString& line : OutputLog()) {
            if (line.startsWith(u"page ")) seen.append(line);
            if (line.startsWith(u"object ") && line.count(u' ') == 2 && !line.contains(u"_pagebackground"))
                seen.append(line.section(u' ', 2));
        }
        EXPECT_EQ(seen, c.expected) << c.pageNumbers.toStdString();
        // With DataOnly nothing outside data bands, not even the background.
        EXPECT_EQ(OutputLog().filter("_pagebackground").isEmpty(), c.dataOnly);
    }
}

// Three pages are prepared, but the stop and error cases below never reach page 1.
TEST_F(ExportRunTest, CancelledStoppedAndFailedRuns) {
    PrepareBanded(3);
    // The dialog cancelled: nothing.
    filter->ShowDialog = true;
    // A cancelled dialog makes Export return false before Start, so the log holds only "dialog".
    filter->DialogResult = mrCancel;
    EXPECT_FALSE(Pages()->Export(filter.get()));
    EXPECT_EQ(OutputLog(), QStringList({"dialog"}));
    // A null filter is rejected with false.
    EXPECT_FALSE(Pages()->Export(nullptr));

    // A stop after the second object: the page and the run still finish, and it is a success.
    filter->ShowDialog = false;
    OutputLog().clear();
    // Object 1 is the background and object 2 is "object Header". Terminating there skips the rest
    // of the page, yet FinishPage and Finish still run, and Export returns true with no error
    // text.
    int objects = 0;
    filter->OnObject = [&](TqorComponent*) {
        if (++objects == 2) report->SetTerminated(true);
    };
    EXPECT_TRUE(Pages()->Export(filter.get()));
    EXPECT_EQ(OutputLog(),
              QStringList({"start", "page 0", OutputLog()[2], "object Header", "finish page 0", "finish"}));
    EXPECT_TRUE(report->Errors()->Text().isEmpty());

    // A filter error: pages and run finish, the error is reported and the export fails.
    OutputLog().clear();
    // The throw comes after RowText's line has been logged. The run finishes page 0 and the whole
    // run but starts no further page, and the thrown message lands in the report's errors.
    filter->OnObject = [&](TqorComponent* obj) {
        if (obj->Name() == u"RowText") throw EWriteError(QStringLiteral("Disk full"));
    };
    EXPECT_FALSE(Pages()->Export(filter.get()));
    EXPECT_EQ(OutputLog().last(), u"finish");
    EXPECT_EQ(OutputLog()[OutputLog().size() - 2], u"finish page 0");
    EXPECT_EQ(report->Errors()->Text().trimmed(), u"Disk full");

    // A filter that cannot start gets no page and no Finish, and the export is no success.
    OutputLog().clear();
    // The errors are cleared so the count below sees only the failed Start.
    report->Errors()->Clear();
    filter->OnObject = nullptr;
    // Start returning false ends the run at once: no StartPage and no Finish, one error recorded,
    // and Export returns false.
    filter->StartResult = false;
    EXPECT_FALSE(Pages()->Export(filter.get()));
    EXPECT_EQ(OutputLog(), QStringList({"start"}));
    EXPECT_EQ(report->Errors()->Count(), 1);
}

// Printing a dot-matrix report goes through qorDotMatrixExportFilter. The print page numbers "2"
// select index 1 only, the filter's dialog ends up switched off, and both print events fire in
// order.
TEST_F(ExportRunTest, DotMatrixReportsPrintThroughTheirFilter) {
    PrepareBanded(3);
    report->SetDotMatrixReport(true);
    report->PrintOptions()->PageNumbers = QStringLiteral("2");
    qorDotMatrixExportFilter = filter.get();
    QStringList events;
    report->OnPrintReport = [&](TObject*) { events.append("print"); };
    report->OnAfterPrintReport = [&](TObject*) { events.append("after"); };
    EXPECT_TRUE(Pages()->Print());
    EXPECT_EQ(events, QStringList({"print", "after"}));
    EXPECT_FALSE(filter->ShowDialog);
    EXPECT_EQ(OutputLog().filter(QRegularExpression(QStringLiteral("^page "))), QStringList({"page 1"}));
    // The filter going away takes the reference with it.
    filter.reset();
    EXPECT_EQ(qorDotMatrixExportFilter, nullptr);
}

// In simReThrow mode the collected error text is raised as an Exception after the run, instead of
// Export just returning false.
TEST_F(ExportRunTest, ReThrowModeRaisesTheCollectedText) {
    PrepareBanded(1);
    report->EngineOptions()->SetNewSilentMode(simReThrow);
    filter->OnObject = [](TqorComponent*) { throw EWriteError(QStringLiteral("Disk full")); };
    try {
        Pages()->Export(filter.get());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The message is a fixed line followed by each error, with CRLF after every line.
        EXPECT_EQ(e.Message(), QStringLiteral("The following error(s) have occured:\r\nDisk full\r\n"));
    }
}

} // namespace
