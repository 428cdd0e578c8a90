#pragma once
// The font of report objects (`TqorFont`) and the report pack's small extensions of the GUI
// layer: its own image list and helpers (its controls are in foundation/qorFMX_controls.h).
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/TypeInfo.h"

#include <QList>

class TBitmap;
class TCanvas;

// Font of report objects: family name, size in points, style and colour. New fonts are
// "Arial", 10 points, opaque black. `Height` is the character height in pixels as a negative
// number, derived from the size at `PixelsPerInch`.
class TqorFont : public TPublished<TqorFont, TPersistent> {
public:
    static constexpr float DefaultSize = 10;
    static constexpr TAlphaColor DefaultColor = 0xFF000000;
    static QString DefaultName() { return QStringLiteral("Arial"); }

    static void DeclareClass(TDeclare& c);
    TqorFont();

    // From another TqorFont: name, size, style and colour, then one change notification even
    // when nothing changed. Other sources go to the base.
    void Assign(TPersistent* source) override;
    // Family, size in points (unscaled) and style into a platform font.
    void AssignToFont(TFont* font) const;
    // Family, pixel size at `PixelsPerInch`, style and fill colour onto a canvas.
    void AssignToCanvas(TCanvas* canvas) const;
    // Size × PixelsPerInch / 72; the canvas is not consulted.
    float GetHeight(TCanvas* canvas) const;

    const QString& Name() const { return FName; }
    // An empty name is ignored.
    void SetName(const QString& value);
    float Size() const { return FSize; }
    void SetSize(float value);
    float PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(float value) { FPixelsPerInch = value; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value);
    int Height() const;
    void SetHeight(int value);

    TNotifyEvent OnChange;
    void SetOnChange(const TNotifyEvent& value) { OnChange = value; }
    void DoChange();

private:
    QString FName = DefaultName();
    float FSize = DefaultSize;
    float FPixelsPerInch;
    TFontStyles FStyle;
    TAlphaColor FColor = DefaultColor;
};

// A plain list of bitmaps with a cell size. It does not own the bitmaps, and it draws nothing.
class TImageList : public TPublished<TImageList, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TImageList(TComponent* owner = nullptr);

    void Clear() { FImages.clear(); }
    // Appends the reference; the mask colour is not used.
    int AddMasked(TBitmap* bitmap, TAlphaColor maskColor);
    // EListError outside 0 .. Count - 1.
    TBitmap* Get(int index) const;
    int Count() const { return static_cast<int>(FImages.size()); }
    void Draw(TCanvas* canvas, float x, float y, int index) const;

    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

private:
    QList<TBitmap*> FImages;
    int FWidth = 16;
    int FHeight = 16;
};

// The text after the first "|" of a hint, or the whole hint when it has none.
QString GetLongHint(const QString& hint);
// Adds the font families that the list lacks, sorted: the installed ones and the Windows names
// that stand for installed faces (platform/Fonts.h). What the caller put in stays. The designer's
// font boxes fill from here.
void FillFontsList(class TStrings* list);
// Adds the usual point sizes of the font boxes, as whole numbers from 6 to 72.
void FillFontSizesList(class TStrings* list);

// Registers TqorFont and the controls of foundation/qorFMX_controls.h with the class registry;
// part of the foundation's start-up.
void qorFMXInitialize();
