// A prepared cross-tab in every output: drawn for the preview, printed to a PDF file, and
// exported as text, HTML and pictures.
#include "cross_object_fixture.h"

#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "objects/qorCross.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Strings.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorPrinter_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

using namespace addintest;

namespace {

// A system whose one printer Qt does not know: it prints to files only.
class TFilePrinters : public TPublished<TFilePrinters, TqorCustomPrinters> {
public:
    // The class is declared under the name TCrossFilePrinters.
    static void DeclareClass(TDeclare& c) { c.Name("TCrossFilePrinters"); }
    using TPublished::TPublished;
    // Fills the list with a single printer whose second argument is an empty string.
    void FillPrinters() override { AddPrinter(Construct<TqorPrinter>("qor file printer", "")); }
};

class CrossOutputTest : public AddInTest {
protected:
    void SetUp() override {
        AddInTest::SetUp();
        // The cross is filled before PrepareReport, and ClearBeforePrint is off so that
        // preparation keeps these values.
        TqorCrossView* cross = AddCrossOnTitle(*report);
        cross->BeginMatrix();
        cross->ClearBeforePrint = false;
        // Each value is the year minus 2000, plus 100 for North or 200 for South. North gives 124
        // and 125, for a total of 249. South gives 224 and 225, for a total of 449. The grand
        // total is 698, and these sums are the texts the exports must contain.
        for (const char* region : {"North", "South"})
            for (int year : {2024, 2025})
                cross->AddValue(TqorVariantArray{QString::fromLatin1(region)}, TqorVariantArray{year},
                                TqorVariantArray{year - 2000 + (region[0] == 'N' ? 100 : 200)});
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        // All later checks read preview page 0, so the report must prepare exactly one page.
        ASSERT_EQ(report->PreviewPages()->Count(), 1);
    }

    // The first page as a picture at 96 dpi.
    QImage Preview() {
        TqorReportPage* page = report->PreviewPages()->Page(0);
        QImage image = Blank(static_cast<int>(page->Width()), static_cast<int>(page->Height()));
        image.fill(Qt::white);
        TCanvas canvas(&image);
        // The page is drawn at scale 1 with no offset onto a white image sized from the page's
        // width and height.
        report->PreviewPages()->DrawPage(0, &canvas, 1, 1, 0, 0);
        return image;
    }

    QTemporaryDir dir;
};

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    // An unreadable file gives an empty array, so the test stops at its isEmpty assertion.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dark pixels in the top-left quarter of the picture, where the cross-tab lies.
int Ink(const QImage& image) {
    // Counts pixels whose gray level is below 100 in the top quarter of the height and the left
    // half of the width. The tests require more than 500 of them.
    int dark = 0;
    for (int y = 0; y < image.height() / 4; ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

template <typename Filter>
QStringList ExportTo(TqorReport& report, const QString& fileName) {
    TObjectPtr<Filter> filter(Construct<Filter>());
    // The dialog and the progress display are turned off. A failed export returns an empty list.
    filter->ShowDialog = false;
    filter->ShowProgress = false;
    filter->FileName = fileName;
    if (!report.Export(filter.get())) return {};
    // Pictures may be numbered by page ("out.1.png").
    const QFileInfo info(fileName);
    QStringList files;
    // Picks up every file whose name starts with the base name: "out.png" becomes the pattern
    // "out*". The pattern also matches files made by earlier cases in the same directory.
    for (const QString& name : info.dir().entryList({info.completeBaseName() + "*"}, QDir::Files))
        files.append(info.dir().filePath(name));
    return files;
}

TEST_F(CrossOutputTest, EveryOutputShowsTheGrid) {
    // The headers and the values of every cell and total, as texts; pictures are checked for
    // the grid's ink.
    const QStringList texts = {"North", "South", "2024", "2025", "Grand Total",
                               "124",   "225",   "249",  "449",  "698"};
    struct TCase {
        const char* Name;
        std::function<QStringList()> Run;
        bool Text;
    };
    const TCase cases[] = {
        {"text", [this] { return ExportTo<TqorSimpleTextExport>(*report, dir.filePath("out.txt")); }, true},
        {"HTML", [this] { return ExportTo<TqorHTMLExport>(*report, dir.filePath("out.html")); }, true},
        {"PNG", [this] { return ExportTo<TqorPNGExport>(*report, dir.filePath("out.png")); }, false},
        {"BMP", [this] { return ExportTo<TqorBMPExport>(*report, dir.filePath("out.bmp")); }, false},
        {"JPEG", [this] { return ExportTo<TqorJPEGExport>(*report, dir.filePath("out.jpg")); }, false},
        {"TIFF", [this] { return ExportTo<TqorTIFFExport>(*report, dir.filePath("out.tif")); }, false},
        {"GIF", [this] { return ExportTo<TqorGIFExport>(*report, dir.filePath("out.gif")); }, false},
        {"PDF",
         [this] {
             // The file-only printer is installed just for this print. The printer set is reset to
             // null before the result is returned.
             qorSetPrinters(Construct<TFilePrinters>());
             const QString target = dir.filePath("out.pdf");
             report->PrintOptions()->ShowDialog = false;
             report->PrintOptions()->PrnOutFileName = target;
             const bool printed = report->PreviewPages()->Print();
             qorSetPrinters(nullptr);
             return printed ? QStringList{target} : QStringList{};
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList files = c.Run();
        ASSERT_FALSE(files.isEmpty());
        // The document itself, beside a folder of its pictures for HTML.
        const QByteArray bytes = ReadAll(files[0]);
        ASSERT_FALSE(bytes.isEmpty());
        // Text outputs must contain every expected string, and the PDF must start with its header.
        // Picture outputs must load as an image and show enough dark pixels.
        if (c.Text) {
            for (const QString& text : texts)
                EXPECT_TRUE(bytes.contains(text.toUtf8())) << text.toStdString();
        } else if (c.Name == std::string("PDF")) {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
        } else {
            QImage image;
            ASSERT_TRUE(image.loadFromData(bytes)) << files[0].toStdString();
            EXPECT_GT(Ink(image), 500);
        }
    }
    // The preview drawing must also put more than 500 dark pixels in the grid's corner of the
    // page.
    EXPECT_GT(Ink(Preview()), 500);
}

} // namespace
