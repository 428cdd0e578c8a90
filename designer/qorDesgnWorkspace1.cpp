// The designer's workspace: painting the page guides and the alignment lines.
#include "designer/qorDesgnWorkspace1.h"

#include "report/qorClass.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr TAlphaColor GuideColor = 0xFFFFCC00;

} // namespace

TDesignerWorkspace::TDesignerWorkspace(TComponent* owner)
    : TPublished(owner, std::make_unique<TDesignerWorkspaceLogic>()) {}

void TDesignerWorkspace::DeclareClass(TDeclare& c) {
    c.Name("TDesignerWorkspace");
}

void TDesignerWorkspace::DrawObjects(QPainter& painter) {
    if (Logic().ShowGuides()) DrawGuides(painter);
    inherited::DrawObjects(painter);
    DrawVirtualGuides(painter);
}

void TDesignerWorkspace::DrawGuides(QPainter& painter) {
    const double s = double(Scale());
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(GuideColor), 1));
    for (long double y : qorReadGuides(Logic().GetHGuides()))
        if (!std::isnan(y)) painter.drawLine(QPointF(0, double(y) * s), QPointF(Width(), double(y) * s));
    for (long double x : qorReadGuides(Logic().GetVGuides()))
        if (!std::isnan(x)) painter.drawLine(QPointF(double(x) * s, 0), QPointF(double(x) * s, Height()));
    painter.restore();
}

// The lines of one gesture step are drawn once.
void TDesignerWorkspace::DrawVirtualGuides(QPainter& painter) {
    TqorVirtualGuides& guides = Logic().VirtualGuides();
    const double s = double(Scale());
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(GuideColor), 1));
    for (int i = 0; i < guides.Count(); ++i) {
        const TqorGuideItem& g = guides.Guides(i);
        painter.drawLine(QPointF(double(g.Left) * s, double(g.Top) * s),
                         QPointF(double(g.Right) * s, double(g.Bottom) * s));
    }
    painter.restore();
    guides.Clear();
}
