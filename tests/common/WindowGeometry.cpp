/*
 * Checks a window's widget tree for layout problems and returns one "path: message" line for each.
 * Checker walks the tree recursively. For each widget it first checks that the widget's text fits
 * (labels, combo boxes, buttons, group captions, tabs and menu bars). It then compares the
 * widget's shown children: a child may not reach outside its parent, lie on a group box frame,
 * cover the caption, or overlap a sibling unless that pair is allowed. Helpers also scale the
 * application font for a scope and save reduced screenshots.
 */
#include "common/WindowGeometry.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QToolButton>

namespace qortest {

namespace {

// The text a button shows: "&" marks the mnemonic, "&&" is one ampersand.
QString ShownText(QString text) {
    // "&&" is first turned into a placeholder, so removing '&' drops only the mnemonic marks.
    // Trace: "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save &
    // Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Widgets that draw and place their own parts: checked as a whole.
bool ManagesItsParts(const QWidget* w) {
    // Walk stops at these widgets, so their inner child widgets are neither checked nor compared.
    // QScrollArea is left out because its content widget is placed by the program; other scroll
    // areas arrange their own viewport.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QLabel*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// Widgets that draw a border of their own, which a group box's frame line would hide.
bool HasBorder(const QWidget* w) {
    // Frames are tested first: a frame with NoFrame has no border.
    if (auto* frame = qobject_cast<const QFrame*>(w)) return frame->frameShape() != QFrame::NoFrame;
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->hasFrame();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QGroupBox*>(w);
}

class Checker {
public:
    Checker(const GeometryCheck& check, const QWidget* window) : FCheck(check), FWindow(window) {}

    QStringList Run() {
        Walk(FWindow);
        return FFaults;
    }

private:
    QString NameOf(const QWidget* w) const {
        // The Name callback is optional. Without it, or when it gives nothing, the object name is
        // used and then the class name.
        QString name = FCheck.Name ? FCheck.Name(w) : QString();
        if (name.isEmpty()) name = w->objectName();
        if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
        return name;
    }

    QString PathOf(const QWidget* w) const {
        QStringList parts;
        // Only ancestors below the window that the callback names become parts of the path. The
        // widget's own name is added last unless it is already there, so a widget inside a named
        // "Options" box gives "Options/OK".
        for (const QWidget* at = w; at && at != FWindow; at = at->parentWidget())
            if (FCheck.Name && !FCheck.Name(at).isEmpty()) parts.prepend(FCheck.Name(at));
        if (parts.isEmpty() || parts.last() != NameOf(w)) parts.append(NameOf(w));
        return parts.join(u'/');
    }

    void Fault(const QWidget* w, const QString& what) {
        FFaults.append(PathOf(w) + QStringLiteral(": ") + what);
    }

    static QString Rect(const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // The widgets shown inside `w` whose places the program chose.
    QList<QWidget*> PlacedChildren(const QWidget* w) const {
        QList<QWidget*> out;
        // For a scroll area only its content widget counts; the viewport and the bars are skipped.
        if (auto* area = qobject_cast<const QScrollArea*>(w)) {
            if (area->widget() && !area->widget()->isHidden()) out.append(area->widget());
            return out;
        }
        for (QObject* object : w->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // isHidden is true only for widgets hidden on their own, so the check also works on a
            // window that has not been shown. Top-level children are skipped.
            if (child && !child->isWindow() && !child->isHidden()) out.append(child);
        }
        return out;
    }

    void Walk(const QWidget* w) {
        CheckText(w);
        if (ManagesItsParts(w)) return;
        const QList<QWidget*> children = PlacedChildren(w);
        // Content in a scroll area may be larger than the area, so the outside-the-parent test is
        // skipped there.
        const bool scrolled = qobject_cast<const QScrollArea*>(w) != nullptr;
        QRect caption;
        QRect contents; // inside a group box's frame; none elsewhere
        // The caption rectangle is computed only for a titled box. The contents rectangle is the
        // area inside the frame and stays null for every other widget.
        if (auto* box = qobject_cast<const QGroupBox*>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.lineWidth = 1;
            if (!box->title().isEmpty())
                caption =
                    box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            contents =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
        }
        for (int i = 0; i < children.size(); ++i) {
            const QWidget* a = children[i];
            const QRect ra = a->geometry();
            // Children with empty geometry are skipped and not compared.
            if (ra.isEmpty()) continue;
            if (!scrolled && !w->rect().contains(ra))
                Fault(a, QStringLiteral("reaches outside its parent %1 %2").arg(Rect(ra), Rect(w->rect())));
            else if (!contents.isNull() && HasBorder(a) && !contents.contains(ra))
                Fault(a, QStringLiteral("lies on the group box frame %1 %2").arg(Rect(ra), Rect(contents)));
            if (caption.intersects(ra))
                Fault(a, QStringLiteral("covers the group box caption %1").arg(Rect(ra)));
            // Each pair is compared once (j > i) and reported against the first child. Allowed
            // pairs match in either order.
            for (int j = i + 1; j < children.size(); ++j) {
                const QWidget* b = children[j];
                if (!b->geometry().isEmpty() && ra.intersects(b->geometry()) && !OverlapAllowed(a, b))
                    Fault(a,
                          QStringLiteral("overlaps %1 %2 %3").arg(NameOf(b), Rect(ra), Rect(b->geometry())));
            }
        }
        // Children are walked after their siblings have been compared, so the path follows the
        // widget nesting.
        for (const QWidget* child : children)
            Walk(child);
    }

    bool OverlapAllowed(const QWidget* a, const QWidget* b) const {
        const QString first = NameOf(a), second = NameOf(b);
        for (const auto& [one, other] : FCheck.OverlapsAllowed)
            if ((one == first && other == second) || (one == second && other == first)) return true;
        return false;
    }

    void CheckText(const QWidget* w) {
        // Each widget gets at most one text check, chosen by the first type that matches. A menu
        // bar is reported when its size hint is taller than it is.
        if (auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(label);
        else if (auto* box = qobject_cast<const QComboBox*>(w))
            CheckCombo(box);
        else if (auto* check = qobject_cast<const QCheckBox*>(w))
            CheckWidth(w, check->text(), check->sizeHint().width());
        else if (auto* radio = qobject_cast<const QRadioButton*>(w))
            CheckWidth(w, radio->text(), radio->sizeHint().width());
        else if (auto* push = qobject_cast<const QPushButton*>(w))
            CheckPushButton(push);
        else if (auto* tool = qobject_cast<const QToolButton*>(w))
            CheckToolButton(tool);
        else if (auto* group = qobject_cast<const QGroupBox*>(w))
            CheckGroupCaption(group);
        else if (auto* tabs = qobject_cast<const QTabBar*>(w))
            CheckTabs(tabs);
        else if (auto* menus = qobject_cast<const QMenuBar*>(w);
                 menus && menus->sizeHint().height() > menus->height())
            Fault(w, QStringLiteral("menus need %1 pixels of height, have %2")
                         .arg(menus->sizeHint().height())
                         .arg(menus->height()));
    }

    void CheckWidth(const QWidget* w, const QString& text, int needed) {
        // Empty shown text, such as a lone "&", is not checked. Width is checked before height, so
        // a widget gets at most one report here.
        if (ShownText(text).isEmpty()) return;
        if (needed > w->width())
            Fault(w, QStringLiteral("text \"%1\" needs %2 pixels, has %3")
                         .arg(ShownText(text))
                         .arg(needed)
                         .arg(w->width()));
        else if (w->fontMetrics().height() > w->height())
            Fault(w, QStringLiteral("text \"%1\" needs %2 pixels of height, has %3")
                         .arg(ShownText(text))
                         .arg(w->fontMetrics().height())
                         .arg(w->height()));
    }

    void CheckLabel(const QLabel* label) {
        const QString text = label->text();
        // Rich text is not measured.
        if (text.isEmpty() || label->textFormat() == Qt::RichText) return;
        // The margin is taken off every side of the contents rectangle.
        const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The text is measured in a box as wide as the area and 1<<20 tall. With word wrap the
        // lines break at the area's width and the height shows whether they fit; without it, too
        // long a line shows as too great a width. max(..., 1) keeps the box width positive.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, std::max(area.width(), 1), 1 << 20), flags, text);
        if (needed.width() > area.width() || needed.height() > area.height())
            Fault(label, QStringLiteral("text \"%1\" needs %2x%3 pixels, has %4x%5")
                             .arg(text)
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(area.width())
                             .arg(area.height()));
    }

    void CheckPushButton(const QPushButton* button) {
        // The style's padding around the text, without the least width it gives captioned buttons.
        QStyleOptionButton option;
        option.initFrom(button);
        // The default-button flag is passed because the style may pad a default button
        // differently.
        option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        const QFontMetrics metrics = button->fontMetrics();
        const int padding =
            button->style()
                ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, metrics.height()), button)
                .width();
        // Example: padding 16 and text 40 with a 16-pixel icon need 16 + 40 + 16 + 4 = 76 pixels;
        // a narrower button is reported.
        int needed = padding + metrics.horizontalAdvance(ShownText(button->text()));
        if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
        CheckWidth(button, button->text(), needed);
    }

    void CheckToolButton(const QToolButton* button) {
        // The text shows beside or under the picture, or in place of a missing one.
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()) return;
        QStyleOptionToolButton option;
        option.initFrom(button);
        const QFontMetrics metrics = button->fontMetrics();
        // The text and the picture plus 4 pixels are measured, then grown by the style's
        // tool-button padding.
        QSize content(metrics.horizontalAdvance(ShownText(button->text())), metrics.height());
        if (!button->icon().isNull()) content.rwidth() += button->iconSize().width() + 4;
        CheckWidth(
            button, button->text(),
            button->style()->sizeFromContents(QStyle::CT_ToolButton, &option, content, button).width());
    }

    void CheckGroupCaption(const QGroupBox* box) {
        if (box->title().isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect caption =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The caption must lie wholly inside the box.
        if (!box->rect().contains(caption))
            Fault(box, QStringLiteral("caption \"%1\" %2 does not fit %3")
                           .arg(box->title(), Rect(caption), Rect(box->rect())));
    }

    void CheckTabs(const QTabBar* bar) {
        const QFontMetrics metrics = bar->fontMetrics();
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = ShownText(bar->tabText(i));
            const QRect tab = bar->tabRect(i);
            // A tab is reported when it reaches outside the bar or is narrower than its text.
            if (!text.isEmpty() &&
                (!bar->rect().contains(tab) || tab.width() < metrics.horizontalAdvance(text)))
                Fault(
                    bar,
                    QStringLiteral("tab \"%1\" %2 does not fit %3").arg(text, Rect(tab), Rect(bar->rect())));
        }
    }

    void CheckCombo(const QComboBox* box) {
        // A box the user types into holds what was typed; a disabled one stands for nothing now.
        if (box->isEditable() || !box->isEnabled() || !box->currentText().isEmpty()) return;
        // Allowed empty boxes are matched by NameOf.
        if (FCheck.EmptyCombosAllowed.contains(NameOf(box))) return;
        Fault(box, QStringLiteral("shows nothing (%1 entries)").arg(box->count()));
    }

    const GeometryCheck& FCheck;
    const QWidget* FWindow;
    QStringList FFaults;
};

} // namespace

QStringList GeometryCheck::Faults(const QWidget* window) const {
    // Each call builds a new Checker, so the results of calls are never mixed.
    return Checker(*this, window).Run();
}

ApplicationFontScope::ApplicationFontScope(qreal scale) : FSaved(QApplication::font()) {
    QFont font = FSaved;
    // A font set in pixels has no point size, so its pixel size is scaled and rounded instead. For
    // example, 9 points at scale 1.5 becomes 13.5 points. The destructor restores the saved font.
    if (FSaved.pointSizeF() > 0)
        font.setPointSizeF(FSaved.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(FSaved.pixelSize() * scale));
    QApplication::setFont(font);
}

ApplicationFontScope::~ApplicationFontScope() {
    QApplication::setFont(FSaved);
}

bool SaveSmallScreenshot(QWidget* widget, const QString& path) {
    // The folder is created first so that the save can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage shot = widget->grab().toImage();
    // The width shrinks to three quarters with the height kept in proportion: an 800-pixel shot
    // becomes 600. The 8-bit indexed format keeps the file small. The result tells whether the
    // save worked.
    return shot.scaledToWidth(shot.width() * 3 / 4, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Indexed8)
        .save(path);
}

} // namespace qortest
