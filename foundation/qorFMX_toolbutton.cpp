#include "foundation/qorFMX_controls.h"

#include "platform/Bitmap.h"
#include "platform/ControlsEvents.h"

#include <QAbstractButton>

TToolButton::TToolButton(TComponent* owner) : TPublished(owner), FBitmap(Construct<TBitmap>()) {
    FBitmap->OnChange = TNotifyEvent([this](TObject*) { Repaint(); }, this);
}

TToolButton::~TToolButton() = default;

void TToolButton::DeclareClass(TDeclare& c) {
    c.Name("TToolButton");
    c.Property("Bitmap", &TToolButton::Bitmap, &TToolButton::SetBitmap);
    c.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
}

void TToolButton::MouseEnter() {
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
    inherited::Paint(painter, rect);
    if (!alive) return;
    PaintWithCanvas(this, *Canvas(), painter, [this](const TAlive&) {
        TCanvas& canvas = *Canvas();
        const float w = Width(), h = Height();
        if (!FBitmap->IsEmpty()) {
            const float bw = float(FBitmap->Width()), bh = float(FBitmap->Height());
            const float x = (w - bw) / 2 - 6, y = (h - bh) / 2 - 3;
            const float opacity = !AbsoluteEnabled() ? 0.2f : FMouseOver ? 0.4f : 1.0f;
            canvas.DrawBitmap(*FBitmap, TRectF(0, 0, bw, bh), TRectF(x, y, x + bw, y + bh), opacity, true);
        }
        if (Button()->isDown() || IsPressed()) {
            const TCanvasStateGuard state(canvas);
            canvas.FillRect(TRectF(-4, 1, w - 8, h - 5), 1, 1, AllCorners, 0.1f);
            canvas.Stroke()->SetKind(bkSolid);
            canvas.Stroke()->SetColor(claBlack);
            canvas.SetStrokeThickness(2);
            canvas.DrawRect(TRectF(-5, 0, w - 7, h - 4), 1, 1, AllCorners, 0.3f);
        }
    });
}
