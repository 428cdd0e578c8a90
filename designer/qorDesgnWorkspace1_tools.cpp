// The designer workspace's tools: zoom steps and scroll targets, identifiers of dropped
// fields, the field drop-down's place, the format painter.
#include "designer/qorDesgnWorkspace1_tools.h"

#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_page_units.h"

#include <cmath>

namespace {

// Turns pointer actions of the designer's tools into numbers without touching any window. It gives
// the zoom tool's next scale for a click or a dragged rectangle, and the scroll value that brings
// the zoomed spot back into view. It also builds the identifier made from a dropped field's name,
// places a text object's drop-down button and its list, and copies the format painter's
// properties. The functions share no state; the constants size the drop-down and absorb rounding
// at zoom steps.
constexpr long double DropDownButtonSize = 16;
constexpr long double DropDownListWidth = 140;
constexpr long double DropDownListHeight = 162;
constexpr long double DropDownListGap = 18;
constexpr long double ZoomTolerance = 1e-9L;

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

long double qorZoomClickScale(long double scale, TMouseButton button) {
    // A scale that came through a double (0.4 is a hair above 0.4L) is still the step it names.
    auto below = [scale](long double step) { return scale < step - ZoomTolerance; };
    // Left click: 0.75 is below 1, so it becomes 0.75 + 0.25 = 1. At 1 (or within the tolerance of
    // it) the step is 1, giving 2.
    if (button == mbLeft) return scale + (below(1) ? 0.25L : 1);
    if (button != mbRight) return scale;
    // Right click from 2 up steps by 1, so 2 goes to 1 because below(2) is false at 2. Below that
    // it steps by 0.25 while above 0.4, so 0.5 goes to 0.25, which then stays.
    if (!below(2)) return scale - 1;
    if (scale > 0.4L + ZoomTolerance) return scale - 0.25L;
    return scale;
}

long double qorZoomFitScale(long double scale, long double rectWidth, long double rectHeight,
                            long double availableWidth, long double availableHeight) {
    // A rectangle with no width or height keeps the scale, which also keeps the divisions below
    // away from zero.
    if (rectWidth <= 0 || rectHeight <= 0) return scale;
    // Compares aspect ratios. A 300 x 100 rectangle in a 600 x 600 area has ratio 3 against 1, so
    // the width decides and the scale is multiplied by 600 / 300 = 2.
    const bool wider = rectWidth / rectHeight > availableWidth / availableHeight;
    return wider ? scale * (availableWidth / rectWidth) : scale * (availableHeight / rectHeight);
}

int qorZoomScrollValue(long double at, long double oldScale, long double marginMM, long double newScale,
                       long double clientExtent) {
    // Divides by the old scale to get back to unscaled units, adds the margin converted with
    // qo01cm, applies the new scale, then subtracts half the client extent so the point lands
    // mid-view.
    return RoundToInt((at / oldScale + marginMM * qo01cm) * newScale - clientExtent / 2);
}

QString ToIdent(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const bool digit = c >= u'0' && c <= u'9';
        // A digit is kept only once a letter or underscore is already in the output, so "2nd
        // Total" becomes "ndTotal".
        if (IsAsciiLetter(c) || c == u'_' || (digit && !out.isEmpty())) out += c;
    }
    // With too much dropped the name falls back. "a b c" (5 characters) keeps 3, and 2 * 5 = 10 >
    // 3 * 3 = 9, so the result is "Memo".
    if (out.isEmpty() || 2 * name.size() > 3 * out.size()) return QStringLiteral("Memo");
    return out;
}

TqorRect qorDropDownButtonRect(const TqorComponent* memo) {
    const long double right = memo->AbsLeft() + memo->Width();
    return {right - DropDownButtonSize, memo->AbsTop(), right, memo->AbsTop() + DropDownButtonSize};
}

TqorRect qorDropDownListRect(const TqorComponent* memo, long double scale) {
    // The object's page coordinates are scaled and rounded to pixels before the gap is added.
    const long double top = RoundToInt(memo->AbsTop() * scale) + DropDownListGap;
    // Under the button, also in a band that does not start at the page's left edge.
    long double right = RoundToInt((memo->AbsLeft() + memo->Width()) * scale);
    long double left = right - DropDownListWidth;
    // A list that would start left of 0 is pinned to 0 through 140 instead. For example, a right
    // edge of 100 gives a left of -40, so the list becomes 0 to 140.
    if (left < 0) {
        left = 0;
        right = DropDownListWidth;
    }
    return {left, top, right, top + DropDownListHeight};
}

void CopyFormat(TqorCustomMemoView* source, TqorCustomMemoView* target) {
    target->SetColor(source->Color());
    target->SetFont(source->Font());
    target->SetFrame(source->Frame());
    target->SetBrushStyle(source->BrushStyle());
    target->SetHAlign(source->HAlign());
    target->SetVAlign(source->VAlign());
}
