#pragma once
// The picture object: `TqorPictureView`, a bitmap from the template, from a file named by an
// expression (`FileLink`) or from a dataset's blob field, drawn stretched (keeping its aspect
// ratio unless told not to), centred or at its natural size. Part of report/qorClass.h;
// include that.
//
// Prepared pages do not carry the bitmap: `Diff` hands a changed picture to the prepared-pages
// store, which keeps it in its picture cache and gives back its `ImageIndex`.
#include "report/qorClass_view.h"

class TBitmap;
class TStream;

class TqorPictureView : public TPublished<TqorPictureView, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPictureView(TComponent* owner = nullptr);
    ~TqorPictureView() override;

    QString GetDescription() const override;
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    // The linked file (a missing one empties the picture), else the bound blob field.
    void GetData() override;
    // A picture stored in a blob (an empty one is no picture); a blob that is no picture raises
    // EBitmapLoadingFailed.
    void LoadBlob(TStream& blob);
    QString Diff(TqorComponent* component) override;
    // Loads the picture from a file (the script's LoadFromFile); EBitmapLoadingFailed for a file
    // that is no picture.
    void LoadFromFile(const QString& fileName);

    bool AutoSize() const { return FAutoSize; }
    // True sizes the object to the picture at once.
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value) { FCenter = value; }
    const QString& FileLink() const { return FFileLink; }
    void SetFileLink(const QString& value) { FFileLink = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    bool KeepAspectRatio() const { return FKeepAspectRatio; }
    void SetKeepAspectRatio(bool value) { FKeepAspectRatio = value; }
    TBitmap* Picture() const { return FPicture.get(); }
    // Copies into the owned picture.
    void SetPicture(TBitmap* value);
    bool PictureChanged() const { return FPictureChanged; }
    void SetPictureChanged(bool value) { FPictureChanged = value; }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool value) { FStretched = value; }
    bool HightQuality() const { return FHightQuality; }
    void SetHightQuality(bool value) { FHightQuality = value; }
    bool Transparent() const { return FTransparent; }
    // True clears the background colour, False makes it white.
    void SetTransparent(bool value);
    TAlphaColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TAlphaColor value) { FTransparentColor = value; }
    // The stored conditions of `ImageIndex` and `Picture`.
    bool IsImageIndexStored() const { return FIsImageIndexStored; }
    void SetIsImageIndexStored(bool value) { FIsImageIndexStored = value; }
    bool IsPictureStored() const { return FIsPictureStored; }
    void SetIsPictureStored(bool value) { FIsPictureStored = value; }

private:
    void PictureChangedNotify();
    void DrawPicture(TCanvas* canvas, const TBitmap& picture);

    bool FAutoSize = false;
    bool FCenter = false;
    QString FFileLink;
    int FImageIndex = 0;
    bool FIsImageIndexStored = false;
    bool FIsPictureStored = true;
    bool FKeepAspectRatio = true;
    TObjectPtr<TBitmap> FPicture;
    bool FPictureChanged = false;
    bool FStretched = true;
    bool FHightQuality = false;
    bool FTransparent = false;
    TAlphaColor FTransparentColor = 0xFFFFFFFF;
};
