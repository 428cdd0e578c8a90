// TqorComponent: alignment of the views on an object.
#include "report/qorClass.h"

#include <algorithm>
#include <cmath>

// Places the children that have a view alignment. Left and width alignments run in a left-to-right
// pass, and right and width alignments in a right-to-left pass. Center, bottom and client then
// apply to each child independently.
void TqorComponent::AlignChildren() {
    struct TEntry {
        TqorComponent* View;
        TqorAlign Align;
        long double Key;
    };
    std::vector<TEntry> list;
    for (TqorComponent* c : std::as_const(FObjects))
        if (const TqorAlign align = c->ViewAlign(); align != baNone)
            list.push_back({c, align, std::round(c->Left() * 100) / 100});
    std::stable_sort(list.begin(), list.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });

    // The first view beside list[i] in the direction (-1 left, +1 right), or nullptr.
    auto neighbour = [&](size_t i, int direction) -> TqorComponent* {
        TqorComponent* v = list[i].View;
        const TqorRectArea area(*v);
        for (auto j = static_cast<std::ptrdiff_t>(i) + direction; j >= 0 && j < std::ptrdiff_t(list.size());
             j += direction) {
            TqorComponent* c = list[j].View;
            // Only views that overlap vertically count as neighbours. A width-aligned view also
            // skips a left candidate that starts right of its own left edge, and a right candidate
            // that ends left of its own right edge.
            if (!area.InterceptsY(TqorRectArea(*c))) continue;
            if (list[i].Align == baWidth) {
                if (direction < 0 && v->Left() < c->Left()) continue;
                if (direction > 0 && v->Left() + v->Width() > c->Left() + c->Width()) continue;
            }
            return c;
        }
        return nullptr;
    };

    // Runs left to right, so the left neighbour is already placed. A at Left 0 with Width 30, and
    // a vertically overlapping baLeft B at 50, puts B at Left 30. With no neighbour, B goes to 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Align == baLeft || list[i].Align == baWidth) {
            TqorComponent* n = neighbour(i, -1);
            list[i].View->SetLeft(n ? n->Left() + n->Width() : 0);
        }
    // Runs right to left, so the right neighbour is already placed. In a parent 200 wide, a
    // 40-wide baRight view with no neighbour gets Left 160. A baWidth view at Left 30 with no
    // neighbour gets Width 170.
    for (size_t i = list.size(); i-- > 0;) {
        TqorComponent* v = list[i].View;
        if (list[i].Align == baRight) {
            TqorComponent* n = neighbour(i, +1);
            v->SetLeft(n ? n->Left() - v->Width() : Width() - v->Width());
        } else if (list[i].Align == baWidth) {
            TqorComponent* n = neighbour(i, +1);
            v->SetWidth(n ? n->Left() - v->Left() : Width() - v->Left());
        }
    }
    for (TqorComponent* c : std::as_const(FObjects)) {
        switch (c->ViewAlign()) {
        // Centering ignores the other views: a 50-wide child in a 200-wide parent gets Left 75.
        case baCenter:
            c->SetLeft((Width() - c->Width()) / 2);
            break;
        case baBottom:
            c->SetTop(Height() - c->Height());
            break;
        case baClient:
            c->SetBounds(0, 0, Width(), Height());
            break;
        default:
            break;
        }
    }
}
