// The prepared-pages store: anchors, logical page numbers, current-page queries, cut and paste,
// page edits and appending another report.
#include "platform/Formatting.h"
#include "test_previewpages_support.h"

namespace {

// Each test starts with one template page holding one band and one memo, with preparation already
// begun.
class EditTest : public PreviewPagesTest {
protected:
    void SetUp() override {
        PreviewPagesTest::SetUp();
        page = AddReportPage();
        band = AddBand(page, 0, 20);
        AddMemo(band, 0, QStringLiteral("x"));
        BeginPreparation();
    }
    // At reads an anchor item's page and top attributes as integers.
    std::pair<int, int> At(TqorXMLItem* item) {
        return {item->Prop(QStringLiteral("page")).toInt(), item->Prop(QStringLiteral("top")).toInt()};
    }
    TqorReportPage* page = nullptr;
    TqorMasterData* band = nullptr;
};

TEST_F(EditTest, AnchorsAreFoundByTextFromTheLastOne) {
    TqorPreviewPages* pages = Pages();
    // An unknown anchor gives page 1 and a current position of -1.
    EXPECT_EQ(pages->GetAnchorPage(QStringLiteral("nowhere")), 1);
    EXPECT_EQ(pages->GetAnchorCurPosition(), -1);
    EXPECT_EQ(pages->RootChild(QStringLiteral("anchors")), nullptr); // asking makes nothing
    pages->AddPage(page);
    Engine()->CurY = 12.5; // rounded halves to even
    pages->AddAnchor(QStringLiteral("first"));
    pages->AddPage(page);
    pages->AddPage(page);
    Engine()->CurY = 40.6;
    const QString tricky = QStringLiteral("A & \"B\" <c>\r\nd");
    // This text holds every character the XML attribute must escape: ampersand, quote, angle
    // brackets, CR and LF.
    pages->AddAnchor(tricky);
    pages->AddAnchor(QStringLiteral("FIRST"));

    EXPECT_EQ(pages->GetAnchorPage(QStringLiteral("first")), 3); // the last one added counts
    EXPECT_EQ(pages->GetAnchorPage(tricky), 3);
    // FindAnchor also matches the lowered text.
    TqorXMLItem* found = pages->FindAnchor(tricky.toLower());
    ASSERT_NE(found, nullptr);
    // Each special character is written as a decimal character reference. 40.6 rounds to top 41 on
    // zero-based page 2.
    EXPECT_EQ(found->Text(), u"text=\"A &#38; &#34;B&#34; &#60;c&#62;&#13;&#10;d\" page=\"2\" top=\"41\"");
    // CurY 12.5 rounded half to even gives top 12 on page 0.
    EXPECT_EQ(At(pages->RootChild(QStringLiteral("anchors"))->Items(0)), std::make_pair(0, 12));
    // The current position is the index of the last anchor: three anchors, so 2.
    EXPECT_EQ(pages->GetAnchorCurPosition(), 2);
}

// The anchors at 500 and 520 come after position 0. They move to the current page, page 1, shifted
// so the first lands at top 30: 500 becomes 30 and 520 becomes 30 + 20 = 50.
TEST_F(EditTest, ShiftAnchorsMovesTheAnchorsAfterThePositionToTheCurrentPage) {
    TqorPreviewPages* pages = Pages();
    pages->AddPage(page);
    for (int top : {100, 500, 520}) {
        Engine()->CurY = top;
        pages->AddAnchor(QString::number(top));
    }
    pages->AddPage(page);
    pages->ShiftAnchors(0, 30);
    TqorXMLItem* anchors = pages->RootChild(QStringLiteral("anchors"));
    EXPECT_EQ(At(anchors->Items(0)), std::make_pair(0, 100));
    EXPECT_EQ(At(anchors->Items(1)), std::make_pair(1, 30));
    EXPECT_EQ(At(anchors->Items(2)), std::make_pair(1, 50));
    for (int from : {-2, 2, 9})
        pages->ShiftAnchors(from, 0); // nothing after those positions
    EXPECT_EQ(At(anchors->Items(2)), std::make_pair(1, 50));
}

// Pages are numbered within a group until ResetLogicalPageNumber closes it and writes the group's
// total into each of its records.
TEST_F(EditTest, LogicalPageNumbersCountWithinGroupsAndCloseThem) {
    TqorPreviewPages* pages = Pages();
    for (int i = 0; i < 3; ++i) {
        pages->AddPage(page);
        EXPECT_EQ(pages->GetLogicalPageNo(), i + 1);
        EXPECT_EQ(pages->GetLogicalTotalPages(), 0); // the group is still open
    }
    // Closing the first group writes t="3" into the records of its three pages.
    pages->ResetLogicalPageNumber();
    pages->AddPage(page);
    pages->AddPage(page);
    pages->ResetLogicalPageNumber();
    const TqorXMLItem* numbers = pages->RootChild(QStringLiteral("logicalpagenumbers"));
    QStringList texts;
    for (int i = 0; i < numbers->Count(); ++i)
        texts.append(numbers->Items(i)->Text());
    EXPECT_EQ(texts, (QStringList{"n=\"1\" t=\"3\"", "n=\"2\" t=\"3\"", "n=\"3\" t=\"3\"", "n=\"1\" t=\"2\"",
                                  "n=\"2\" t=\"2\""}));
    // With CurPage 1 the record n="2" t="3" is read.
    pages->CurPage = 1;
    EXPECT_EQ(pages->GetLogicalPageNo(), 2);
    EXPECT_EQ(pages->GetLogicalTotalPages(), 3);

    // Without a record: the position since the first page, and the engine's total.
    pages->CurPage = 7;
    pages->FirstPage = 2;
    Engine()->TotalPages = 10;
    // With no record for page 7, the number is 7 - 2 + 1 = 6 and the total is 10 - 2 = 8.
    EXPECT_EQ(pages->GetLogicalPageNo(), 6);
    EXPECT_EQ(pages->GetLogicalTotalPages(), 8);
}

TEST_F(EditTest, CurrentPageQueriesSeeTheBandsWritten) {
    // Adding bands to the template calls for preparation to begin again, so their source copies
    // exist.
    auto* header = AddBand<TqorPageHeader>(page, 0, 30);
    auto* footer = AddBand<TqorPageFooter>(page, 900, 50);
    BeginPreparation();
    TqorPreviewPages* pages = Pages();
    pages->AddPage(page);
    pages->AddObject(footer);
    EXPECT_EQ(pages->GetLastY(0), 0); // page footers do not count
    EXPECT_TRUE(pages->BandExists(footer));
    EXPECT_FALSE(pages->BandExists(band));
    pages->AddObject(header);
    band->SetLeft(200);
    PlaceBand(band, 100);
    // Three top-level items are on the page: footer, header and band.
    EXPECT_EQ(pages->GetCurPosition(), 3);
    EXPECT_TRUE(pages->BandExists(band));
    // The band placed at 100 with height 20 ends at 120.
    EXPECT_EQ(pages->GetLastY(0), 120);
    EXPECT_EQ(pages->GetLastY(200.0005L), 120); // the same column within 0.001
    EXPECT_EQ(pages->GetLastY(300), 30);        // other columns see only the page header
}

TEST_F(EditTest, CutAndPasteMoveTheTopLevelItemsByTheFirstOnesOffset) {
    TqorPreviewPages* pages = Pages();
    pages->AddPage(page);
    // Three bands are placed at tops 10, 700 and 720; the last is moved left by 5.5.
    PlaceBand(band, 10);
    PlaceBand(band, 700);
    band->SetLeft(5.5L);
    PlaceBand(band, 720);
    const int position = 1;
    // Cutting from position 1 takes the bands at 700 and 720 into the cutted child and leaves one
    // item on the page.
    pages->CutObjects(position);
    EXPECT_EQ(pages->GetCurPosition(), 1);
    EXPECT_EQ(pages->RootChild(QStringLiteral("cutted"))->Count(), 2);
    pages->AddPage(page);
    {
        // The comma decimal separator is in force only during the paste. The l value still comes
        // out as 0.25, so the written numbers do not follow these settings.
        FormatSettingsScope comma([] {
            TFormatSettings settings = TFormatSettings::Invariant();
            settings.DecimalSeparator = u',';
            return settings;
        }());
        // All cut items shift by the first one's offset from the paste point. The top shifts by 40
        // - 700 = -660, so 720 becomes 60. The left shifts by 0.25, so 5.5 becomes 5.75.
        pages->PasteObjects(0.25L, 40);
    }
    EXPECT_EQ(pages->RootChild(QStringLiteral("cutted")), nullptr);
    TqorXMLItem* current = pages->CurXMLPage();
    ASSERT_EQ(current->Count(), 2);
    EXPECT_EQ(current->Items(0)->Prop(QStringLiteral("t")), u"40");
    EXPECT_EQ(current->Items(0)->Prop(QStringLiteral("l")), u"0.25");
    EXPECT_EQ(current->Items(1)->Prop(QStringLiteral("t")), u"60");
    EXPECT_EQ(current->Items(1)->Prop(QStringLiteral("l")), u"5.75");
    EXPECT_EQ(current->Items(1)->Items(0)->Name(), u"m1"); // children ride along unchanged

    pages->CutObjects(5); // nothing to cut still makes "cutted", and paste removes it
    pages->PasteObjects(0, 0);
    EXPECT_EQ(pages->RootChild(QStringLiteral("cutted")), nullptr);
}

TEST_F(EditTest, PagesAreAddedDeletedAndModified) {
    TqorPreviewPages* pages = Pages();
    pages->AddEmptyPage(0); // nothing on an empty store
    pages->DeletePage(0);
    EXPECT_EQ(pages->Count(), 0);
    pages->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("one")});
    pages->DeletePage(0); // the last page is never deleted
    EXPECT_EQ(pages->Count(), 1);
    pages->Finish();

    // Rebuilding page 0 fills the cache, and AddEmptyPage then empties it.
    pages->GetPage(0);
    pages->AddEmptyPage(0);
    EXPECT_EQ(pages->PageCacheCount(), 0);
    EXPECT_EQ(pages->Count(), 2);
    // The empty page goes in front and is named page0, after source page 0.
    EXPECT_EQ(pages->RootChild(QStringLiteral("previewpages"))->Items(0)->Name(), u"page0");
    EXPECT_TRUE(TextsOf(pages->GetPage(0)).isEmpty());
    EXPECT_EQ(TextsOf(pages->GetPage(1)), (QStringList{"one"}));

    TqorReportPage* edited = pages->GetPage(1);
    ObjectAs<TqorMemoView>(edited->Objects().at(0)->Objects().at(0))->SetText(QStringLiteral("edited"));
    edited->Objects().at(0)->SetTop(333);
    // ModifyPage replaces the page's XML with the whole edited page in class form. That item is
    // not unloadable, and the page cache is cleared.
    pages->ModifyPage(1, edited);
    TqorXMLItem* item = pages->RootChild(QStringLiteral("previewpages"))->Items(1);
    EXPECT_EQ(item->Name(), u"TqorReportPage");
    EXPECT_FALSE(item->Unloadable());
    EXPECT_EQ(pages->PageCacheCount(), 0); // the edited page is built anew
    TqorReportPage* after = pages->GetPage(1);
    EXPECT_EQ(after->Name(), page->Name());
    EXPECT_EQ(after->Objects().at(0)->Name(), band->Name());
    EXPECT_EQ(after->Objects().at(0)->Top(), 333);
    EXPECT_EQ(TextsOf(after), (QStringList{"edited"}));

    // Objects added to a page edited whole go in class form.
    pages->CurPage = 1;
    PlaceBand(band, 400, {QStringLiteral("added")});
    // A band added to a page stored whole is also written in class form, not under its alias.
    EXPECT_EQ(item->Items(1)->Name(), u"TqorMasterData");

    // With two pages, deleting page 0 removes the empty one and leaves the edited page.
    pages->DeletePage(0);
    EXPECT_EQ(pages->Count(), 1);
    EXPECT_EQ(TextsOf(pages->GetPage(0)), (QStringList{"edited", "added"}));
}

TEST_F(EditTest, UpdatePageDimensionsSetsTheSourcePagesPaper) {
    TqorPreviewPages* pages = Pages();
    pages->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("x")});
    // A page rebuilt before the change has the template's paper, one rebuilt after it the new.
    EXPECT_NEAR(double(pages->GetPage(0)->PaperWidth()), double(page->PaperWidth()), 1e-6);
    // Given in qo01cm units, the new paper reads back as width 100 and height 250 on the source
    // page.
    pages->UpdatePageDimensions(page, qo01cm * 100, qo01cm * 250);
    TqorReportPage* source = pages->SourcePages(0);
    EXPECT_EQ(source->PaperSize(), 256);
    EXPECT_NEAR(double(source->PaperWidth()), 100, 1e-6);
    EXPECT_NEAR(double(source->PaperHeight()), 250, 1e-6);
    // Without clearing the cache, GetPage(0) would return the page built before the change, with
    // the old paper.
    pages->ClearPageCache();
    TqorReportPage* rebuilt = pages->GetPage(0);
    EXPECT_EQ(rebuilt->PaperSize(), 256);
    EXPECT_NEAR(double(rebuilt->PaperHeight()), 250, 1e-6);
}

TEST_F(EditTest, AddFromAppendsPagesAnchorsAndOutlineOfAnotherReport) {
    TqorPreviewPages* pages = Pages();
    pages->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("mine")});
    pages->Finish();

    // The other report is prepared by hand the same way: clear its store, add the source page,
    // begin the pass, then add pages and place the band.
    TObjectPtr<TqorReport> other(Construct<TqorReport>());
    static_cast<TTestEngine*>(other->Engine())->FinalPass = true;
    auto* otherPage = Construct<TqorReportPage>(other.get());
    otherPage->CreateUniqueName();
    auto* otherBand = Construct<TqorMasterData>(otherPage);
    otherBand->CreateUniqueName();
    otherBand->SetBounds(0, 0, 700, 30);
    auto* otherMemo = Construct<TqorMemoView>(otherBand);
    otherMemo->CreateUniqueName();
    auto* theirs = static_cast<TqorPreviewPages*>(other->PreviewPages());
    theirs->Clear();
    theirs->AddSourcePage(otherPage);
    theirs->BeginPass();
    for (int i = 0; i < 2; ++i) {
        theirs->AddPage(otherPage);
        // The band sits at top 50 with height 30, so its bottom is 80.
        otherBand->SetTop(50);
        otherMemo->SetText(QStringLiteral("theirs %1").arg(i));
        theirs->AddObject(otherBand);
    }
    // The anchor is added on their second page at top 55.
    static_cast<TTestEngine*>(other->Engine())->CurY = 55;
    theirs->AddAnchor(QStringLiteral("there"));
    theirs->Outline()->LevelRoot();
    theirs->Outline()->AddItem(QStringLiteral("chapter"), 50);
    theirs->Outline()->AddItem(QStringLiteral("section"), 60);
    theirs->Finish();

    // Their two pages are appended after our one: their page 1 becomes our index 2, which is also
    // where the anchor and the outline items now point.
    pages->AddFrom(other.get());
    ASSERT_EQ(pages->Count(), 3);
    EXPECT_EQ(pages->CurPage, 2);
    EXPECT_EQ(pages->GetAnchorPage(QStringLiteral("there")), 3);
    EXPECT_EQ(TextsOf(pages->GetPage(2)), (QStringList{"theirs 1"}));
    EXPECT_EQ(pages->GetPage(2)->Objects().at(0)->Name(), otherBand->Name());
    EXPECT_EQ(pages->GetLastY(0), 80); // their last page's lowest band
    TqorCustomOutline* outline = pages->Outline();
    outline->LevelRoot();
    ASSERT_EQ(outline->Count(), 1);
    QString text;
    int at = 0, top = 0;
    outline->GetItem(0, text, at, top);
    // The outline item keeps its top of 50; only its page moves to our index 2.
    EXPECT_EQ(std::make_tuple(text, at, top), std::make_tuple(QStringLiteral("chapter"), 2, 50));
    outline->LevelDown(0);
    outline->GetItem(0, text, at, top);
    EXPECT_EQ(std::make_tuple(text, at, top), std::make_tuple(QStringLiteral("section"), 2, 60));
}

} // namespace
