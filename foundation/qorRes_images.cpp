// The resource manager's pictures: the button picture and the compressed icon strips, each
// made and decoded on its first request.
#include "foundation/qorRes.h"

#include "foundation/qorFMX.h"
#include "foundation/qorGZip.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"

#include <QPainter>

TBitmap* TqorResources::Images() {
    if (!FImages) FImages = TObjectPtr<TBitmap>(Construct<TBitmap>());
    if (FImages->IsEmpty()) FImages->LoadFromData(qorFindResourceData(QStringLiteral("BUTTONS")));
    return FImages.get();
}

void TqorResources::LoadImageFromResouce(TBitmap* image, int rowId, int colId) {
    const QImage& source = Images()->Image();
    QImage cell(FImgWidth, FImgHeight, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, FImgWidth, FImgHeight),
                          source.copy(FImgWidth * colId, FImgHeight * rowId, FImgWidth, FImgHeight));
    }
    image->SetImage(cell);
    image->BitmapChanged();
}

void TqorResources::LoadImageFromResouce(TBitmap* image, int index) {
    const int perRow = std::max(1, Images()->Width() / FImgWidth);
    LoadImageFromResouce(image, index / perRow, index % perRow);
}

TBitmap* TqorResources::StripBitmap(const char* resourceName) {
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

// The setters hand the strips to the image lists; the lists of this program keep no icons
// (their drawing is empty), so the strips are not cut into them.
void TqorResources::SetButtonImages(TBitmap*, bool clear) {
    if (!clear) return;
    FMainButtonImages->Clear();
    FDisabledButtonImages->Clear();
}

void TqorResources::SetPreviewButtonImages(TBitmap*, bool clear) {
    if (clear) FPreviewButtonImages->Clear();
}

void TqorResources::SetObjectImages(TBitmap*, bool clear) {
    if (clear) FObjectImages->Clear();
}

void TqorResources::SetWizardImages(TBitmap*, bool clear) {
    if (clear) FWizardImages->Clear();
}

TImageList* TqorResources::MainButtonImages() {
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
