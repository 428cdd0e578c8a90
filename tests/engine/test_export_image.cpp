// The image exports: picture sizes at any resolution, one picture per page or stacked, cropping,
// the five formats read back, failures and the dialog.
#include "engine/qorExportImage.h"
#include "engine/qorImageConverter.h"
#include "platform/Bitmap.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"
#include "test_export_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

class ImageExportTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // Every test's first page gets the red box, so its inside point (150, 125) and outside
        // points such as (90, 125) or (50, 50) can be checked in any written picture.
        RedBox(page);
    }
    // A red box at (100, 100)-(200, 150).
    static void RedBox(TqorReportPage* p) { Make<TqorShapeView>(p, 100, 100, 100, 50)->SetColor(0xFFFF0000); }
    // Builds an export filter of the given type and points it into the temporary directory; an
    // empty name leaves FileName unset, for runs that write to a stream or take the file from the
    // dialog.
    template <class Filter>
    TObjectPtr<Filter> Exporter(const QString& name) {
        TObjectPtr<Filter> filter(Construct<Filter>());
        if (!name.isEmpty()) filter->FileName = dir.filePath(name);
        return filter;
    }
    // Loads a written picture back by its bare name, so the tests compare real file contents and
    // not the filter's own state.
    TObjectPtr<TBitmap> Picture(const QString& name) const {
        return TBitmap::CreateFromFile(dir.filePath(name));
    }
    static std::tuple<int, int> SizeOf(const TBitmap& bitmap) { return {bitmap.Width(), bitmap.Height()}; }

    // Lives as long as the fixture, so every file a test writes is removed with it.
    QTemporaryDir dir;
};

// With separate files, page N of "out.png" is written as "out.N.png"; at the default 96 dpi one
// page pixel is one picture pixel.
TEST_F(ImageExportTest, OnePicturePerPageAtTheChosenResolution) {
    AddPage();
    const int width = qorRoundPixel(page->Width()), height = qorRoundPixel(page->Height());
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    ASSERT_TRUE(Run(*png));
    auto first = Picture(QStringLiteral("out.1.png"));
    EXPECT_EQ(SizeOf(*first), std::tuple(width, height));
    EXPECT_EQ(first->Pixel(150, 125), 0xFFFF0000u);
    EXPECT_EQ(first->Pixel(90, 125), 0xFFFFFFFFu);
    // The second page has no box, so the same point is white there.
    EXPECT_EQ(Picture(QStringLiteral("out.2.png"))->Pixel(150, 125), 0xFFFFFFFFu);

    // Twice the default of 96: every coordinate doubles, so the box now covers x 200..400, its
    // centre moves to (300, 250), and x 190 falls left of it.
    png->Resolution = 192;
    ASSERT_TRUE(Run(*png));
    auto doubled = Picture(QStringLiteral("out.1.png"));
    EXPECT_EQ(SizeOf(*doubled),
              std::tuple(qorRoundPixel(page->Width() * 2), qorRoundPixel(page->Height() * 2)));
    EXPECT_EQ(doubled->Pixel(300, 250), 0xFFFF0000u);
    EXPECT_EQ(doubled->Pixel(190, 250), 0xFFFFFFFFu);
}

// Each filter is given "out.xyz" but writes "out.1.<its own extension>", and QImageReader checks
// the real encoding; colours are compared with margins so that lossy encodings still pass.
TEST_F(ImageExportTest, EveryFormatWritesWhatReadsBack) {
    struct Case {
        TObjectPtr<TqorCustomImageExport> filter;
        const char* file;
        QByteArray format;
    };
    Case cases[] = {
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorBMPExport>()), "out.1.bmp", "bmp"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorTIFFExport>()), "out.1.tif", "tiff"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorJPEGExport>()), "out.1.jpeg", "jpeg"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorGIFExport>()), "out.1.gif", "gif"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorPNGExport>()), "out.1.png", "png"},
    };
    for (Case& c : cases) {
        c.filter->FileName = dir.filePath(QStringLiteral("out.xyz"));
        ASSERT_TRUE(Run(*c.filter)) << c.file;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        EXPECT_EQ(QImageReader(path).format(), c.format) << c.file;
        auto picture = Picture(QString::fromLatin1(c.file));
        EXPECT_EQ(SizeOf(*picture), std::tuple(qorRoundPixel(page->Width()), qorRoundPixel(page->Height())));
        // (150, 125) is inside the red box; (50, 50) is above and left of it on the white page.
        const TAlphaColor red = picture->Pixel(150, 125), white = picture->Pixel(50, 50);
        EXPECT_GT(qRed(red), 240) << c.file;
        EXPECT_LT(qGreen(red) + qBlue(red), 30) << c.file;
        EXPECT_GT(qGreen(white), 240) << c.file;
    }
}

// Description and filter strings are compared verbatim, including their mixed case; every format
// shares the same defaults of quality 90, 96 dpi, separate files and no cropping.
TEST_F(ImageExportTest, DescriptionsAndFileFilters) {
    const std::tuple<TObjectPtr<TqorCustomImageExport>, const char*, const char*, const char*> cases[] = {
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorBMPExport>()), "BMP image",
         "BMP image (*.bmp)|*.bmp", ".bmp"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorTIFFExport>()), "TIFF image",
         "Tiff image (*.tif)|*.tif", ".tif"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorJPEGExport>()), "JPEG image",
         "Jpeg image (*.jpg)|*.jpg", ".jpg"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorGIFExport>()), "Gif image", "Gif file (*.gif)|*.gif",
         ".gif"},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorPNGExport>()), "PNG image",
         "PNG image (*.png)|*.png", ".png"},
    };
    for (const auto& [filter, description, filterDesc, ext] : cases) {
        EXPECT_EQ(filter->GetDescription(), QString::fromLatin1(description));
        EXPECT_EQ(filter->FilterDesc, QString::fromLatin1(filterDesc));
        // The default extension here is ".jpg" for JPEG, while the numbered picture written by a
        // run ends in ".jpeg".
        EXPECT_EQ(filter->DefaultExt, QString::fromLatin1(ext));
        EXPECT_EQ(
            std::tuple(filter->JPEGQuality, filter->Resolution, filter->SeparateFiles, filter->CropImages),
            std::tuple(90, 96, true, false));
    }
}

// The same page is written twice into the same file name, so the second size is compared with the
// first; a lower quality must give a smaller file.
TEST_F(ImageExportTest, JpegQualityIsHonoured) {
    auto jpeg = Exporter<TqorJPEGExport>(QStringLiteral("out.jpg"));
    jpeg->JPEGQuality = 100;
    ASSERT_TRUE(Run(*jpeg));
    const qint64 best = QFileInfo(dir.filePath(QStringLiteral("out.1.jpeg"))).size();
    jpeg->JPEGQuality = 5;
    ASSERT_TRUE(Run(*jpeg));
    EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("out.1.jpeg"))).size(), best);
}

// The cropped picture spans only the drawn objects: the box from 100 to 200 by 100 to 150 gives
// 101 by 51 pixels with both edges kept, and the box centre (150, 125) lands at (50, 25).
TEST_F(ImageExportTest, CroppingKeepsTheDrawnObjectsButNotTheBackground) {
    page->SetColor(0xFF00FF00); // the page background object is drawn, but not counted
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    png->CropImages = true;
    ASSERT_TRUE(Run(*png));
    auto cropped = Picture(QStringLiteral("out.1.png"));
    EXPECT_EQ(SizeOf(*cropped), std::tuple(101, 51));
    EXPECT_EQ(cropped->Pixel(50, 25), 0xFFFF0000u);

    // A page where nothing counts stays whole.
    page->Clear();
    // With nothing left to crop to, the picture falls back to the whole page.
    ASSERT_TRUE(Run(*png));
    EXPECT_EQ(SizeOf(*Picture(QStringLiteral("out.1.png"))),
              std::tuple(qorRoundPixel(page->Width()), qorRoundPixel(page->Height())));
}

// The pages hold box, blank and box; with SeparateFiles off they are stacked top to bottom into
// the unnumbered file, each page starting one page height below the previous one.
TEST_F(ImageExportTest, PagesStackIntoOnePicture) {
    AddPage();
    RedBox(AddPage());
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    png->SeparateFiles = false;
    ASSERT_TRUE(Run(*png));
    auto stacked = Picture(QStringLiteral("out.png"));
    const int pageHeight = qorRoundPixel(page->Height());
    EXPECT_EQ(SizeOf(*stacked), std::tuple(qorRoundPixel(page->Width()), 3 * pageHeight));
    EXPECT_EQ(stacked->Pixel(150, 125), 0xFFFF0000u);
    EXPECT_EQ(stacked->Pixel(150, pageHeight + 125), 0xFFFFFFFFu);
    EXPECT_EQ(stacked->Pixel(150, 2 * pageHeight + 125), 0xFFFF0000u);
    // Stacking writes only the plain name, never the numbered per-page files.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.1.png"))));
}

TEST_F(ImageExportTest, TheStackIsSizedForEveryPreparedPage) {
    // Three prepared pages of 200 by 300 pixels, of which only the page built here is exported.
    UseStoreOfPages({TPointF(200, 300), TPointF(250, 300), TPointF(200, 300)});
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    png->SeparateFiles = false;
    ASSERT_TRUE(Run(*png));
    // The stack is as wide as the widest prepared page (250) and as high as all three together (3
    // x 300 = 900).
    EXPECT_EQ(SizeOf(*Picture(QStringLiteral("out.png"))), std::tuple(250, 900));
}

TEST_F(ImageExportTest, AStackBeyondTheLimitIsCutAndSaysSo) {
    // Pages 10 mm wide and 1 m high: at 300 dpi three of them would be 35433 pixels high.
    report->Clear();
    for (int i = 0; i < 3; ++i)
        page = AddPage(10, 1000);
    // Silent mode collects the problem in the report's error list, which is checked below instead
    // of a message being shown.
    report->EngineOptions()->SetNewSilentMode(simSilent);
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    png->SeparateFiles = false;
    png->Resolution = 300;
    ASSERT_TRUE(Run(*png));
    QImageReader reader(dir.filePath(QStringLiteral("out.png")));
    // The width scales by 300 / 96 from the page's pixel width, while the height is held at 30000
    // rows instead of the full stack.
    EXPECT_EQ(reader.size(), QSize(qorRoundPixel(page->Width() * 300 / 96), 30000));
    ASSERT_EQ(report->Errors()->Count(), 1);
    EXPECT_TRUE(report->Errors()->Get(0).contains(QStringLiteral("30000")));
}

// Start is called directly, so Report must be set by hand; a resolution of 0 makes it fail and log
// one error.
TEST_F(ImageExportTest, ResolutionsBelowOneAreRefused) {
    report->EngineOptions()->SetNewSilentMode(simSilent);
    auto png = Exporter<TqorPNGExport>(QStringLiteral("out.png"));
    png->Resolution = 0;
    png->Report = report.get();
    EXPECT_FALSE(png->Start());
    EXPECT_EQ(report->Errors()->Count(), 1);
}

// With a stream and no file name, both pages' pictures are written into the stream one after
// another; counting the PNG signature finds two, and no file appears in the directory.
TEST_F(ImageExportTest, PicturesOfOneRunGoIntoAStreamOneAfterAnother) {
    AddPage();
    TMemoryStream out;
    auto png = Exporter<TqorPNGExport>(QString());
    png->Stream = &out;
    ASSERT_TRUE(Run(*png));
    EXPECT_EQ(out.Bytes().count("\x89PNG"), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// The folder "missing" does not exist: the JPEG run still returns true and logs one error, while
// the PNG run lets the exception out of Run.
TEST_F(ImageExportTest, WriteFailuresAreReportedByTheFormatsThatCatchThem) {
    report->EngineOptions()->SetNewSilentMode(simSilent);
    auto jpeg = Exporter<TqorJPEGExport>(QStringLiteral("missing/out.jpg"));
    ASSERT_TRUE(Run(*jpeg));
    EXPECT_EQ(report->Errors()->Count(), 1);
    auto png = Exporter<TqorPNGExport>(QStringLiteral("missing/out.png"));
    EXPECT_THROW(Run(*png), Exception);
}

// Pictures are encoded while later pages are drawn, but written in page order: a page whose
// file cannot be made ends a PNG export there, and a JPEG export goes on past it.
TEST_F(ImageExportTest, PicturesAreWrittenInPageOrderUpToAFailure) {
    report->EngineOptions()->SetNewSilentMode(simSilent);
    // Together with the fixture's page this makes twelve pages, numbered 1 to 12 in the file
    // names.
    for (int i = 1; i < 12; ++i)
        AddPage();
    struct Case {
        TObjectPtr<TqorCustomImageExport> filter;
        const char* ext;
        bool throws;
    };
    Case cases[] = {
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorPNGExport>()), "png", true},
        {TObjectPtr<TqorCustomImageExport>(Construct<TqorJPEGExport>()), "jpeg", false},
    };
    for (Case& c : cases) {
        QTemporaryDir out;
        // A folder stands where the fifth page's picture would go.
        ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("out.5.%1").arg(c.ext)));
        c.filter->FileName = out.filePath(QStringLiteral("out.%1").arg(c.ext));
        // Cleared for each case, so each filter's error count is its own.
        report->Errors()->Clear();
        if (c.throws)
            EXPECT_THROW(Run(*c.filter), Exception);
        else
            EXPECT_TRUE(Run(*c.filter));
        for (int pageNo = 1; pageNo <= 12; ++pageNo) {
            const QFileInfo picture(out.filePath(QStringLiteral("out.%1.%2").arg(pageNo).arg(c.ext)));
            // Pages before the blocked fifth are always written; pages after it only when the
            // export goes on past the failure.
            const bool written = pageNo < 5 || (pageNo > 5 && !c.throws);
            EXPECT_EQ(picture.isFile(), written) << c.ext << " page " << pageNo;
            if (written) {
                EXPECT_FALSE(TBitmap::CreateFromFile(picture.filePath())->IsEmpty()) << c.ext << pageNo;
            }
        }
        // PNG reports its failure only by throwing, so no error is logged; JPEG logs exactly the
        // one failure and continues.
        EXPECT_EQ(report->Errors()->Count(), c.throws ? 0 : 1) << c.ext;
    }
}

// The headless scope answers the file dialog from its queue, and the modal form hook plays the
// user: it checks the shown defaults, edits every field and presses OK.
TEST_F(ImageExportTest, DialogShowsTheSettingsAndTakesThemBack) {
    HeadlessInteractionScope interaction;
    report->FileName = QStringLiteral("/reports/Sales.qo3");
    auto jpeg = Exporter<TqorJPEGExport>(QString());
    jpeg->Report = report.get();
    interaction->QueueFiles({dir.filePath(QStringLiteral("chosen.jpg"))});
    qorSetModalFormHook([](TCommonCustomForm& form) {
        // The hook receives the export's settings dialog, which is what ShowModal opens for an
        // image filter.
        auto& d = static_cast<TqorIMGExportDialog&>(form);
        EXPECT_EQ(d.Caption(), QStringLiteral("Export Settings"));
        EXPECT_EQ(d.Quality->Text(), QStringLiteral("90"));
        EXPECT_TRUE(d.Quality->Enabled());
        EXPECT_EQ(d.Resolution->Text(), QStringLiteral("96"));
        EXPECT_TRUE(d.SeparateCB->IsChecked());
        // The Mono control is hidden for this export.
        EXPECT_FALSE(d.Mono->Visible());
        EXPECT_EQ(d.OK->Text(), QStringLiteral("OK"));
        EXPECT_EQ(d.GroupBox1->Text(), QStringLiteral(" Image settings "));
        d.Quality->SetText(QStringLiteral("75"));
        d.Resolution->SetText(QStringLiteral("150"));
        d.CropPage->SetIsChecked(true);
        d.SeparateCB->SetIsChecked(false);
        d.PageNumbersE->SetText(QStringLiteral("2"));
        d.SetModalResult(mrOk);
    });
    EXPECT_EQ(jpeg->ShowModal(), mrOk);
    EXPECT_EQ(std::tuple(jpeg->JPEGQuality, jpeg->Resolution, jpeg->CropImages, jpeg->SeparateFiles),
              std::tuple(75, 150, true, false));
    EXPECT_EQ(jpeg->PageNumbers, QStringLiteral("2"));
    EXPECT_EQ(jpeg->FileName, dir.filePath(QStringLiteral("chosen.jpg")));
    // The save-file request proposes the report's base name with this filter's extension,
    // "Sales.qo3" becoming "Sales.jpg", even though the file actually chosen is "chosen.jpg".
    EXPECT_EQ(interaction->Requests().back().File.FileName, QStringLiteral("Sales.jpg"));

    // Only JPEG asks for a quality; numbers that are not whole, or resolutions below 1, raise.
    auto png = Exporter<TqorPNGExport>(QString());
    // "abc" is not a whole number and "0" is below 1; both make ShowModal raise EConvertError
    // after OK is pressed.
    for (const char* resolution : {"abc", "0"}) {
        qorSetModalFormHook([resolution](TCommonCustomForm& form) {
            auto& d = static_cast<TqorIMGExportDialog&>(form);
            EXPECT_FALSE(d.Quality->Enabled());
            d.Resolution->SetText(QString::fromLatin1(resolution));
            d.SetModalResult(mrOk);
        });
        EXPECT_THROW(png->ShowModal(), EConvertError) << resolution;
    }
    // Removes the hook so later dialogs open normally.
    qorSetModalFormHook({});
}

// The EMF and WMF kinds are saved as PNG with a "png" extension; the JPG kind has the extension
// "jpg" but QImageReader names its format "jpeg".
TEST_F(ImageExportTest, PictureWriterKindsAndExtensions) {
    const std::tuple<TqorPictureType, const char*, QByteArray> kinds[] = {
        {gpPNG, "png", "png"}, {gpBMP, "bmp", "bmp"},  {gpEMF, "png", "png"},
        {gpWMF, "png", "png"}, {gpJPG, "jpg", "jpeg"}, {gpGIF, "gif", "gif"},
    };
    // A small bitmap filled with one colour is enough to check each encoding.
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(8, 4));
    bitmap->Clear(0xFF0000FF);
    for (const auto& [kind, ext, format] : kinds) {
        EXPECT_EQ(GetPicFileExtension(kind), QString::fromLatin1(ext));
        TMemoryStream stream;
        SaveGraphicAs(bitmap.get(), &stream, kind);
        QByteArray bytes = stream.Bytes();
        QBuffer buffer(&bytes);
        EXPECT_EQ(QImageReader(&buffer).format(), format);
    }
    // An unknown kind gets an empty extension, and saving it writes nothing to the stream.
    EXPECT_TRUE(GetPicFileExtension(TqorPictureType(17)).isEmpty());
    TMemoryStream nothing;
    SaveGraphicAs(bitmap.get(), &nothing, TqorPictureType(17));
    EXPECT_EQ(nothing.Size(), 0);
}

} // namespace
