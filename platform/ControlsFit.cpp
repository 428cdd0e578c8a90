#include "platform/ControlsFit.h"

#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

// The least size a control needs; 0 where it needs nothing.
struct TNeed {
    float Width = 0;
    float Height = 0;
    void Include(const TNeed& other) {
        Width = std::max(Width, other.Width);
        Height = std::max(Height, other.Height);
    }
};

// The text a button shows: "&" marks the mnemonic, "&&" is one ampersand.
QString ShownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

TNeed LabelNeed(const QLabel& label, float height) {
    const QString text = label.text();
    if (text.isEmpty() || label.textFormat() == Qt::RichText) return {};
    const QFontMetrics metrics = label.fontMetrics();
    const QMargins margins =
        label.contentsMargins() + QMargins(label.margin(), label.margin(), label.margin(), label.margin());
    const int frame = margins.left() + margins.right();
    const int frameHeight = margins.top() + margins.bottom();
    // A wrapped label made for several lines keeps its lines and grows downwards; one made for a
    // single line takes the width of its text.
    if (label.wordWrap() && height >= 2 * metrics.height()) {
        int widest = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        const int width = std::max(widest, label.width() - frame);
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
        return {float(widest + frame), float(wrapped.height() + frameHeight)};
    }
    const QRect line = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text);
    return {float(line.width() + frame), float(line.height() + frameHeight)};
}

TNeed PushButtonNeed(const QPushButton& button) {
    const QString text = ShownText(button.text());
    if (text.isEmpty()) return {};
    // The style's padding around the text, without the least width it gives captioned buttons.
    QStyleOptionButton option;
    option.initFrom(&button);
    const QFontMetrics metrics = button.fontMetrics();
    const QSize padded =
        button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, metrics.height()), &button);
    int width = padded.width() + metrics.horizontalAdvance(text);
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    return {float(width), float(padded.height())};
}

TNeed ToolButtonNeed(const QToolButton& button) {
    const QString text = ShownText(button.text());
    // A tool button shows its text beside or under its picture, or in place of a missing one.
    const bool shown = button.toolButtonStyle() != Qt::ToolButtonIconOnly || button.icon().isNull();
    if (text.isEmpty() || !shown) return {};
    QStyleOptionToolButton option;
    option.initFrom(&button);
    const QFontMetrics metrics = button.fontMetrics();
    QSize content(metrics.horizontalAdvance(text), metrics.height());
    if (!button.icon().isNull()) content.rwidth() += button.iconSize().width() + 4;
    const QSize padded = button.style()->sizeFromContents(QStyle::CT_ToolButton, &option, content, &button);
    return {float(padded.width()), float(padded.height())};
}

// The part `part` of a group box as its style places it.
QRect GroupPart(const QGroupBox& box, QStyle::SubControl part) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &box);
}

QRect GroupCaption(const QGroupBox& box) {
    return box.title().isEmpty() ? QRect() : GroupPart(box, QStyle::SC_GroupBoxLabel);
}

// What a control's own text, or its font in an edit box, needs.
TNeed OwnNeed(const TControl& control) {
    QWidget* widget = control.Widget();
    if (auto* label = qobject_cast<QLabel*>(widget)) return LabelNeed(*label, control.Height());
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        auto* button = static_cast<QAbstractButton*>(widget);
        if (button->text().isEmpty()) return {};
        const QSize hint = button->sizeHint();
        return {float(hint.width()), float(hint.height())};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) return PushButtonNeed(*button);
    if (auto* button = qobject_cast<QToolButton*>(widget)) return ToolButtonNeed(*button);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        const QRect caption = GroupCaption(*box);
        return {float(caption.isEmpty() ? 0 : caption.right() + 1 + caption.left()), 0};
    }
    // A menu bar is as tall as its font needs; one too narrow folds its last menus away.
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) return {0, float(bar->sizeHint().height())};
    // A row of tabs is as tall as its font needs; it scrolls when its tabs are many.
    if (auto* bar = qobject_cast<QTabBar*>(widget)) return {0, float(bar->sizeHint().height())};
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QAbstractSpinBox*>(widget))
        return {0, float(widget->minimumSizeHint().height())};
    return {};
}

QList<TControl*> ChildControls(const TFmxObject& parent) {
    QList<TControl*> controls;
    for (TFmxObject* child : parent.ChildList())
        if (auto* control = ObjectAs<TControl>(child)) controls.append(control);
    return controls;
}

void Move(TControl* control, float dx, float dy) {
    control->SetBounds(control->Position()->X() + dx, control->Position()->Y() + dy, control->Width(),
                       control->Height());
}

class TFitter {
public:
    // Fits the children of `control` and returns the size the control needs.
    TNeed Fit(TControl& control) {
        TNeed need = OwnNeed(control);
        if (auto* tabs = ObjectAs<TTabControl>(&control)) {
            need.Include(FitTabs(*tabs));
        } else if (auto* box = ObjectAs<TScrollBox>(&control)) {
            // Its contents scroll: they are fitted, the box keeps its size.
            const TSizeF content = box->ContentBounds();
            FitChildren(control, content.cx, content.cy, QRectF(0, 0, content.cx, content.cy), 0);
        } else if (!ChildControls(control).isEmpty()) {
            float contentTop = 0;
            QRectF area(0, 0, control.Width(), control.Height());
            if (auto* box = qobject_cast<QGroupBox*>(control.Widget())) {
                area = CaptionedClientArea(control);
                // Below the caption and inside the frame, where the frame line leaves a control's
                // own border whole.
                const QRect caption = GroupCaption(*box);
                contentTop =
                    std::max({caption.isEmpty() ? 0.0f : float(caption.bottom() + 3), float(area.top()),
                              float(GroupPart(*box, QStyle::SC_GroupBoxContents).top())});
            }
            need.Include(FitChildren(control, control.Width(), control.Height(), area, contentTop));
        }
        // Whole pixels, so that neighbours stay apart once their edges are rounded.
        return {std::ceil(need.Width), std::ceil(need.Height)};
    }

    // Fits the children of `parent`, of `width` by `height`, whose aligned children share `area`
    // and whose placed ones begin at `contentTop` or lower; returns the size the parent needs.
    TNeed FitChildren(TFmxObject& parent, float width, float height, const QRectF& area, float contentTop) {
        const QList<TControl*> children = ChildControls(parent);
        QList<TControl*> placed;
        for (TControl* child : children)
            if (child->Align() == alNone) placed.append(child);
        KeepClosingButtonsRight(parent, placed, width);
        // The margins the window's author left right of and below the placed children; a parent
        // with none asks only for what its aligned children need, so a window's client area gives
        // way to the strips along its edges.
        TNeed extent = Extent(placed);
        const bool anyPlaced = extent.Width > 0 || extent.Height > 0;
        const float rightMargin = anyPlaced ? std::max(width - extent.Width, 0.0f) : 0.0f;
        const float bottomMargin = anyPlaced ? std::max(height - extent.Height, 0.0f) : 0.0f;

        QHash<TControl*, TNeed> needs;
        for (TControl* child : children)
            needs.insert(child, Fit(*child));

        if (!placed.isEmpty()) {
            float top = placed.first()->Position()->Y();
            for (TControl* child : placed)
                top = std::min(top, child->Position()->Y());
            if (top < contentTop)
                for (TControl* child : placed)
                    Move(child, 0, contentTop - top);
        }
        TOrigins origins;
        for (TControl* child : placed)
            origins.insert(child, child->BoundsRect());
        for (TControl* child : placed)
            Grow(placed, &origins, child, needs[child].Width - child->Width(), true);
        for (TControl* child : placed)
            Grow(placed, &origins, child, needs[child].Height - child->Height(), false);

        const TNeed aligned =
            AlignedNeed(children, placed, needs, width - float(area.width()), height - float(area.height()));
        extent = Extent(placed);
        TNeed need{extent.Width + rightMargin, extent.Height + bottomMargin};
        need.Include(aligned);
        return need;
    }

    // Once the window has its size: the buttons that close it stay at the right edge of their
    // parent, as they began.
    void PlaceClosingButtons(const TCommonCustomForm& form) const {
        for (const TClosingButtons& group : FClosingButtons) {
            const auto* parent = ObjectAs<TControl>(group.Parent);
            const float width = parent ? parent->Width() : float(form.Width());
            const float shift = width - group.Margin - Extent(group.Buttons).Width;
            if (shift >= 1)
                for (TControl* button : group.Buttons)
                    Move(button, std::floor(shift), 0);
        }
    }

private:
    struct TClosingButtons {
        TFmxObject* Parent;
        QList<TControl*> Buttons;
        float Margin;
    };

    // Notes the buttons with a modal result among `placed` when they end at the right edge of
    // their parent, `width` wide.
    void KeepClosingButtonsRight(TFmxObject& parent, const QList<TControl*>& placed, float width) {
        QList<TControl*> buttons;
        for (TControl* control : placed)
            if (auto* button = ObjectAs<TCustomButton>(control);
                button && button->Visible() && button->ModalResult() != mrNone)
                buttons.append(control);
        if (buttons.isEmpty()) return;
        const float margin = width - Extent(buttons).Width;
        if (margin >= 0 && margin <= 16) FClosingButtons.push_back({&parent, buttons, margin});
    }

    std::vector<TClosingButtons> FClosingButtons;

    // The right and bottom edges of the shown controls among `controls`.
    static TNeed Extent(const QList<TControl*>& controls) {
        TNeed extent;
        for (const TControl* control : controls)
            if (control->Visible())
                extent.Include({control->Position()->X() + control->Width(),
                                control->Position()->Y() + control->Height()});
        return extent;
    }

    // Where the placed controls of a parent began, once below a group box's caption.
    using TOrigins = QHash<const TControl*, TRectF>;

    // Widens (or heightens) `control` by `delta`; the controls that began at or beyond its old
    // edge move on. With `origins`, where the placed controls began, they move so as to keep their
    // distance from it: a control beyond several that grow side by side moves by the most any of
    // them grew, not by their sum. Without, they move by `delta` (a strip along an edge, which
    // lies before them all).
    static void Grow(const QList<TControl*>& placed, const TOrigins* origins, TControl* control, float delta,
                     bool across) {
        if (delta <= 0.01f) return;
        const auto edgeOf = [across](const TRectF& r) { return across ? r.Right : r.Bottom; };
        const auto startOf = [across](const TRectF& r) { return across ? r.Left : r.Top; };
        const TRectF now = control->BoundsRect();
        const float began = edgeOf(origins ? origins->value(control, now) : now);
        const float shift = edgeOf(now) + delta - began;
        for (TControl* other : placed) {
            if (other == control) continue;
            const TRectF otherNow = other->BoundsRect();
            const float otherBegan = startOf(origins ? origins->value(other, otherNow) : otherNow);
            if (otherBegan < began - 0.5f) continue;
            const float move = otherBegan + shift - startOf(otherNow);
            if (move > 0) Move(other, across ? move : 0, across ? 0 : move);
        }
        if (across)
            control->SetWidth(control->Width() + delta);
        else
            control->SetHeight(control->Height() + delta);
    }

    // The room the aligned children need: strips along the edges take their own height (or
    // width) and the needed width (or height) of the rest; `frameWidth` and `frameHeight` are
    // what the parent keeps around the area they share.
    static TNeed AlignedNeed(const QList<TControl*>& children, const QList<TControl*>& placed,
                             const QHash<TControl*, TNeed>& needs, float frameWidth, float frameHeight) {
        float strips = 0, stripWidth = 0, sides = 0, sideHeight = 0;
        TNeed middle;
        bool any = false;
        for (TControl* child : children) {
            const TNeed need = needs[child];
            if (child->Align() == alNone || !child->Visible()) continue;
            any = true;
            switch (child->Align()) {
            case alTop:
            case alMostTop:
                // The placed controls below a strip at the top move down as it grows.
                Grow(placed, nullptr, child, need.Height - child->Height(), false);
                strips += child->Height();
                stripWidth = std::max(stripWidth, need.Width);
                break;
            case alBottom:
            case alMostBottom:
                if (need.Height > child->Height()) child->SetHeight(need.Height);
                strips += child->Height();
                stripWidth = std::max(stripWidth, need.Width);
                break;
            case alLeft:
            case alMostLeft:
                Grow(placed, nullptr, child, need.Width - child->Width(), true);
                sides += child->Width();
                sideHeight = std::max(sideHeight, need.Height);
                break;
            case alRight:
            case alMostRight:
                if (need.Width > child->Width()) child->SetWidth(need.Width);
                sides += child->Width();
                sideHeight = std::max(sideHeight, need.Height);
                break;
            default:
                middle.Include(need);
                break;
            }
        }
        if (!any) return {};
        return {std::max(stripWidth, sides + middle.Width) + frameWidth,
                strips + std::max(sideHeight, middle.Height) + frameHeight};
    }

    TNeed FitTabs(TTabControl& tabs) {
        TNeed need;
        for (int i = 0; i < tabs.TabCount(); ++i) {
            TTabItem* tab = tabs.Tabs(i);
            need.Include(
                FitChildren(*tab, tab->Width(), tab->Height(), QRectF(0, 0, tab->Width(), tab->Height()), 0));
        }
        need.Height += tabs.TabHeight();
        if (auto* bar = tabs.Widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            need.Width = std::max(need.Width, float(bar->sizeHint().width()));
        return need;
    }
};

// Lays out a hidden window as showing it will: its widgets get no resize events before then,
// so each part, from the window down, aligns its children and hears of its size now.
void LayOutHidden(TCommonCustomForm& form) {
    form.Resized();
    const std::function<void(TFmxObject&)> down = [&down](TFmxObject& parent) {
        for (TControl* child : ChildControls(parent)) {
            child->Resized();
            down(*child);
        }
    };
    down(form);
}

} // namespace

QSizeF TextNeedOf(const TControl& control) {
    const TNeed need = OwnNeed(control);
    return {need.Width, need.Height};
}

void FitControlsToTexts(TCommonCustomForm& form) {
    const bool hidden = !form.Widget()->isVisible();
    if (hidden) LayOutHidden(form);
    TFitter fitter;
    const TNeed need = fitter.FitChildren(form, float(form.Width()), float(form.Height()),
                                          QRectF(0, 0, form.Width(), form.Height()), 0);
    const int width = std::max(form.Width(), int(std::ceil(need.Width)));
    const int height = std::max(form.Height(), int(std::ceil(need.Height)));
    if (width != form.Width() || height != form.Height())
        form.SetBounds(form.Left(), form.Top(), width, height);
    // Grown strips along the edges give the rest of the window less room, also in a window that
    // kept its size.
    if (hidden) LayOutHidden(form);
    fitter.PlaceClosingButtons(form);
}
