/*
 * A tool button owns a bitmap that repaints the button whenever it changes. The bitmap can be
 * filled from an icon name or copied in, and it is painted centred over the base button. Its
 * opacity depends on the enabled and mouse-over states, and a frame is added while the button is
 * pressed.
 */
#include "foundation/qorFMX_controls.h"

#include "foundation/qorIcons.h"
#include "platform/Bitmap.h"
#include "platform/ControlsEvents.h"

#include <QAbstractButton>

TToolButton::TToolButton(TComponent* owner) : TPublished(owner), FBitmap(Construct<TBitmap>()) {
    // Any change to the bitmap, including Assign and SetImage, repaints the button.
    FBitmap->OnChange = TNotifyEvent([this](TObject*) { Repaint(); }, this);
}

TToolButton::~TToolButton() = default;

void TToolButton::DeclareClass(TDeclare& c) {
    c.Name("TToolButton");
    c.Property("Bitmap", &TToolButton::Bitmap, &TToolButton::SetBitmap);
    c.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
}

void TToolButton::SetIconName(const QString& source) {
    FIconName = source;
    FBitmap->SetImage(qorIconImage(source));
}

void TToolButton::MouseEnter() {
    // The flag is set before repainting so that the new paint already shows the hover opacity.
    FMouseOver = true;
    Repaint();
    inherited::MouseEnter();
}

void TToolButton::MouseLeave() {
    FMouseOver = false;
    Repaint();
    inherited::MouseLeave();
}

void TToolButton::Paint(QPainter& painter, const QRectF& rect) {
    const TAlive alive(this);
    // The base is painted first, and the bitmap and frame only while the button survives.
    inherited::Paint(painter, rect);
    if (!alive) return;
    PaintWithCanvas(this, *Canvas(), painter, [this](const TAlive&) {
        TCanvas& canvas = *Canvas();
        const float w = Width(), h = Height();
        // Centred in the button: this platform's canvas is the whole button, without the inset
        // of a styled button's content.
        if (!FBitmap->IsEmpty()) {
            const float bw = float(FBitmap->Width()), bh = float(FBitmap->Height());
            // A 16 × 16 bitmap in a 24 × 24 button lands at 4,4.
            const float x = (w - bw) / 2, y = (h - bh) / 2;
            // Disabled wins over hover: a disabled button under the mouse still uses 0.2.
            const float opacity = !AbsoluteEnabled() ? 0.2f : FMouseOver ? 0.4f : 1.0f;
            canvas.DrawBitmap(*FBitmap, TRectF(0, 0, bw, bh), TRectF(x, y, x + bw, y + bh), opacity, true);
        }
        // The frame follows the Qt button's pressed state; Down is not consulted.
        if (Button()->isDown() || IsPressed()) {
            // Restores the stroke settings changed below once the frame is drawn.
            const TCanvasStateGuard state(canvas);
            canvas.FillRect(TRectF(2, 2, w - 2, h - 2), 1, 1, AllCorners, 0.1f);
            canvas.Stroke()->SetKind(bkSolid);
            canvas.Stroke()->SetColor(claBlack);
            canvas.SetStrokeThickness(2);
            canvas.DrawRect(TRectF(1, 1, w - 1, h - 1), 1, 1, AllCorners, 0.3f);
        }
    });
}
