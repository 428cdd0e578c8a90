#pragma once
// The drop-down pickers of the designer's colour and frame-line buttons. Each opens in its own
// pop-up form under the control that asked for it and reports the choice through its change
// event; the form frees itself (and the picker) when it loses the focus or the caller closes it.
//
//     auto* picker = qorShowSelector<TqorColorSelector>(colorButton);
//     picker->OnColorChanged = TNotifyEvent([=](TObject*) {
//         ApplyColor(picker->Color());
//         picker->Popup()->Close();
//     }, picker);
#include "designer/qorDesgnCtrls_palette.h"
#include "designer/qorPopupForm.h"
#include "platform/ControlsStandard.h"
#include "report/qorClass_frame.h"

// A picker panel: its size is fixed by the subclass; the item under the pointer is highlighted.
class TqorCustomSelector : public TPublished<TqorCustomSelector, TPanel> {
public:
    static void DeclareClass(TDeclare& c);
    TqorCustomSelector(TComponent* owner, int width, int height);

    TqorPopupForm* Popup() const { return FPopup; }
    // The item a press or move highlights (qorNoItem for none).
    int HotItem() const { return FHot; }

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    bool PaintsOver() const override { return true; }

protected:
    // The item under the point.
    virtual int ItemAt(float x, float y) const = 0;
    virtual void DrawEdge(float x, float y);

    int FclWidth;
    int FclHeight;
    int FHot = qorNoItem;

private:
    template <class T>
    friend T* qorShowSelector(TControl* at);
    TqorPopupForm* FPopup = nullptr;
};

class TqorColorSelector : public TPublished<TqorColorSelector, TqorCustomSelector> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorColorSelector(TComponent* owner = nullptr);

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    const QString& BtnCaption() const { return FBtnCaption; }
    void SetBtnCaption(const QString& value);

    // A cell picks its colour; the button keeps the current colour among the custom ones.
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void Paint(QPainter& painter, const QRectF& rect) override;

    TNotifyEvent OnColorChanged;

protected:
    int ItemAt(float x, float y) const override { return qorColorItemAt(x, y); }

private:
    TAlphaColor FColor = 0;
    QString FBtnCaption = QStringLiteral("Other...");
};

class TqorLineSelector : public TPublished<TqorLineSelector, TqorCustomSelector> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorLineSelector(TComponent* owner = nullptr);

    uint8_t Style() const { return FStyle; }

    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void Paint(QPainter& painter, const QRectF& rect) override;

    TNotifyEvent OnStyleChanged;

protected:
    int ItemAt(float x, float y) const override { return qorLineItemAt(x, y); }

private:
    uint8_t FStyle = fsSolid;
};

// Opens a picker in a new pop-up form whose top-left corner lies at the bottom-left corner of
// `at` on the screen; the picker takes `at`'s tag.
template <class T>
T* qorShowSelector(TControl* at) {
    auto* popup = Construct<TqorPopupForm>(nullptr);
    T* picker = Construct<T>(popup);
    TqorCustomSelector* panel = picker;
    panel->SetParent(popup);
    panel->FPopup = popup;
    panel->SetBounds(0, 0, panel->FclWidth, panel->FclHeight);
    int left = popup->Left(), top = popup->Top();
    if (at) {
        panel->SetTag(at->Tag());
        const QPoint corner = at->Widget()->mapToGlobal(QPoint(0, int(at->Height())));
        left = corner.x();
        top = corner.y();
    }
    popup->SetBounds(left, top, panel->FclWidth, panel->FclHeight);
    popup->Show();
    return picker;
}
