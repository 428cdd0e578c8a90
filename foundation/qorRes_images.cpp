// The resource manager's pictures: the button picture and the compressed icon strips, each
// made and decoded on its first request.
#include "foundation/qorRes.h"

#include "foundation/qorFMX.h"
#include "foundation/qorGZip.h"
#include "foundation/qorUtils.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <QPainter>

// Creates the button bitmap on first use and reloads it whenever it is empty. The returned pointer
// stays owned by FImages.
TBitmap* TqorResources::Images() {
    if (!FImages) FImages = TObjectPtr<TBitmap>(Construct<TBitmap>());
    if (FImages->IsEmpty()) FImages->LoadFromData(qorFindResourceData(QStringLiteral("BUTTONS")));
    return FImages.get();
}

void TqorResources::LoadImageFromResouce(TBitmap* image, int rowId, int colId) {
    // Copies the cell at column colId, row rowId, each FImgWidth × FImgHeight pixels, onto a
    // transparent cell of the same size. With 16-pixel cells, row 19, column 5 is the Print glyph
    // at (80, 304).
    const QImage& source = Images()->Image();
    QImage cell(FImgWidth, FImgHeight, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with cell before the image is
        // handed on.
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, FImgWidth, FImgHeight),
                          source.copy(FImgWidth * colId, FImgHeight * rowId, FImgWidth, FImgHeight));
    }
    image->SetImage(cell);
    image->BitmapChanged();
}

void TqorResources::LoadImageFromResouce(TBitmap* image, int index) {
    // Cells are numbered row by row across the picture's width. perRow is at least 1, so a picture
    // narrower than one cell still divides. With 160 pixels and 16-pixel cells, index 195 is row
    // 19, column 5.
    const int perRow = std::max(1, Images()->Width() / FImgWidth);
    LoadImageFromResouce(image, index / perRow, index % perRow);
}

TBitmap* TqorResources::StripBitmap(const char* resourceName) {
    // Each strip is inflated and decoded once and then served from FStrips, which owns it.
    auto found = FStrips.find(resourceName);
    if (found != FStrips.end()) return found->second.get();
    TBytesStream source(qorFindResourceData(QString::fromLatin1(resourceName)));
    TMemoryStream inflated;
    QByteArray name;
    qorDecompressStream(source, inflated, name);
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->LoadFromData(inflated.Bytes());
    return FStrips.emplace(resourceName, std::move(bitmap)).first->second.get();
}

// The setters hand the strips to `qorAssignImages`, which leaves the lists of this program
// empty (they draw nothing); the decoded strips are kept, so each is inflated once.
void TqorResources::SetButtonImages(TBitmap* images, bool clear) {
    // clear empties the lists before the strip is assigned; the getters always pass false.
    if (clear) {
        FMainButtonImages->Clear();
        FDisabledButtonImages->Clear();
    }
    qorAssignImages(images, 16, 16, FMainButtonImages.get(), FDisabledButtonImages.get());
}

void TqorResources::SetPreviewButtonImages(TBitmap* images, bool clear) {
    if (clear) FPreviewButtonImages->Clear();
    qorAssignImages(images, 16, 16, FPreviewButtonImages.get(), nullptr);
}

void TqorResources::SetObjectImages(TBitmap* images, bool clear) {
    if (clear) FObjectImages->Clear();
    qorAssignImages(images, 16, 16, FObjectImages.get(), nullptr);
}

void TqorResources::SetWizardImages(TBitmap* images, bool clear) {
    if (clear) FWizardImages->Clear();
    qorAssignImages(images, 32, 32, FWizardImages.get(), nullptr);
}

TImageList* TqorResources::MainButtonImages() {
    // qorAssignImages leaves the list empty, so this test holds on every call, and each call then
    // goes through the StripBitmap cache.
    if (FMainButtonImages->Count() == 0) SetButtonImages(StripBitmap("DesgnButtons"), false);
    return FMainButtonImages.get();
}

TImageList* TqorResources::PreviewButtonImages() {
    if (FPreviewButtonImages->Count() == 0) SetPreviewButtonImages(StripBitmap("PreviewButtons"), false);
    return FPreviewButtonImages.get();
}

TImageList* TqorResources::ObjectImages() {
    if (FObjectImages->Count() == 0) SetObjectImages(StripBitmap("ObjectButtons"), false);
    return FObjectImages.get();
}

TImageList* TqorResources::WizardImages() {
    if (FWizardImages->Count() == 0) SetWizardImages(StripBitmap("WizardButtons"), false);
    return FWizardImages.get();
}
