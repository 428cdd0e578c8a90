// Pages and columns: page header and footer rules, the summary, repeated headers, page
// columns, blocks kept together and vertical bands across horizontal pages.
#include "engine_support.h"

namespace {

using EnginePagesTest = EngineTest;

TEST_F(EnginePagesTest, GoldenPages) {
    const TGoldenCase cases[] = {
        {"pagerules", 18},
        {"pagecolumns", 30},
        {"keep", 16},
        {"vertical", 3},
    };
    for (const TGoldenCase& c : cases)
        ExpectGoldenRun(c);
}

} // namespace

namespace {

TEST_F(EnginePagesTest, KeptGroupMovesWithItsOutlineEntries) {
    AddTable(QStringLiteral("Customers"), 16);
    Load(QStringLiteral("keep.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(DumpOutline().toStdString(), "Austria 0 20\nBelgium 0 140\nChile 1 20\nDenmark 1 140\n");

    // A kept group taller than a page moves to a fresh page once and then breaks like any
    // other: each of the four groups of 16 rows fills a page and runs over onto the next.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 64);
    Load(QStringLiteral("keep.qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString dump = Dump();
    EXPECT_EQ(Store()->Count(), 8);
    EXPECT_EQ(dump.count(QStringLiteral("GroupHeader1 0 20 302.36 20")), 4) << dump.toStdString();
    EXPECT_EQ(dump.count(QStringLiteral("GroupFooter1 0 80 302.36 20")), 4);
}

} // namespace

namespace {

// A horizontal master band over Customers crossing a vertical data band of `vRows` rows
// (80..120) and a vertical footer (130..170).
QString CrossBands(int vRows) {
    return QStringLiteral(
               "<TqorMasterData Name=\"VData\" Vertical=\"True\" Left=\"80\" Top=\"0\" Width=\"40\" "
               "Height=\"300\" "
               "RowCount=\"%1\"/>"
               "<TqorFooter Name=\"VFooter\" Vertical=\"True\" Left=\"130\" Top=\"0\" Width=\"40\" "
               "Height=\"300\"/>"
               "<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" "
               "DataSetName=\"Customers\">"
               "<TqorMemoView Name=\"Cell\" Left=\"80\" Top=\"0\" Width=\"40\" Height=\"20\" "
               "Text=\"[Line]\"/>"
               "<TqorMemoView Name=\"End\" Left=\"130\" Top=\"0\" Width=\"40\" Height=\"20\" Text=\"end\"/>"
               "</TqorMasterData>")
        .arg(vRows);
}

TEST_F(EnginePagesTest, VerticalFooterFollowsTheLastColumnAndEndlessWidthWidens) {
    AddTable(QStringLiteral("Customers"), 2);
    LoadBands(CrossBands(3));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString row =
        QStringLiteral("    Cell 0 0 40 20 '1'\n    Cell 40 0 40 20 '2'\n    Cell 80 0 40 20 '3'\n"
                       "    End 120 0 40 20 'end'\n");
    EXPECT_EQ(Dump().toStdString(), ("page 1 (378 x 378)\n  MasterData1 0 0 302.36 20\n" + row +
                                     "  MasterData1 0 20 302.36 20\n" + row)
                                        .toStdString());

    // Twelve columns of 40 and the footer are 520 pixels: an endless width takes them all.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 2);
    LoadBands(CrossBands(12), QStringLiteral("EndlessWidth=\"True\""));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Store()->Count(), 1);
    EXPECT_EQ(Dump().count(QStringLiteral("Cell ")), 24);
    EXPECT_GT(Store()->GetPageSize(0).X, 520);

    // A vertical header wider than the page is shown at the left of every further horizontal
    // page without adding pages of its own: the header's page and one per column.
    TearDown();
    SetUp();
    AddTable(QStringLiteral("Customers"), 1);
    LoadBands(QStringLiteral(
        "<TqorHeader Name=\"VHeader\" Vertical=\"True\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"300\" "
        "ReprintOnNewPage=\"True\"/>"
        "<TqorMasterData Name=\"VData\" Vertical=\"True\" Left=\"410\" Top=\"0\" Width=\"40\" Height=\"300\" "
        "RowCount=\"3\"/>"
        "<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" "
        "DataSetName=\"Customers\">"
        "<TqorMemoView Name=\"Cell\" Left=\"410\" Top=\"0\" Width=\"40\" Height=\"20\" Text=\"[Line]\"/>"
        "</TqorMasterData>"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    EXPECT_EQ(Store()->Count(), 4);
}

TEST_F(EnginePagesTest, ColumnFooterEndsEveryHorizontalPageOnce) {
    // Twelve columns and the vertical footer run over two horizontal pages; each of them
    // ends with the column footer below the last row, once, with the same total.
    AddTable(QStringLiteral("Customers"), 3);
    LoadBands(CrossBands(12) +
              QStringLiteral("<TqorColumnFooter Name=\"ColumnFooter1\" Left=\"0\" Top=\"200\" Width=\"300\" "
                             "Height=\"20\"><TqorMemoView Name=\"Total\" Left=\"0\" Top=\"0\" Width=\"60\" "
                             "Height=\"20\" Text=\"[COUNT(MasterData1)]\"/></TqorColumnFooter>"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ASSERT_EQ(Store()->Count(), 2);
    const QStringList pages = Dump().split(QStringLiteral("page "), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_EQ(page.count(QStringLiteral("ColumnFooter1 0 60 302.36 20")), 1) << page.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("Total 0 0 60 20 '3'")), 1) << page.toStdString();
    }
}

} // namespace

namespace {

TEST_F(EnginePagesTest, OverlaysAndAKeptFooter) {
    AddTable(QStringLiteral("Customers"), 14);
    const QString bands = QStringLiteral(
        "<TqorOverlay Name=\"Under\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"50\"/>"
        "<TqorOverlay Name=\"Over\" Left=\"0\" Top=\"60\" Width=\"300\" Height=\"40\" PrintOnTop=\"True\"/>"
        "<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"120\" Width=\"300\" Height=\"20\" "
        "DataSetName=\"Customers\" KeepFooter=\"True\"/>"
        "<TqorFooter Name=\"Footer1\" Left=\"0\" Top=\"150\" Width=\"300\" Height=\"30\"/>");
    LoadBands(bands);
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    const QString dump = Dump();
    // 14 rows end at 280: the footer does not fit and takes the last row with it.
    EXPECT_TRUE(dump.startsWith(
        QStringLiteral("page 1 (378 x 378)\n  Under 0 0 302.36 50\n  MasterData1 0 0 302.36 20\n")))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("  MasterData1 0 240 302.36 20\n  Over 0 0 302.36 40\npage 2")))
        << dump.toStdString();
    EXPECT_TRUE(dump.endsWith(
        QStringLiteral("page 2 (378 x 378)\n  Under 0 0 302.36 50\n  MasterData1 0 0 302.36 20\n"
                       "  Footer1 0 20 302.36 30\n  Over 0 0 302.36 40\n")))
        << dump.toStdString();
}

} // namespace
