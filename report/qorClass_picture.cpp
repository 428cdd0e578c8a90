// TqorPictureView: class table, picture and its changes, drawing, linked files and the
// prepared-object attributes.
#include "report/qorClass.h"

#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "report/qorClass_dataset.h"

#include <QFileInfo>

void TqorPictureView::DeclareClass(TDeclare& c) {
    c.Name("TqorPictureView");
    c.Property("Cursor", &TqorView::Cursor, &TqorView::SetCursor).Type(CursorTypeInfo()).Default(0);
    c.Property("AutoSize", &TqorPictureView::AutoSize, &TqorPictureView::SetAutoSize).Default(false);
    c.Property("Center", &TqorPictureView::Center, &TqorPictureView::SetCenter).Default(false);
    c.Property("DataField", &TqorView::DataField, &TqorView::SetDataField);
    c.Property("DataSet", &TqorView::DataSet, &TqorView::SetDataSet);
    c.Property("DataSetName", &TqorView::DataSetName, &TqorView::SetDataSetName);
    c.Property("Frame", &TqorView::Frame, &TqorView::SetFrame);
    c.Property("FileLink", &TqorPictureView::FileLink, &TqorPictureView::SetFileLink);
    // ImageIndex and Picture are written only when their Stored predicates return true.
    c.Property("ImageIndex", &TqorPictureView::ImageIndex, &TqorPictureView::SetImageIndex)
        .Stored(&TqorPictureView::IsImageIndexStored);
    c.Property("KeepAspectRatio", &TqorPictureView::KeepAspectRatio, &TqorPictureView::SetKeepAspectRatio)
        .Default(true);
    c.Property("Picture", &TqorPictureView::Picture, &TqorPictureView::SetPicture)
        .Stored(&TqorPictureView::IsPictureStored);
    c.Property("Stretched", &TqorPictureView::Stretched, &TqorPictureView::SetStretched).Default(true);
    c.Property("TagStr", &TqorView::TagStr, &TqorView::SetTagStr);
    c.Property("URL", &TqorView::URL, &TqorView::SetURL);
    c.Property("HightQuality", &TqorPictureView::HightQuality, &TqorPictureView::SetHightQuality)
        .Default(false);
    c.Property("Transparent", &TqorPictureView::Transparent, &TqorPictureView::SetTransparent).Default(false);
    c.Property("TransparentColor", &TqorPictureView::TransparentColor, &TqorPictureView::SetTransparentColor)
        .Type(AlphaColorTypeInfo())
        .Default(0xFFFFFFFF);
}

// FPicture is created in the initializer list, before the body runs. This lets the body connect
// its OnChange, so each change to the bitmap runs PictureChangedNotify.
TqorPictureView::TqorPictureView(TComponent* owner) : TPublished(owner), FPicture(Construct<TBitmap>()) {
    SetqoComponentStyle(qoComponentStyle() - TqorComponentStyle{csDefaultDiff});
    SetColor(0xFFFFFFFF);
    FPicture->OnChange = TNotifyEvent([this](TObject*) { PictureChangedNotify(); }, this);
}

TqorPictureView::~TqorPictureView() = default;

QString TqorPictureView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obPicture"));
}

void TqorPictureView::PictureChangedNotify() {
    // Auto-size is applied again so the view follows the new picture's size. The flag makes the
    // next Diff hand the picture to the preview pages.
    SetAutoSize(FAutoSize);
    FPictureChanged = true;
}

void TqorPictureView::SetAutoSize(bool value) {
    FAutoSize = value;
    // With AutoSize on, an empty picture leaves the size as it was. For example, a 200 by 150
    // bitmap makes the view 200 wide and 150 high.
    if (FAutoSize && !FPicture->IsEmpty()) {
        SetWidth(FPicture->Width());
        SetHeight(FPicture->Height());
    }
}

void TqorPictureView::SetPicture(TBitmap* value) {
    // The view keeps its own bitmap object and takes the new content into it through Assign.
    FPicture->Assign(value);
    FPicture->BitmapChanged();
}

void TqorPictureView::SetTransparent(bool value) {
    FTransparent = value;
    // Turning transparency off always sets white, even if another colour was set before.
    SetColor(value ? 0 : 0xFFFFFFFF);
}

void TqorPictureView::LoadFromFile(const QString& fileName) {
    FPicture->LoadFromFile(fileName);
}

// ---- drawing

void TqorPictureView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                           long double offsetY) {
    // The background is drawn first, then the picture, then the frame, so the frame is always on
    // top.
    TCanvasStateGuard guard(*canvas);
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    if (FPicture->IsEmpty()) {
        // An empty picture draws a placeholder only in the designer. In a preview or printout,
        // only the background and the frame show.
        if (IsDesigning()) qorResources()->ObjectImages()->Draw(canvas, float(FX + 1), float(FY + 2), 3);
    } else {
        DrawPicture(canvas, *FPicture);
    }
    DrawFrame();
}

// Stretched with aspect kept, the smaller factor decides the size. For example, a 200 by 100 box
// with a 100 by 100 bitmap gives kx 2 and ky 1, so the right edge becomes Left + 100. With Center,
// the picture then moves 50 across. Stretched without aspect fills the whole box. Unstretched, the
// picture is drawn at its own size times the view's scale, centred if Center is set, and clipped
// to the box.
void TqorPictureView::DrawPicture(TCanvas* canvas, const TBitmap& picture) {
    const long double bw = picture.Width();
    const long double bh = picture.Height();
    TRectF r{float(FX), float(FY), float(FX1), float(FY1)};
    TCanvasStateGuard clip(*canvas);
    if (FStretched) {
        if (FKeepAspectRatio) {
            const long double kx = FDX / bw;
            const long double ky = FDY / bh;
            if (ky > kx)
                r.Bottom = float(qorRoundPixel(bh * kx) + r.Top);
            else
                r.Right = float(qorRoundPixel(bw * ky) + r.Left);
            if (FCenter) r.Offset((float(FDX) - r.Width()) / 2, (float(FDY) - r.Height()) / 2);
        }
    } else {
        const int width = qorRoundPixel(bw * ScaleX());
        const int height = qorRoundPixel(bh * ScaleY());
        // The offsets are halved in long double before the conversion to float. They are negative
        // when the picture is larger than the box, which centres the overflow on both sides.
        if (FCenter) r.Offset(float((FDX - width) / 2), float((FDY - height) / 2));
        r.Right = r.Left + float(width);
        r.Bottom = r.Top + float(height);
        // A picture larger than its box stays inside it.
        canvas->IntersectClipRect(TRectF(float(FX), float(FY), float(FX1), float(FY1)));
    }
    canvas->DrawBitmap(picture, TRectF(0, 0, float(bw), float(bh)), r, 1, !FHightQuality);
}

// ---- content

void TqorPictureView::GetData() {
    // A file link wins over a data field. Expressions are expanded only when the link contains
    // '['.
    inherited::GetData();
    if (!FFileLink.isEmpty()) {
        QString fileName = FFileLink.contains(u'[') ? ExpandExpressions(FFileLink) : FFileLink;
        // Stored paths may use the other separator.
        fileName.replace(u'\\', u'/');
        // A missing file prints nothing and raises nothing.
        if (QFileInfo(fileName).isFile())
            FPicture->LoadFromFile(fileName);
        else
            FPicture->SetSize(0, 0);
    } else if (IsDataField() && DataSet()->IsBlobField(DataField())) {
        TMemoryStream blob;
        DataSet()->AssignBlobTo(DataField(), &blob);
        // The loader reads the field from its first byte.
        blob.SetPosition(0);
        LoadBlob(blob);
    }
}

void TqorPictureView::LoadBlob(TStream& blob) {
    // An empty field holds no picture; that is no error.
    if (blob.Size() == 0) {
        FPicture->SetSize(0, 0);
        return;
    }
    // Pictures written by some database tools carry an 8-byte header: the words 1 and $0100
    // and the length of what follows.
    if (blob.Size() - blob.Position() >= 8) {
        const int64_t start = blob.Position();
        uint16_t kind = 0, version = 0;
        uint32_t length = 0;
        blob.ReadBuffer(&kind, 2);
        blob.ReadBuffer(&version, 2);
        blob.ReadBuffer(&length, 4);
        if (!(kind == 1 && version == 0x0100 && int64_t(length) == blob.Size() - 8)) blob.SetPosition(start);
    }
    // A field that is no picture raises the loader's error.
    FPicture->LoadFromStream(blob);
}

// ---- prepared objects

QString TqorPictureView::Diff(TqorComponent* component) {
    // The picture goes to the preview pages only after it has changed since the last Diff. The
    // flag is cleared even when there is no report.
    if (FPictureChanged) {
        if (TqorReport* report = OwnerReport())
            if (TqorCustomPreviewPages* pages = report->PreviewPages()) pages->AddPicture(this);
        FPictureChanged = false;
    }
    // ImageIndex is always written. Transparent is written only when it is on, and
    // TransparentColor only when it is not white.
    QString out = u' ' + inherited::Diff(component);
    qorAppendDiff(out, u"ImageIndex", QString::number(FImageIndex));
    if (FTransparent) qorAppendDiff(out, u"Transparent", QStringLiteral("1"));
    if (FTransparentColor != 0xFFFFFFFF)
        qorAppendDiff(out, u"TransparentColor", qorColorDiff(FTransparentColor));
    return out;
}
