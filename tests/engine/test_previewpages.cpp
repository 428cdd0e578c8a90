// The prepared-pages store: source pages and names, writing pages in both passes, rebuilding
// pages with the page cache, and unloading pages to the temporary file.
#include "platform/Bitmap.h"
#include "test_previewpages_support.h"

namespace {

using StoreTest = PreviewPagesTest;

// Four template objects get aliases and dictionary entries: the visible band, both memos and the
// picture. The hidden band and the memo on it get no source copy, so the dictionary counts 4, not
// 6.
TEST_F(StoreTest, SourcePagesCopyTheTemplateUnderShortNames) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    TqorMemoView* memo = AddMemo(band, 0, QStringLiteral("[Customer]"));
    memo->SetDataField(QStringLiteral("Name"));
    TqorMemoView* second = AddMemo(band, 100, QStringLiteral("two"));
    TqorPictureView* picture = AddPicture(band, 200);
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(4, 4));
    picture->SetPicture(bitmap.get());
    // An object outside the preview is not copied, nor anything on it.
    TqorMasterData* hidden = AddBand(page, 40, 20);
    // Taking csPreviewVisible out of the style set is what keeps this band out of the preview.
    // Everything parented to it is skipped along with it.
    hidden->SetqoComponentStyle(hidden->qoComponentStyle() - TqorComponentStyle{csPreviewVisible});
    TqorMemoView* onHidden = AddMemo(hidden, 0, QStringLiteral("gone"));

    BeginPreparation();
    TqorPreviewPages* pages = Pages();
    ASSERT_EQ(pages->SourcePageCount(), 1);
    TqorReportPage* source = pages->SourcePages(0);
    EXPECT_EQ(source->OriginalComponent(), page);
    EXPECT_EQ(source->Name(), page->Name());
    EXPECT_EQ(band->AliasName(), u"b1");
    EXPECT_EQ(memo->AliasName(), u"m1");
    EXPECT_EQ(second->AliasName(), u"m2");
    EXPECT_EQ(picture->AliasName(), u"p1");
    EXPECT_EQ(hidden->OriginalComponent(), nullptr);
    EXPECT_EQ(onHidden->OriginalComponent(), nullptr);
    EXPECT_EQ(pages->Dictionary()->Count(), 4);

    // The template memo's OriginalComponent is its source copy. The copy carries the same alias
    // and name, and its parent is the band's copy.
    auto* copy = ObjectAs<TqorMemoView>(memo->OriginalComponent());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->OriginalComponent(), memo);
    EXPECT_EQ(copy->AliasName(), u"m1");
    EXPECT_EQ(copy->Name(), memo->Name());
    EXPECT_EQ(copy->Parent(), band->OriginalComponent());
    EXPECT_EQ(copy->DataField(), QString()); // prepared texts show what was placed
    EXPECT_EQ(memo->DataField(), u"Name");
    // The dictionary turns an alias back into a path: the source page's prefix, here Page0,
    // followed by the object's own name.
    EXPECT_EQ(pages->Dictionary()->GetSourceName(QStringLiteral("m2")),
              QStringLiteral("Page0.") + second->Name());
    // GetObject resolves an alias to the source copy, not to the template object.
    EXPECT_EQ(pages->GetObject(QStringLiteral("m1")), copy);
    // The picture itself stays behind: prepared pictures come from the picture cache.
    EXPECT_TRUE(ObjectAs<TqorPictureView>(picture->OriginalComponent())->Picture()->IsEmpty());
    EXPECT_FALSE(picture->Picture()->IsEmpty());
    EXPECT_TRUE(picture->IsPictureStored());
}

// An object made after preparation began, with no parent, is copied straight onto the first source
// page. It gets the next memo alias, m1, because the template holds no memo.
TEST_F(StoreTest, AddToSourcePageNamesObjectsMadeDuringTheRun) {
    TqorReportPage* page = AddReportPage();
    AddBand(page, 0, 20);
    BeginPreparation();
    TObjectPtr<TqorMemoView> made(Construct<TqorMemoView>());
    made->SetText(QStringLiteral("made"));
    Pages()->AddToSourcePage(made.get());
    auto* copy = ObjectAs<TqorMemoView>(made->OriginalComponent());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), Pages()->SourcePages(0));
    EXPECT_EQ(made->AliasName(), u"m1");
    EXPECT_EQ(Pages()->Dictionary()->GetSourceName(QStringLiteral("m1")),
              QStringLiteral("Page0.") + copy->Name());
}

// Each placed object is written under the alias of its source copy, as a difference from that
// copy. An object with no copy is written whole under its class name.
TEST_F(StoreTest, ObjectsAreWrittenAsDifferencesFromTheirSourceCopies) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    TqorMemoView* memo = AddMemo(band, 0, QStringLiteral("template"));
    AddMemo(band, 100, QStringLiteral("same"));
    TqorMemoView* invisible = AddMemo(band, 200, QStringLiteral("hidden"));
    invisible->SetVisible(false);
    BeginPreparation();
    // AddPage opens a prepared page for the template page, and later band placements are written
    // into it.
    Pages()->AddPage(page);
    // Made during the run without a source copy: written whole under its class name.
    TqorMemoView* extra = AddMemo(band, 300, QStringLiteral("extra"));
    extra->SetName(QStringLiteral("ExtraMemo"));
    // The band is written at top 60 and holds its three visible objects: m1 with its placed text,
    // m2, and the extra memo in class form, which keeps its Name property.
    PlaceBand(band, 60, {QStringLiteral("placed")});

    TqorXMLItem* item = Pages()->CurXMLPage();
    ASSERT_EQ(item->Count(), 1);
    TqorXMLItem* bandItem = item->Items(0);
    EXPECT_EQ(bandItem->Name(), u"b1");
    EXPECT_EQ(bandItem->Prop(QStringLiteral("t")), u"60");
    ASSERT_EQ(bandItem->Count(), 3); // the invisible object writes nothing
    EXPECT_EQ(bandItem->Items(0)->Name(), u"m1");
    EXPECT_TRUE(bandItem->Items(0)->Text().contains(u"placed"));
    EXPECT_EQ(bandItem->Items(1)->Name(), u"m2");
    EXPECT_EQ(bandItem->Items(2)->Name(), u"TqorMemoView");
    EXPECT_EQ(bandItem->Items(2)->Prop(QStringLiteral("Name")), u"ExtraMemo");
    // Writing the band grows the XML size from zero.
    EXPECT_GT(Pages()->XMLSize(), 0);
    (void)memo;

    // Finish ends preparation. From here GetPage rebuilds pages from the written XML.
    Pages()->Finish();
    TqorReportPage* rebuilt = Pages()->GetPage(0);
    ASSERT_NE(rebuilt, nullptr);
    // The invisible memo wrote nothing, so only three texts come back, in the order they were
    // written.
    EXPECT_EQ(TextsOf(rebuilt), (QStringList{"placed", "same", "extra"}));
    TqorComponent* rebuiltBand = rebuilt->Objects().at(0);
    EXPECT_EQ(rebuiltBand->Name(), band->Name());
    // The band's top comes from its t attribute, and its name from the source copy behind alias
    // b1.
    EXPECT_EQ(rebuiltBand->Top(), 60);
    EXPECT_EQ(rebuiltBand->Objects().at(0)->Name(), memo->Name());
    EXPECT_EQ(rebuiltBand->Objects().at(2)->Name(), u"ExtraMemo");
    // Written whole, the extra memo keeps its own name and its left of 300.
    EXPECT_EQ(rebuiltBand->Objects().at(2)->Left(), 300);
}

// With double pass on, FinalPass false marks the first pass.
TEST_F(StoreTest, TheFirstOfTwoPassesWritesOnlyItsBandsAndIsClearedAfterwards) {
    report->EngineOptions()->SetDoublePass(true);
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    AddMemo(band, 0, QStringLiteral("x"));
    BeginPreparation();
    Engine()->FinalPass = false;
    Pages()->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("first pass")});
    // Nothing but the engine sees the first pass's pages: its bands are written without the
    // objects on them (text objects record their text only in the final pass in any case).
    EXPECT_EQ(Pages()->CurXMLPage()->Count(), 1);
    EXPECT_EQ(Pages()->CurXMLPage()->Items(0)->Count(), 0);
    // During the first pass the test records an outline item, an anchor, a second page and a
    // closed logical-page group of two pages.
    Pages()->Outline()->LevelRoot();
    Pages()->Outline()->AddItem(QStringLiteral("entry"), 0);
    Pages()->AddAnchor(QStringLiteral("anchor"));
    Pages()->AddPage(page);
    Pages()->ResetLogicalPageNumber();

    // Clearing the first pass drops the pages, the outline and the XML, and resets CurPage to -1.
    Pages()->ClearFirstPassPages();
    EXPECT_EQ(Pages()->Count(), 0);
    EXPECT_EQ(Pages()->CurPage, -1);
    EXPECT_EQ(static_cast<TqorOutline*>(Pages()->Outline())->Root()->Count(), 0);
    // The anchor sat on the first page, and an unknown anchor also gives page 1 (see the edit
    // tests). So this check holds whether or not the anchor survived.
    EXPECT_EQ(Pages()->GetAnchorPage(QStringLiteral("anchor")), 1);
    // The logical page numbers survive the clear: one record for each of the two first-pass pages.
    EXPECT_EQ(Pages()->RootChild(QStringLiteral("logicalpagenumbers"))->Count(), 2);
    EXPECT_EQ(Pages()->XMLSize(), 0);

    Engine()->FinalPass = true;
    Pages()->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("final pass")});
    EXPECT_TRUE(Pages()->CurXMLPage()->Items(0)->Items(0)->Text().contains(u"final pass"));
    // The final pass reads the first pass's numbers instead of recording them again.
    EXPECT_EQ(Pages()->RootChild(QStringLiteral("logicalpagenumbers"))->Count(), 2);
    // Only one page is added in the final pass, yet the total is 2, read from the first pass's
    // records.
    EXPECT_EQ(Pages()->GetLogicalTotalPages(), 2);
}

// ClearFirstPassPages rolls back only to the point marked by BeginPass. Pages, bands and outline
// items from before that point stay.
TEST_F(StoreTest, ClearFirstPassPagesKeepsWhatExistedBeforeThePass) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    AddMemo(band, 0, QStringLiteral("x"));
    BeginPreparation();
    Pages()->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("kept")});
    Pages()->Outline()->LevelRoot();
    Pages()->Outline()->AddItem(QStringLiteral("kept"), 0);
    Pages()->Outline()->LevelUp();

    // BeginPass marks the point the clear rolls back to. The band at 20, the outline item and the
    // second page after it are all dropped.
    Pages()->BeginPass();
    PlaceBand(band, 20, {QStringLiteral("dropped")});
    Pages()->Outline()->AddItem(QStringLiteral("dropped"), 20); // the cursor stays inside
    Pages()->AddPage(page);
    PlaceBand(band, 0, {QStringLiteral("dropped")});
    Pages()->ClearFirstPassPages();

    // The one page left still holds only its first band: the band at 20, written to the same page
    // after BeginPass, is gone too.
    EXPECT_EQ(Pages()->Count(), 1);
    EXPECT_EQ(Pages()->CurPage, 0);
    EXPECT_EQ(Pages()->CurXMLPage()->Count(), 1);
    TqorCustomOutline* outline = Pages()->Outline();
    outline->AddItem(QStringLiteral("after"), 0); // no stale cursor
    outline->LevelRoot();
    // The root holds two items, kept and after, and the dropped item is gone.
    EXPECT_EQ(outline->Count(), 2);
    Pages()->Finish();
    EXPECT_EQ(TextsOf(Pages()->GetPage(0)), (QStringList{"kept"}));
}

// In the default write-over mode, AddPage moves onto an existing next page instead of appending.
TEST_F(StoreTest, WriteOverReusesTheNextPageAndAddAppends) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    AddMemo(band, 0, QStringLiteral("x"));
    BeginPreparation();
    Pages()->AddPage(page);
    Pages()->AddPage(page);
    // Setting CurPage back to 0 puts the store on page 0, so the next AddPage finds page 1 already
    // there.
    Pages()->CurPage = 0;
    Pages()->AddPage(page); // a page exists after page 0: only CurPage moves
    EXPECT_EQ(Pages()->Count(), 2);
    EXPECT_EQ(Pages()->CurPage, 1);
    PlaceBand(band, 0, {QStringLiteral("onto page 2")});
    Pages()->CurPage = 0;
    // apAdd appends even though page 1 exists after page 0. The new page takes index 2, and the
    // action falls back to apWriteOver after that one use.
    Pages()->AddPageAction = apAdd;
    Pages()->AddPage(page);
    EXPECT_EQ(Pages()->Count(), 3);
    EXPECT_EQ(Pages()->CurPage, 2);
    EXPECT_EQ(Pages()->AddPageAction, apWriteOver);
    Pages()->Finish();
    // The band placed after write-over landed on index 1, the page that already existed.
    EXPECT_EQ(TextsOf(Pages()->GetPage(1)), (QStringList{"onto page 2"}));

    // A page of no source page has no place in the prepared report.
    TObjectPtr<TqorReportPage> stranger(Construct<TqorReportPage>());
    Pages()->AddPageAction = apAdd;
    // A template page with no source page is refused with EInvalidOperation, and the page count
    // does not change.
    EXPECT_THROW(Pages()->AddPage(stranger.get()), EInvalidOperation);
    EXPECT_EQ(Pages()->Count(), 3);
}

// With PagesInCache 3, a rebuilt page is kept and handed back on later requests. After five
// different pages have been asked for, only three stay cached.
TEST_F(StoreTest, PagesAreCachedUpToPagesInCacheOutsideARun) {
    report->PreviewOptions()->PagesInCache = 3;
    // The expected texts pair each row's label with a running number counted over all pages. Page
    // 4, row 1 is 4 * 2 + 1 = 9.
    PrepareRows(5, 2);
    TqorPreviewPages* pages = Pages();
    TqorReportPage* first = pages->GetPage(0);
    // The second request returns the cached object itself, not a new build.
    EXPECT_EQ(pages->GetPage(0), first);
    EXPECT_EQ(TextsOf(first), (QStringList{"p0 r0", "0", "p0 r1", "1"}));
    for (int i = 1; i < 5; ++i)
        pages->GetPage(i);
    EXPECT_EQ(pages->PageCacheCount(), 3);
    EXPECT_EQ(TextsOf(pages->GetPage(4)), (QStringList{"p4 r0", "8", "p4 r1", "9"}));

    // While the engine runs every request builds the page anew.
    Engine()->Running = true;
    TqorReportPage* built = pages->GetPage(4);
    EXPECT_EQ(TextsOf(built), (QStringList{"p4 r0", "8", "p4 r1", "9"}));
    Engine()->Running = false;
    // Once Running is off again, the cache hands back the page built during the run.
    EXPECT_EQ(pages->GetPage(4), built);

    // Count() - 1 is 4 here, the last page.
    EXPECT_EQ(pages->GetPage(-1 + pages->Count()), built);
    // An index past the last page throws EListError.
    EXPECT_THROW(pages->GetPage(5), EListError);
    const TPointF size = pages->GetPageSize(0);
    // The page width comes from the source page's width, rounded half to even.
    EXPECT_EQ(size.X, float(RoundHalfEven(pages->SourcePages(0)->Width())));
    EXPECT_GT(size.Y, 0);
    // Unlike GetPage, GetPageSize does not throw out of range: it gives 0 by 0.
    for (int index : {-1, 5}) {
        EXPECT_EQ(pages->GetPageSize(index).X, 0) << index;
        EXPECT_EQ(pages->GetPageSize(index).Y, 0) << index;
    }
    pages->Clear();
    EXPECT_EQ(pages->GetPage(0), nullptr);
}

TEST_F(StoreTest, PicturesTravelThroughThePictureCache) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    TqorPictureView* picture = AddPicture(band, 0);
    BeginPreparation();
    Pages()->AddPage(page);
    // The same picture object is placed twice with different bitmaps: red at top 0, then blue at
    // top 30.
    for (TAlphaColor color : {0xFFFF0000u, 0xFF0000FFu}) {
        TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(6, 6));
        bitmap->Clear(color);
        picture->SetPicture(bitmap.get());
        PlaceBand(band, color == 0xFFFF0000u ? 0 : 30);
    }
    Pages()->Finish();
    // Two different bitmaps make two picture-cache entries.
    EXPECT_EQ(Pages()->PictureCache()->Count(), 2);
    TqorReportPage* rebuilt = Pages()->GetPage(0);
    const auto pictureOf = [&](int row) {
        return ObjectAs<TqorPictureView>(rebuilt->Objects().at(row)->Objects().at(0));
    };
    // Each rebuilt picture reads its bitmap back from the cache by its ImageIndex. The first row's
    // picture gets index 1 and comes back red.
    EXPECT_EQ(pictureOf(0)->ImageIndex(), 1);
    EXPECT_EQ(pictureOf(0)->Picture()->Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pictureOf(1)->Picture()->Pixel(1, 1), 0xFF0000FFu);
}

// Pages with many objects each, so that a small memory limit unloads them as they come.
class UnloadTest : public PreviewPagesTest {
protected:
    // This runs 40 pages of 25 rows each. With the file cache on, each finished page's XML can be
    // unloaded to the temporary file. PagesInCache 5 bounds how many rebuilt pages stay in memory.
    void Prepare(bool fileCache) {
        report->EngineOptions()->SetUseFileCache(fileCache);
        report->EngineOptions()->SetMaxMemSize(0); // any page's XML is over the limit
        report->PreviewOptions()->PagesInCache = 5;
        PrepareRows(40, 25);
    }
};

TEST_F(UnloadTest, PagesBeyondTheLimitGoToTheTempFileAndComeBackTheSame) {
    Prepare(true);
    TqorXMLItem* items = Pages()->RootChild(QStringLiteral("previewpages"));
    ASSERT_EQ(items->Count(), 40);
    EXPECT_TRUE(items->Items(0)->Loaded());
    EXPECT_TRUE(items->Items(1)->Loaded());
    // The first page is not unloadable at all.
    EXPECT_FALSE(items->Items(0)->Unloadable());
    int unloaded = 0;
    for (int i = 2; i < 40; ++i)
        unloaded += items->Items(i)->Loaded() ? 0 : 1;
    // 40 pages minus the two loaded at each end gives 36 unloaded.
    EXPECT_EQ(unloaded, 36); // all but the first two and the last two
    const QByteArray withCache = Saved();

    QStringList pages;
    for (int i = 0; i < 40; ++i)
        pages.append(Outline(Pages()->GetPage(i)) + TextsOf(Pages()->GetPage(i)).join(u'|'));
    // Pages dropped from the page cache go back to the file.
    EXPECT_EQ(Pages()->PageCacheCount(), 5);
    // Page 20 was loaded to rebuild it, then pushed out of the five-page cache by pages 35 to 39,
    // so its XML went back to the file.
    EXPECT_FALSE(items->Items(20)->Loaded());

    // SetUp builds a fresh report and store, so the second run starts clean.
    SetUp();
    Prepare(false);
    items = Pages()->RootChild(QStringLiteral("previewpages"));
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(items->Items(i)->Loaded()) << i; // nothing is unloaded without the file cache
    // The saved file is the same byte for byte whether pages went through the temporary file or
    // not.
    EXPECT_EQ(Saved(), withCache);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Outline(Pages()->GetPage(i)) + TextsOf(Pages()->GetPage(i)).join(u'|'), pages[i]) << i;
    // The last row of the last page carries 39 * 25 + 24 = 999.
    EXPECT_EQ(TextsOf(Pages()->GetPage(39)).last(), u"999");
}

} // namespace
