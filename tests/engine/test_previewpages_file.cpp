// The prepared-report file: what it holds, save-load-save, partial loading, and refused files.
#include "foundation/qorXML.h"
#include "platform/Bitmap.h"
#include "test_previewpages_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// Each test starts from an empty store and compares rebuilt page texts or saved bytes.
class FileTest : public PreviewPagesTest {
protected:
    // A prepared report with everything a file holds: two source pages, pictures, an outline,
    // anchors, logical page numbers and a page edited whole.
    void PrepareEverything() {
        TqorReportPage* first = AddReportPage();
        TqorMasterData* band = AddBand(first, 0, 20);
        AddMemo(band, 0, QStringLiteral("x"));
        TqorPictureView* picture = AddPicture(band, 200);
        TqorReportPage* second = AddReportPage();
        auto* title = AddBand<TqorReportTitle>(second, 0, 40);
        AddMemo(title, 10, QStringLiteral("Title & \"quotes\""));
        // The report name holds angle brackets to check that they are escaped and read back.
        report->ReportOptions()->Name = QStringLiteral("Sales <2026>");
        report->PreviewOptions()->OutlineVisible = true;

        BeginPreparation();
        TqorPreviewPages* pages = Pages();
        pages->Outline()->LevelRoot();
        // Three pages of the first template each get their own bitmap, 5 + p pixels wide and
        // colored 0xFF112233 + p, so each gets its own picture-cache entry.
        for (int p = 0; p < 3; ++p) {
            pages->AddPage(first);
            TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(5 + p, 5));
            bitmap->Clear(0xFF112233 + p);
            picture->SetPicture(bitmap.get());
            PlaceBand(band, 0, {QStringLiteral("row %1\r\nline <2>").arg(p)});
            pages->Outline()->AddItem(QStringLiteral("page %1").arg(p), 0);
            // LevelUp after each item keeps the three outline items siblings at the root.
            pages->Outline()->LevelUp();
            Engine()->CurY = 10 * p;
            pages->AddAnchor(QStringLiteral("anchor %1").arg(p));
        }
        pages->AddPage(second);
        PlaceBand(title, 0);
        // The reset closes a single logical-page group over all four pages.
        pages->ResetLogicalPageNumber();
        pages->Finish();
        TqorReportPage* edited = pages->GetPage(1);
        edited->Objects().at(0)->SetTop(77);
        pages->ModifyPage(1, edited);
    }

    QStringList PageTexts() {
        QStringList texts;
        for (int i = 0; i < Pages()->Count(); ++i)
            texts.append(Outline(Pages()->GetPage(i)) + TextsOf(Pages()->GetPage(i)).join(u'|'));
        return texts;
    }
};

// Even an empty store saves all five children, with previewpages first, and reading that file back
// gives an empty store.
TEST_F(FileTest, AnEmptyStoreSavesTheChildrenEveryFileHas) {
    TqorXMLDocument document;
    TBytesStream stream(Saved());
    document.LoadFromStream(stream);
    EXPECT_EQ(document.Root()->Name(), u"preparedreport");
    for (const char* child : {"previewpages", "report", "sourcepages", "dictionary", "picturecache"})
        EXPECT_GE(document.Root()->Find(QString::fromLatin1(child)), 0) << child;
    EXPECT_EQ(document.Root()->Items(0)->Name(), u"previewpages");

    Load(Saved());
    EXPECT_EQ(Pages()->Count(), 0);
    EXPECT_EQ(Pages()->SourcePageCount(), 0);
}

TEST_F(FileTest, SavedAndLoadedReportsSaveTheSameFileAndRebuildTheSamePages) {
    PrepareEverything();
    const QStringList before = PageTexts();
    const QByteArray first = Saved();
    EXPECT_EQ(Saved(), first); // saving changes nothing

    SetUp(); // a new report and store read the file
    Load(first);
    EXPECT_EQ(report->ReportOptions()->Name, u"Sales <2026>");
    EXPECT_TRUE(report->PreviewOptions()->OutlineVisible);
    TqorPreviewPages* pages = Pages();
    ASSERT_EQ(pages->Count(), 4);
    EXPECT_EQ(pages->SourcePageCount(), 2);
    // The five dictionary entries are the first template's band, memo and picture plus the title
    // band and its memo.
    EXPECT_EQ(pages->Dictionary()->Count(), 5);
    // One picture-cache entry per bitmap from the three pages.
    EXPECT_EQ(pages->PictureCache()->Count(), 3);
    EXPECT_EQ(pages->GetAnchorPage(QStringLiteral("anchor 2")), 3);
    EXPECT_EQ(pages->RootChild(QStringLiteral("sourcepages"))->Count(), 0); // they live as objects
    EXPECT_EQ(PageTexts(), before);
    const auto* picture = ObjectAs<TqorPictureView>(pages->GetPage(2)->Objects().at(0)->Objects().at(1));
    // Page 2's bitmap was cleared to 0xFF112233 + 2.
    EXPECT_EQ(picture->Picture()->Pixel(0, 0), 0xFF112235u);
    pages->Outline()->LevelRoot();
    QString text;
    int page = 0, top = 0;
    // Outline item 2 points at page index 2.
    pages->Outline()->GetItem(2, text, page, top);
    EXPECT_EQ(std::make_pair(text, page), std::make_pair(QStringLiteral("page 2"), 2));
    EXPECT_EQ(Saved(), first);

    // Loaded partially, pages are read from the stream when asked for.
    SetUp();
    // The second argument asks for partial loading.
    Load(first, true);
    EXPECT_EQ(PageTexts(), before);
    EXPECT_EQ(Saved(), first);
}

TEST_F(FileTest, AFileWhoseReportChildIsEmptyLeavesTheReportAsItIs) {
    report->ReportOptions()->Name = QStringLiteral("Kept");
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?><preparedreport><previewpages/>"
                            "<report/></preparedreport>";
    Load(file);
    EXPECT_EQ(report->ReportOptions()->Name, u"Kept");
}

// Only DotMatrixReport and the preview option are taken from the file. The script text and the
// double-pass engine option keep the values the report already had.
TEST_F(FileTest, OnlyTheReportValuesOfThePreparedReportAreRead) {
    report->ScriptText()->SetText(QStringLiteral("begin end."));
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?><preparedreport><previewpages/>"
                            "<report><TqorReport DotMatrixReport=\"1\" PreviewOptions.OutlineWidth=\"200\" "
                            "ScriptText.Text=\"ShowMessage('hi')\" EngineOptions.DoublePass=\"1\"/></report>"
                            "</preparedreport>";
    Load(file);
    EXPECT_TRUE(report->DotMatrixReport());
    EXPECT_EQ(report->PreviewOptions()->OutlineWidth, 200);
    EXPECT_EQ(report->ScriptText()->Text().trimmed(), u"begin end.");
    EXPECT_FALSE(report->EngineOptions()->DoublePass());
}

TEST_F(FileTest, InvalidFilesAreRefusedAndLeaveTheStoreEmpty) {
    PrepareEverything();
    const QByteArray good = Saved();
    struct Case {
        const char* what;
        QByteArray from;
        QByteArray to;
    };
    const Case cases[] = {
        {"not XML", "<?xml", "no xml at all <"},
        {"not a prepared report", "<preparedreport>", "<TqorReport>"},
        {"a page of a source page that is not there", "<page0", "<page7"},
        {"a dictionary entry of a missing object", "name=\"Page0.", "name=\"Page0.Missing"},
        {"a dictionary entry of a missing page", "name=\"Page1.", "name=\"Page5."},
    };
    // The first occurrence only: pages come first in the file.
    const auto changed = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray bad = good;
        EXPECT_TRUE(bad.contains(from)) << from.constData();
        // QByteArray::replace at indexOf changes only the first match.
        return bad.replace(bad.indexOf(from), from.size(), to);
    };
    for (const Case& c : cases) {
        // Every refused file throws TqorInvalidXMLException and leaves the store with no pages and
        // no source pages, even though it held four pages before.
        EXPECT_THROW(Load(changed(c.from, c.to)), TqorInvalidXMLException) << c.what;
        EXPECT_EQ(Pages()->Count(), 0) << c.what;
        EXPECT_EQ(Pages()->SourcePageCount(), 0) << c.what;
    }
    QByteArray foreign = good;
    // Replacing every TqorMasterData puts a non-report class into the source pages themselves, so
    // the load itself is refused.
    EXPECT_THROW(Load(foreign.replace("TqorMasterData", "TStringList")), TqorInvalidXMLException);

    // Page contents are checked when the page is rebuilt: only report classes are made.
    QByteArray edited = changed("<TqorMasterData", "<TStringList");
    // The first TqorMasterData open and close tags belong to page 1's whole-page item; 17 is the
    // length of the closing tag. The file loads, and the refusal comes only when page 1 is
    // rebuilt.
    Load(edited.replace(edited.indexOf("</TqorMasterData>"), 17, "</TStringList>"));
    EXPECT_THROW(Pages()->GetPage(1), TqorInvalidXMLException);
    // Page 0's first memo item now names an alias that is not in the dictionary. Rebuilding page 0
    // throws, while page 2 is not affected.
    Load(changed("<m1", "<zz9"));
    EXPECT_THROW(Pages()->GetPage(0), TqorInvalidXMLException);
    EXPECT_NO_THROW(Pages()->GetPage(2));
}

TEST_F(FileTest, FilesAreSavedWholeOrNotAtAll) {
    PrepareEverything();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.qp3"));
    Pages()->SaveToFile(name);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes Saved gives.
    EXPECT_EQ(file.readAll(), Saved());
    file.close();

    // Without the second argument, a missing file returns false; with true, it raises EFOpenError.
    EXPECT_FALSE(Pages()->LoadFromFile(dir.filePath(QStringLiteral("missing.qp3"))));
    EXPECT_EQ(Pages()->Count(), 4); // a missing file changes nothing
    EXPECT_THROW(Pages()->LoadFromFile(dir.filePath(QStringLiteral("missing.qp3")), true), EFOpenError);
    EXPECT_TRUE(Pages()->LoadFromFile(name));
    EXPECT_EQ(Pages()->Count(), 4);
    // Saving into a folder that does not exist raises EFCreateError.
    EXPECT_THROW(Pages()->SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.qp3"))), EFCreateError);
}

// A compressor of the test: the document's bytes reversed after a "Z"; a stream starting with
// "!" cannot be decompressed.
class TReversingCompressor : public TPublished<TReversingCompressor, TqorCustomCompressor> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TReversingCompressor"); }
    using TPublished::TPublished;
    bool Decompress(TStream& source) override {
        const QByteArray bytes = source.ReadToEnd();
        if (bytes.startsWith('!')) throw Exception(QStringLiteral("broken"));
        if (!bytes.startsWith('Z')) return false;
        QByteArray plain = bytes.mid(1);
        std::reverse(plain.begin(), plain.end());
        Stream()->WriteBuffer(plain);
        return true;
    }
    void Compress(TStream& dest) override {
        QByteArray bytes = Stream()->ReadToEnd();
        std::reverse(bytes.begin(), bytes.end());
        dest.WriteBuffer(QByteArray("Z") + bytes);
    }
};

TEST_F(FileTest, ACompressorTheApplicationInstallsWritesAndReadsTheFile) {
    PrepareEverything();
    const QByteArray plain = Saved();
    const QStringList before = PageTexts();
    // The compressor class is global, so the scope guard below resets it on every way out of the
    // test, including a failed ASSERT.
    qorCompressorClass = TReversingCompressor::StaticClass();
    struct TUninstall {
        ~TUninstall() { qorCompressorClass = nullptr; }
    } uninstall;

    EXPECT_EQ(Saved(), plain); // only reports that ask for it are compressed
    report->ReportOptions()->Compressed = true;
    const QByteArray compressed = Saved();
    ASSERT_TRUE(compressed.startsWith('Z'));
    // A compressed file also loads partially.
    Load(compressed, true);
    EXPECT_EQ(PageTexts(), before);
    Load(plain); // files that are not compressed read as they are
    EXPECT_EQ(PageTexts(), before);

    // In silent mode the failed decompression does not throw. The store ends up empty, and the
    // error text goes to the report's Errors.
    report->EngineOptions()->SetNewSilentMode(simSilent);
    Load("!garbage");
    EXPECT_EQ(Pages()->Count(), 0);
    EXPECT_TRUE(report->Errors()->Text().contains(u"Stream decompress error"));
}

} // namespace
