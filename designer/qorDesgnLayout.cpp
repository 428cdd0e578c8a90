// The alignment palette's commands.
#include "designer/qorDesgnLayout.h"

#include "report/qorClass.h"

#include <algorithm>
#include <cmath>

namespace {

// The two size commands check rfDontSize; every other command checks rfDontMove.
bool Restricted(const TqorComponent* object, TqorAlignCommand command) {
    const bool size = command == acSameWidth || command == acSameHeight;
    return object->Restrictions().Contains(size ? rfDontSize : rfDontMove);
}

// The top that puts the object's absolute top at `absTop`, whatever parent it sits in.
long double TopFor(const TqorComponent* object, long double absTop) {
    // shift is how far the parent sits from the page, and anything under 0.0001 counts as none.
    // For example, AbsTop 120 and Top 20 give a shift of 100, so a target absolute top of 150
    // becomes Top 50.
    const long double shift = object->AbsTop() - object->Top();
    return std::abs(shift) < 0.0001L ? absTop : absTop - shift;
}

// Spacing walks the objects in the order of their rounded positions. The positions are
// compared as numbers: a text key would put -10 after 5 and 10000 before 999.
void Space(QList<TqorComponent*> objects, bool horizontal) {
    // The list arrives by value, so reversing and sorting it leaves the caller's selection order
    // alone.
    auto position = [horizontal](const TqorComponent* c) { return horizontal ? c->Left() : c->Top(); };
    // Later-selected objects go before earlier ones of the same position.
    std::reverse(objects.begin(), objects.end());
    // A stable sort keeps the reversed order among ties. Positions of 9.6 and 10.4 both round to
    // 10 and count as equal.
    std::stable_sort(objects.begin(), objects.end(), [&](const TqorComponent* a, const TqorComponent* b) {
        return std::llround(double(position(a))) < std::llround(double(position(b)));
    });
    // qorAlignObjects only calls this with three or more objects, so the divisor is at least 2.
    // Positions 0, 7 and 100 give a step of 50.
    const long double step = (position(objects.last()) - position(objects.first())) / (objects.size() - 1);
    // The first and last objects stay put as the ends of the run.
    for (int i = 1; i < objects.size() - 1; ++i) {
        TqorComponent* object = objects[i];
        if (object->Restrictions().Contains(rfDontMove)) continue;
        // This reads the previous object's already-updated position. An object restricted from
        // moving therefore offsets every object after it.
        const long double value = position(objects[i - 1]) + step;
        horizontal ? object->SetLeft(value) : object->SetTop(value);
    }
}

// Centres inside the band parent's size, or inside the area otherwise. The value is written as
// Left or Top relative to the parent.
void Center(TqorComponent* object, bool horizontal, TqorAlignArea area) {
    auto* band = ObjectAs<TqorBand>(object->Parent());
    if (horizontal)
        object->SetLeft(((band ? band->Width() : area.Width) - object->Width()) / 2);
    else
        object->SetTop(((band ? band->Height() : area.Height) - object->Height()) / 2);
}

} // namespace

int qorAlignNeeds(TqorAlignCommand command) {
    switch (command) {
    case acCenterHorz:
    case acCenterVert:
        return 1;
    case acSpaceHorz:
    case acSpaceVert:
        return 3;
    default:
        return 2;
    }
}

void qorAlignObjects(TqorAlignCommand command, const QList<TqorComponent*>& selection, TqorAlignArea area) {
    // With fewer objects than the command needs, nothing changes.
    if (selection.size() < qorAlignNeeds(command)) return;
    if (command == acSpaceHorz || command == acSpaceVert) {
        Space(selection, command == acSpaceHorz);
        return;
    }
    // The first selected object is the reference. It is skipped by the line-up and size commands,
    // but centring treats it like the others.
    const TqorComponent* first = selection.first();
    for (TqorComponent* object : selection) {
        if (Restricted(object, command)) continue;
        if (command == acCenterHorz || command == acCenterVert) {
            // Only views are centred; other components are passed over.
            if (ObjectAs<TqorView>(object)) Center(object, command == acCenterHorz, area);
            continue;
        }
        if (object == first) continue;
        switch (command) {
        case acAlignLefts:
            object->SetLeft(first->Left());
            break;
        case acAlignRights:
            object->SetLeft(first->Left() + first->Width() - object->Width());
            break;
        case acAlignHorzCenters:
            object->SetLeft(first->Left() + first->Width() / 2 - object->Width() / 2);
            break;
        case acAlignTops:
            // Tops and bottoms compare absolute positions, so objects in different bands still
            // line up on the page. The vertical-centres command below uses relative Top instead.
            object->SetTop(TopFor(object, first->AbsTop()));
            break;
        case acAlignBottoms:
            object->SetTop(TopFor(object, first->AbsTop() + first->Height() - object->Height()));
            break;
        case acAlignVertCenters:
            object->SetTop(first->Top() + first->Height() / 2 - object->Height() / 2);
            break;
        case acSameWidth:
            object->SetWidth(first->Width());
            break;
        case acSameHeight:
            object->SetHeight(first->Height());
            break;
        default:
            break;
        }
    }
}
