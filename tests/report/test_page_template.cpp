// Pages and bands in template files: every kind written and read back byte for byte.
#include "test_report_doubles.h"

#include "platform/Files.h"
#include "platform/Streams.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"
#include "report/qorDMPClass.h"
#include "tests/common/TestSupport.h"

namespace {

class PageTemplateTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        // The fresh report made for the round trip sets the same silent mode again, so both
        // reports run alike.
        report->EngineOptions()->SetNewSilentMode(simSilent);
    }
    QByteArray Save() {
        TMemoryStream stream;
        report->SaveToStream(stream);
        return stream.Bytes();
    }
    template <typename T>
    T* Make(TComponent* parent, const char* name) {
        auto* object = Construct<T>(parent);
        object->SetName(name);
        return object;
    }
    template <typename T>
    T* Find(const char* name) {
        return ObjectAs<T>(report->FindObject(name));
    }
    // A report with every kind of page and band, most of their properties away from their
    // defaults.
    void Build();
};

void PageTemplateTest::Build() {
    // Fixed dates keep the saved bytes the same on every run.
    report->ReportOptions()->CreateDate = 45000;
    report->ReportOptions()->LastChange = 45001;
    auto* data = Make<TqorDataPage>(report.get(), "Data");
    auto* orders = Make<TqorUserDataSet>(data, "Orders");

    auto* page = Make<TqorReportPage>(report.get(), "Page1");
    // The orientation is set before the paper size, so size 11 comes back as 210 wide and 148
    // high.
    page->SetOrientation(poLandscape);
    page->SetPaperSize(11);
    page->SetLeftMargin(10);
    page->SetRightMargin(20);
    page->SetTopMargin(30);
    page->SetBottomMargin(40.5L);
    page->SetMirrorMargins(true);
    page->SetColumns(2);
    page->SetBin(1);
    page->SetBinOtherPages(2);
    page->SetPageCount(2);
    page->SetColor(0xFFFFF0F0);
    page->Frame()->SetTyp({ftLeft, ftBottom});
    page->SetDataSet(orders);
    page->SetDuplex(dmVertical);
    page->OutlineText = "'Page ' + [Page]";
    page->TitleBeforeHeader = false;
    page->HGuides()->SetText("10\n20.5");
    page->OnBeforePrint = "PageBefore";

    auto* title = Make<TqorReportTitle>(page, "Title");
    title->SetHeight(40);
    title->Stretched = true;
    auto* child1 = Make<TqorChild>(page, "Child1");
    auto* child2 = Make<TqorChild>(page, "Child2");
    // This forms the chain Title → Child1 → Child2, which is checked after loading.
    title->SetChild(child1);
    child1->SetChild(child2);
    child2->KeepChild = true;
    auto* header = Make<TqorPageHeader>(page, "PageHeader1");
    header->PrintOnFirstPage = false;
    header->SetTop(60);
    auto* master = Make<TqorMasterData>(page, "MasterData1");
    master->SetTop(120);
    master->SetHeight(20);
    // The master's dataset is saved as a reference and must resolve back to Orders when loaded.
    master->SetDataSet(orders);
    master->SetColumns(2);
    master->SetColumnWidth(100);
    master->SetColumnGap(5.5L);
    // The row count is stored in the band's virtual dataset as RangeEndCount 3.
    master->SetRowCount(3);
    master->KeepTogether = true;
    master->OnMasterDetail = "Detail";
    auto* memo = Make<TqorMemoView>(master, "Memo1");
    memo->SetBounds(0, 0, 100, 20);
    memo->SetText("[Orders.\"Id\"]");
    auto* group = Make<TqorGroupHeader>(page, "GroupHeader1");
    group->Condition = "Orders.\"Customer\"";
    group->DrillDown = true;
    group->DrillName = "g1";
    auto* footer = Make<TqorGroupFooter>(page, "GroupFooter1");
    footer->HideIfSingleDataRecord = true;
    auto* overlay = Make<TqorOverlay>(page, "Overlay1");
    overlay->PrintOnTop = true;
    auto* vertical = Make<TqorDataBand4>(page, "Data41");
    vertical->Vertical = true;
    auto* pageFooter = Make<TqorPageFooter>(page, "PageFooter1");
    pageFooter->PrintOnLastPage = false;
    pageFooter->OnAfterCalcHeight = "FooterHeight";
    Make<TqorColumnHeader>(page, "ColumnHeader1");
    Make<TqorColumnFooter>(page, "ColumnFooter1");
    Make<TqorReportSummary>(page, "Summary");
    Make<TqorHeader>(page, "Header1")->ReprintOnNewPage = true;
    Make<TqorFooter>(page, "Footer1");
    // This band is bound by the dataset's name, not by a pointer.
    Make<TqorDetailData>(page, "DetailData1")->SetDataSetName("Orders");
    Make<TqorSubdetailData>(page, "SubdetailData1");
    Make<TqorDataBand5>(page, "Data51");
    Make<TqorDataBand6>(page, "Data61");

    auto* inner = Make<TqorReportPage>(report.get(), "Page2");
    // The hand-set dimensions make this page's paper size 256.
    inner->SetPaperWidth(100.5L);
    inner->SetPaperHeight(80);
    auto* subreport = Make<TqorSubreport>(master, "Subreport1");
    subreport->SetBounds(100, 0, 50, 20);
    subreport->SetPage(inner);
    // This subreport's page is Page2, and loading must restore the link both ways.
    subreport->SetPrintOnParent(true);

    auto* dmp = Make<TqorDMPPage>(report.get(), "Page3");
    // The defaults are applied before the font style, so the saved page carries both.
    dmp->SetDefaults();
    dmp->SetFontStyle({fsxBold});
    auto* dmpBand = Make<TqorMasterData>(dmp, "MasterData2");
    dmpBand->SetHeight(34);
    auto* dmpText = Make<TqorDMPMemoView>(dmpBand, "DMPMemo1");
    dmpText->SetBounds(9.6L, 0, 96, 17);
    dmpText->SetText("Name");
    dmpText->SetFontStyle({fsxCondensed, fsxWide});
    dmpText->SetTruncOutboundText(true);
    dmpText->SetDataSet(orders);
    dmpText->SetDataField("Name");
    auto* dmpLine = Make<TqorDMPLineView>(dmpBand, "DMPLine1");
    dmpLine->SetBounds(0, 17, 96, 0);
    auto* command = Make<TqorDMPCommand>(dmpBand, "DMPCommand1");
    // The command is written in #-number form and read back as the characters with those codes.
    command->SetCommand("#27#64");

    auto* dialog = Make<TqorDialogPage>(report.get(), "Dialog1");
    // The caption holds angle brackets, which the file form must escape and restore.
    dialog->SetCaption("Choose <one>");
    dialog->SetBorderStyle(bsSingle);
    dialog->SetBounds(10, 20, 300, 200);
    dialog->SetClientWidth(280);
    dialog->OnCloseQuery = "DialogCloseQuery";
    dialog->OnKeyPress = "DialogKey";
}

TEST_F(PageTemplateTest, EveryPageAndBandKindRoundTrips) {
    // The stored fixture is the exact byte form that both the built report and the reloaded one
    // must save.
    const QByteArray fixture = ReadFileBytes(qortest::dataPath("report/bands_pages.qo3"));
    Build();
    EXPECT_EQ(Save(), fixture);

    // A brand-new report replaces the built one, so everything checked below comes only from the
    // file.
    report.reset(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    TBytesStream stream(fixture);
    report->LoadFromStream(stream);
    // Load errors are reported before any byte comparison, so a failed read shows why.
    ASSERT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    EXPECT_EQ(Save(), fixture);

    auto* page = Find<TqorReportPage>("Page1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Orientation(), poLandscape);
    EXPECT_EQ(page->PaperSize(), 11);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 148);
    EXPECT_EQ(page->BottomMargin(), 40.5L);
    EXPECT_EQ(page->ColumnPositions()->Count(), 2);
    EXPECT_EQ(page->DataSet(), Find<TqorDataSet>("Orders"));
    EXPECT_EQ(Find<TqorBand>("Title")->Child(), Find<TqorChild>("Child1"));
    EXPECT_EQ(Find<TqorBand>("Child1")->Child(), Find<TqorChild>("Child2"));
    auto* master = Find<TqorMasterData>("MasterData1");
    EXPECT_EQ(master->DataSet(), Find<TqorDataSet>("Orders"));
    // A row count of 3 comes back in the virtual dataset's RangeEndCount.
    EXPECT_EQ(master->VirtualDataSet()->RangeEndCount, 3);
    EXPECT_EQ(master->ColumnGap(), 5.5L);
    EXPECT_TRUE(Find<TqorGroupHeader>("GroupHeader1")->DrillDown);
    auto* inner = Find<TqorReportPage>("Page2");
    EXPECT_EQ(Find<TqorSubreport>("Subreport1")->Page(), inner);
    EXPECT_EQ(inner->SubReport(), Find<TqorSubreport>("Subreport1"));
    EXPECT_EQ(inner->PaperSize(), 256);
    EXPECT_EQ(inner->PaperWidth(), 100.5L);
    auto* dmp = Find<TqorDMPPage>("Page3");
    EXPECT_EQ(dmp->FontStyle(), TqorDMPFontStyles({fsxBold}));
    // The defaults' whole columns survive the paper number that follows them in the file.
    EXPECT_EQ(dmp->PaperSize(), 9);
    // The DMP page width, counted in character columns, comes back as 82 whole columns.
    EXPECT_NEAR(double(dmp->PaperWidth() * qo01cm / qo1CharX), 82, 1e-9);
    auto* dmpText = Find<TqorDMPMemoView>("DMPMemo1");
    EXPECT_EQ(dmpText->FontStyle(), TqorDMPFontStyles({fsxCondensed, fsxWide}));
    EXPECT_EQ(dmpText->DataSet(), Find<TqorDataSet>("Orders"));
    EXPECT_EQ(Find<TqorDMPLineView>("DMPLine1")->FontStyle(), TqorDMPFontStyles({fsxBold}));
    EXPECT_EQ(Find<TqorDMPCommand>("DMPCommand1")->ToChr(), QStringLiteral(u"\x1b@"));
    auto* dialog = Find<TqorDialogPage>("Dialog1");
    EXPECT_EQ(dialog->Form()->Caption(), "Choose <one>");
    // After loading, the form's width reads back as 280.
    EXPECT_EQ(dialog->Form()->Width(), 280);
    EXPECT_EQ(dialog->BorderStyle(), bsSingle);
}

} // namespace
