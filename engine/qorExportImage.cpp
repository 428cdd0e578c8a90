// The image export filters: pages drawn object by object onto a bitmap and written as pictures.
#include "engine/qorExportImage.h"

#include "engine/qorImageConverter.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"

#include <QPainter>
#include <QThread>
#include <algorithm>

namespace {

const QString PageBackgroundName = QStringLiteral("_pagebackground");

// The text of a resource key, or `text` while no table holds the key (a language file may add
// it); showing the bare key would leave the save dialog without a pattern.
QString TextOr(const QString& key, const QString& text) {
    const QString found = qorResources()->Get(key);
    return found == key ? text : found;
}

// The file of a picture: the export's file name with the suffix and the format's extension.
QString PictureFileName(const QString& fileName, const QString& suffix, const QString& ext) {
    return qorChangeFileExt(fileName, suffix + u'.' + ext);
}

} // namespace

// Encodes on the calling thread. With a stream the bytes go only to it and no file is made, so the
// name, suffix and extension only matter for the file case.
void SaveImage(TStream* stream, TBitmap* bitmap, const QString& fileName, const QString& suffix,
               const QString& ext, int jpegQuality) {
    const QByteArray data = qorEncodePicture(*bitmap, ext.toLatin1(), jpegQuality);
    if (stream) {
        stream->WriteBuffer(data);
        return;
    }
    // The file is committed only after the whole encoded buffer has been written to it.
    TObjectPtr<TFileStream> file = qorCreateExportFile(PictureFileName(fileName, suffix, ext));
    file->WriteBuffer(data);
    file->Commit();
}

// ---- TqorCustomImageExport

void TqorCustomImageExport::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomImageExport");
    using E = TqorCustomImageExport;
    c.Property("CropImages", &E::CropImages, &E::CropImages).Default(false);
    c.Property("Monochrome", &E::Monochrome, &E::Monochrome).Default(false);
    c.Property("OverwritePrompt", &E::OverwritePrompt, &E::OverwritePrompt).Default(false);
}

TqorCustomImageExport::TqorCustomImageExport(TComponent* owner) : TPublished(owner) {}

TqorCustomImageExport::~TqorCustomImageExport() = default;

// A slave export always stacks its pages into one picture, under the file name the report gives
// it.
bool TqorCustomImageExport::Start() {
    if (SlaveExport) {
        FileName = qorSlaveExportFileName(Report, DefaultExt);
        SeparateFiles = false;
    }
    CurPage = false;
    FCurrentPage = 0;
    FYOffset = 0;
    FTruncated = false;
    // Checked before any bitmap exists, because a resolution below 1 would make FDiv zero or
    // negative.
    if (Resolution < 1) {
        qorReportExportMessage(
            Report, QStringLiteral("The resolution must be at least 1 dpi, not %1.").arg(Resolution));
        return false;
    }
    // For a stacked picture the scale and an empty bitmap exist from the start, and StartPage
    // grows the bitmap. Separate pictures are made page by page in StartPage.
    if (!SeparateFiles) {
        StartDrawing();
        NewPicture(0, 0);
        FMaxX = 0;
        FMaxY = 0;
        FFirstPage = true;
    }
    // Starting succeeds with either a file name or a stream, so a stream with an empty file name
    // still starts.
    FileName = qorExportFileName(FileName, DefaultPath);
    return !FileName.isEmpty() || Stream;
}

void TqorCustomImageExport::StartDrawing() {
    // Report geometry is 96 units per inch, so FDiv is pixels per unit: 192 dpi gives 2, and 72
    // dpi gives 0.75.
    FCurrentRes = 96;
    FDiv = static_cast<long double>(Resolution) / FCurrentRes;
}

void TqorCustomImageExport::NewPicture(int width, int height) {
    FBitmap.reset(Construct<TBitmap>(width, height));
    FBitmap->Clear(claWhite);
}

void TqorCustomImageExport::StartPage(TqorReportPage* page, int) {
    ++FCurrentPage;
    const long double pageWidth = page ? page->Width() : 0, pageHeight = page ? page->Height() : 0;
    if (SeparateFiles) {
        StartDrawing();
        // A page 800 units wide at FDiv 2 becomes a picture 1600 pixels wide.
        NewPicture(qorRoundPixel(pageWidth * FDiv), qorRoundPixel(pageHeight * FDiv));
        FMaxX = 0;
        FMaxY = 0;
        // The minimum starts at the far edge and the maximum at zero, so the first counted object
        // sets both. If nothing is counted, Crop sees max <= min and keeps the whole page.
        FMinX = FBitmap->Width();
        FMinY = FBitmap->Height();
        return;
    }
    if (!FBitmap) return;
    // The stacked picture holds every page of the prepared report; without a store to ask, it
    // grows page by page.
    TqorCustomPreviewPages* store = Report ? Report->PreviewPages() : nullptr;
    const bool fromStore = store && store->Count() > 0;
    long double width = 0, height = 0;
    if (fromStore) {
        // With a store, the full size is known at the first page, and later pages draw into that
        // same bitmap. Three pages 1100 units high at FDiv 2 give 6600 pixels.
        if (!FFirstPage) return;
        for (int i = 0; i < store->Count(); ++i) {
            const TPointF size = store->PageSize(i);
            width = std::max<long double>(width, size.X);
            height += size.Y;
        }
        width *= FDiv;
        height *= FDiv;
    } else {
        // Without a store the picture only grows. Its width is the widest page so far, and its
        // height is this page's offset plus its height. A page that already fits reuses the
        // bitmap.
        width = std::max<long double>(FBitmap->Width(), pageWidth * FDiv);
        height = FYOffset + pageHeight * FDiv;
        if (!FFirstPage && width <= FBitmap->Width() && height <= FBitmap->Height()) return;
    }
    // Clamped sizes drop whatever lies beyond 30000 pixels. Twenty pages of 1100 units at FDiv 2
    // want 44000 pixels and get 30000; FinishExport then reports the cut.
    if (SizeOverflow(width)) {
        width = MaxPictureSize;
        FTruncated = true;
    }
    if (SizeOverflow(height)) {
        height = MaxPictureSize;
        FTruncated = true;
    }
    TObjectPtr<TBitmap> grown(Construct<TBitmap>(qorRoundPixel(width), qorRoundPixel(height)));
    grown->Clear(claWhite);
    // On later pages, the pages drawn so far are copied to the top-left of the larger bitmap. On
    // the first page the old bitmap is the empty one from Start, and nothing is copied.
    if (!FFirstPage) {
        QImage picture = grown->Image();
        QPainter(&picture).drawImage(0, 0, FBitmap->Image());
        grown->SetImage(picture);
    }
    FBitmap = std::move(grown);
    // Only the first page resets the crop box, so later pages keep widening one box over the whole
    // stack.
    if (FFirstPage) {
        FMinX = FBitmap->Width();
        FMinY = FBitmap->Height();
    }
    FFirstPage = false;
}

void TqorCustomImageExport::ExportObject(TqorComponent* obj) {
    auto* view = dynamic_cast<TqorView*>(obj);
    // Skips objects that are not views, objects that come before a bitmap exists, and
    // non-printable objects unless ExportNotPrintable is set.
    if (!view || !FBitmap || (!view->Printable() && !ExportNotPrintable)) return;
    if (view->Name() != PageBackgroundName) {
        const long double left = view->AbsLeft(), top = view->AbsTop();
        // The box is in pixels of the whole picture, and FYOffset moves it down to this page. The
        // max sides are one past the last pixel: left 10 and width 50 at FDiv 2 give a min of 20
        // and a max of 121.
        FMinX = std::min(FMinX, qorRoundPixel(left * FDiv));
        FMinY = std::min(FMinY, qorRoundPixel(top * FDiv) + FYOffset);
        FMaxX = std::max(FMaxX, qorRoundPixel((left + view->Width()) * FDiv) + 1);
        FMaxY = std::max(FMaxY, qorRoundPixel((top + view->Height()) * FDiv) + FYOffset + 1);
    }
    // Draws scaled by FDiv both ways and shifted down by FYOffset pixels, which is this page's top
    // in the stacked picture and 0 for separate pictures.
    view->Draw(&FBitmap->Canvas(), FDiv, FDiv, 0, FYOffset);
}

void TqorCustomImageExport::FinishPage(TqorReportPage* page, int) {
    if (page) {
        // Keeps the paper size of the last finished page.
        FPaperWidth = static_cast<double>(page->PaperWidth());
        FPaperHeight = static_cast<double>(page->PaperHeight());
    }
    // Separate pictures are saved as each page ends. The stacked one advances by the page height
    // rounded to whole pixels, so the next page starts right below it.
    if (SeparateFiles)
        FinishExport();
    else if (page)
        FYOffset += qorRoundPixel(page->Height() * FDiv);
}

void TqorCustomImageExport::Finish() {
    // After the stacked picture is queued, WritePending(0) waits for every pending encode and
    // writes them in page order before the export ends.
    if (!SeparateFiles) FinishExport();
    WritePending(0);
}

void TqorCustomImageExport::FinishExport() {
    if (!FBitmap) return;
    // The guard resets FBitmap when the function leaves, including through an exception from Save,
    // so a failed page never leaves its picture behind for the next page.
    struct TFree {
        TObjectPtr<TBitmap>& Bitmap;
        ~TFree() { Bitmap.reset(); }
    } free{FBitmap};
    FBitmap->Image(); // ends the drawing
    // Cropping comes before Save, so the cropped image is the one encoded.
    if (CropImages) Crop();
    Save();
    if (FTruncated)
        qorReportExportMessage(Report,
                               QStringLiteral("The picture holds at most %1 pixels each way; the pages "
                                              "beyond that were cut off.")
                                   .arg(MaxPictureSize));
}

// The drawn objects' box becomes the picture; a picture where nothing counted stays whole.
void TqorCustomImageExport::Crop() {
    if (FMaxX <= FMinX || FMaxY <= FMinY) return;
    // A box from 20 to 121 across and 40 to 300 down gives a white 101 by 260 picture. Drawing at
    // (-20, -40) brings the box's corner to the origin.
    QImage area(FMaxX - FMinX, FMaxY - FMinY, QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::white);
    QPainter(&area).drawImage(-FMinX, -FMinY, FBitmap->Image());
    FBitmap->SetImage(area);
}

void TqorCustomImageExport::Save() {
    // Page 3 of separate pictures gets ".3", and the stacked picture gets no suffix. Each format
    // calls this first; SaveAs then reads FFileSuffix.
    FFileSuffix = SeparateFiles ? u'.' + QString::number(FCurrentPage) : QString();
}

void TqorCustomImageExport::SaveAs(const QString& format, bool reportFailures) {
    // Only the "jpeg" codec receives JPEGQuality; -1 leaves the other codecs at their defaults.
    const int quality = format == u"jpeg" ? JPEGQuality : -1;
    // A stream is written at once on this thread. With reportFailures set, a failure is reported
    // and the export goes on; otherwise it propagates out of Save.
    if (Stream) {
        try {
            SaveImage(Stream, FBitmap.get(), FileName, FFileSuffix, format, quality);
        } catch (...) {
            if (!reportFailures) throw;
            qorReportExportFailure(Report);
        }
        return;
    }
    // Encoding a picture takes longer than drawing it: the pages' pictures are encoded on
    // worker threads while the next pages are drawn, and written in page order.
    const QImage image = FBitmap->Image();
    const QByteArray codec = format.toLatin1();
    FPending.push_back({std::async(std::launch::async,
                                   [image, codec, quality] { return qorEncodePicture(image, codec, quality); }),
                        PictureFileName(FileName, FFileSuffix, format), reportFailures});
    // The oldest is waited for while the others, this one among them, are encoded.
    WritePending(PendingLimit(image) - 1);
}

size_t TqorCustomImageExport::PendingLimit(const QImage& image) {
    // Each pending picture holds its pixels: together no more than about 256 MB.
    constexpr qsizetype MaxPendingBytes = qsizetype(256) << 20;
    // Integer division, where an empty image counts as one byte so the division is never by zero.
    // A 48,000,000-byte picture gives 5; with 8 ideal threads the limit is 5, kept within 1 to 64.
    const qsizetype byImage = MaxPendingBytes / std::max<qsizetype>(image.sizeInBytes(), 1);
    return size_t(std::clamp<qsizetype>(std::min<qsizetype>(byImage, QThread::idealThreadCount()), 1, 64));
}

void TqorCustomImageExport::WritePending(size_t keep) {
    // get() blocks until the oldest encode ends and rethrows anything the encode threw.
    while (FPending.size() > keep) {
        TPendingPicture picture = std::move(FPending.front());
        FPending.pop_front();
        try {
            const QByteArray data = picture.Data.get();
            TObjectPtr<TFileStream> file = qorCreateExportFile(picture.FileName);
            file->WriteBuffer(data);
            file->Commit();
        } catch (...) {
            // For formats that report failures, the failure is shown and the next picture is still
            // written.
            if (picture.ReportFailures) {
                qorReportExportFailure(Report);
                continue;
            }
            // The export ends here: the later pictures are not written, as they would not
            // have been drawn.
            FPending.clear();
            throw;
        }
    }
}

// ---- the formats

void TqorBMPExport::DeclareClass(TDeclare& c) {
    c.Name("TqorBMPExport");
}

TqorBMPExport::TqorBMPExport(TComponent* owner) : TPublished(owner) {
    FilterDesc = qorResources()->Get(QStringLiteral("BMPexportFilter"));
    DefaultExt = QStringLiteral(".bmp");
}

QString TqorBMPExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("BMPexport"));
}

void TqorBMPExport::Save() {
    inherited::Save();
    // BMP passes false, so a write failure propagates out of Save and, through WritePending, ends
    // the export.
    SaveAs(QStringLiteral("bmp"), false);
}

void TqorTIFFExport::DeclareClass(TDeclare& c) {
    c.Name("TqorTIFFExport");
    c.Property("MultiImage", &TqorTIFFExport::MultiImage, &TqorTIFFExport::MultiImage).Default(false);
}

TqorTIFFExport::TqorTIFFExport(TComponent* owner) : TPublished(owner) {
    FilterDesc = qorResources()->Get(QStringLiteral("TIFFexportFilter"));
    DefaultExt = QStringLiteral(".tif");
}

QString TqorTIFFExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("TIFFexport"));
}

void TqorTIFFExport::Save() {
    inherited::Save();
    // TIFF passes true, so failures are reported and the remaining pages are still written.
    SaveAs(QStringLiteral("tif"), true);
}

void TqorJPEGExport::DeclareClass(TDeclare& c) {
    c.Name("TqorJPEGExport");
    c.Property("JPEGQuality", &TqorJPEGExport::JPEGQuality, &TqorJPEGExport::JPEGQuality).Default(90);
}

TqorJPEGExport::TqorJPEGExport(TComponent* owner) : TPublished(owner) {
    FilterDesc = qorResources()->Get(QStringLiteral("JPEGexportFilter"));
    DefaultExt = QStringLiteral(".jpg");
}

QString TqorJPEGExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("JPEGexport"));
}

void TqorJPEGExport::Save() {
    inherited::Save();
    // The codec name "jpeg" is what makes SaveAs pass JPEGQuality, and it also becomes the file's
    // extension.
    SaveAs(QStringLiteral("jpeg"), true);
}

void TqorGIFExport::DeclareClass(TDeclare& c) {
    c.Name("TqorGIFExport");
}

TqorGIFExport::TqorGIFExport(TComponent* owner) : TPublished(owner) {
    FilterDesc = qorResources()->Get(QStringLiteral("GifexportFilter"));
    DefaultExt = QStringLiteral(".gif");
}

QString TqorGIFExport::GetDescription() {
    return qorResources()->Get(QStringLiteral("GIFexport"));
}

void TqorGIFExport::Save() {
    inherited::Save();
    // GIF also reports failures and goes on with the remaining pages.
    SaveAs(QStringLiteral("gif"), true);
}

void TqorPNGExport::DeclareClass(TDeclare& c) {
    c.Name("TqorPNGExport");
}

TqorPNGExport::TqorPNGExport(TComponent* owner) : TPublished(owner) {
    // A missing resource key falls back to the given text, so the save dialog still gets a filter
    // pattern.
    FilterDesc = TextOr(QStringLiteral("PNGexportFilter"), QStringLiteral("PNG image (*.png)|*.png"));
    DefaultExt = QStringLiteral(".png");
}

QString TqorPNGExport::GetDescription() {
    return TextOr(QStringLiteral("PNGexport"), QStringLiteral("PNG image"));
}

void TqorPNGExport::Save() {
    inherited::Save();
    // Like BMP, a write failure here propagates and ends the export.
    SaveAs(QStringLiteral("png"), false);
}
