#pragma once
// What the designer's own workspace adds to the plain one, without a window: guides. Page
// guides are the report page's horizontal and vertical lines (its HGuides and VGuides, y and x
// positions in page units); objects being moved, sized or inserted snap their edges onto them
// within 6 page units. They are dragged out of the rulers (AddGuide), moved by the pointer, and
// removed by dragging them off the page. Virtual guides are the alignment lines drawn while an
// edge of the moving object lines up with an edge of another object; the control draws them
// once and clears them.
//
//     TDesignerWorkspaceLogic logic;
//     logic.SetLists(&objects, &selected);
//     logic.SetPage(page);
//     logic.SetShowGuides(true);
//     logic.AddGuide(true, 120);          // a vertical guide dropped at control pixel x = 120
//     // dragging an object's left edge within 6 units of x = 120 / Scale puts it on the guide
//
// Guide positions are written with "." whatever the locale and read with either separator.
#include "designer/qorDesgnWorkspace_logic.h"

class TStrings;

// A line from (Left, Top) to (Right, Bottom) in page units.
struct TqorGuideItem {
    long double Left = 0;
    long double Top = 0;
    long double Right = 0;
    long double Bottom = 0;
};

// The alignment lines to draw.
class TqorVirtualGuides {
public:
    void Add(long double left, long double top, long double right, long double bottom) {
        FItems.append({left, top, right, bottom});
    }
    const TqorGuideItem& Guides(int index) const { return FItems.at(index); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    QList<TqorGuideItem> FItems;
};

// The positions of a guide list, one per line; a line that is not a number reads as NaN, which
// nothing snaps to or hits.
QList<long double> qorReadGuides(const TStrings* guides);
// Writes a position rounded to 8 decimals.
QString qorGuideText(long double position);

class TDesignerWorkspaceLogic : public TqorWorkspaceLogic {
public:
    bool ShowGuides() const { return FShowGuides; }
    void SetShowGuides(bool value);
    TqorVirtualGuides& VirtualGuides() { return FVirtualGuides; }
    // The page's guides, when it is a report page; nullptr otherwise.
    TStrings* GetHGuides() const;
    TStrings* GetVGuides() const;
    // The index of the guide being moved (while Mode() is dmMoveGuide), and whether it is
    // a vertical one.
    int Guide() const { return FGuide; }
    bool GuideVertical() const { return FGuideVertical; }

    // A ruler drop at control pixel `at` (x for the vertical ruler, else y); guides shown on a
    // report page only.
    void AddGuide(bool vertical, long double at);
    // Takes the page's objects as the ones to align against.
    void CreateVirtualGuides();

    void SetInsertion(const TClass* cls, long double width, long double height, uint16_t flags) override;
    void DeleteObjects() override;
    void MouseDown(TMouseButton button, TShiftState shift, long double x, long double y) override;
    void MouseMove(TShiftState shift, long double x, long double y) override;
    void MouseUp(TMouseButton button, TShiftState shift, long double x, long double y) override;

protected:
    void CheckGuides(long double& dx, long double& dy, bool& accepted) override;

private:
    void HitGuide(long double x, long double y);
    void MoveGuide(TShiftState shift, long double x, long double y);
    void ReleaseGuide();
    // Snaps the step so that the edge e lands on the first guide within 6 units.
    void SnapX(long double e, long double& dx) const;
    void SnapY(long double e, long double& dy) const;
    // Alignment lines from the point (moved by the step) to the edges it lines up with.
    void AlignX(long double x, long double y, long double dx, long double dy);
    void AlignY(long double x, long double y, long double dx, long double dy);

    bool FShowGuides = false;
    int FGuide = -1;
    bool FGuideVertical = false;
    bool FGuideHeld = false;
    long double FGuideLastX = 0;
    long double FGuideLastY = 0;
    TqorVirtualGuides FVirtualGuides;
    QList<TqorComponent*> FVirtualGuideObjects;
};
