#pragma once
// A look at a window's geometry as a user would take it: nothing overlaps, nothing is cut off.
//
//     qortest::GeometryCheck check;
//     check.Name = [](const QWidget* w) { return NameOf(w); };   // optional
//     check.EmptyCombosAllowed = {u"DataSetCB"};                  // boxes that may show nothing
//     const QStringList faults = check.Faults(window);
//
// A fault is one line naming the widget by its path from the window. Checked are:
// - two visible sibling widgets that overlap, a group box's own caption included;
// - a visible widget that reaches outside its parent (the content of a scroll area excepted), and
//   one with a border of its own (a list, an edit box, a button) that reaches onto the frame of
//   the group box it lies in, where that border would vanish;
// - a label, button, check box, radio button, group box caption or tab whose text does not fit
//   its width (or, for a wrapped label, its height), and a menu bar too low for its menus;
// - a visible, enabled combo box that shows no text (one the user types into excepted).
// Widgets that manage their own parts (combo boxes, spin boxes, tab bars, lists and trees, text
// editors) are checked as a whole, not inside. Hidden widgets, and those inside them, are left out;
// the window need not be shown.
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qortest {

struct GeometryCheck {
    // The name a widget is reported by (its object name when this gives none).
    std::function<QString(const QWidget*)> Name;
    // Names of combo boxes that may rightly show nothing (say, a list of datasets of a report
    // without any). Boxes the user types into are never asked to show something.
    QStringList EmptyCombosAllowed;
    // Pairs of names of widgets that lie over each other by design (an in-place editor over the
    // grid it edits).
    QList<QPair<QString, QString>> OverlapsAllowed;

    QStringList Faults(const QWidget* window) const;
};

// The application font, `scale` times the one in force, for the scope (windows already open
// follow it as they would on a user's desktop).
class ApplicationFontScope {
public:
    explicit ApplicationFontScope(qreal scale);
    ~ApplicationFontScope();
    ApplicationFontScope(const ApplicationFontScope&) = delete;
    ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

private:
    QFont FSaved;
};

// Saves a small copy of `widget`'s picture (three quarters of its width, 256 colours) as a PNG.
bool SaveSmallScreenshot(QWidget* widget, const QString& path);

} // namespace qortest
