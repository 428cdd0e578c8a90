// TqorEngine: the shift tree of a band, which says which objects move down when an object
// above them grows, and the shifting itself.
#include "engine/qorEngine.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The band's own top row: objects with nothing above them in their column hang from it.
TqorRectArea RootArea(TqorBand* band) {
    const long double top = band->AbsTop() - 2;
    return TqorRectArea(band->AbsLeft(), top, band->AbsLeft() + band->Width(), top + 1);
}

} // namespace

void TqorEngine::PrepareShiftTree(TqorBand* band) {
    struct TEntry {
        TqorReportComponent* Object;
        TqorRectArea Area;
    };
    std::vector<TEntry> entries;
    entries.reserve(static_cast<size_t>(band->Objects().size()) + 1);
    entries.push_back({nullptr, RootArea(band)});
    for (TqorComponent* c : band->Objects()) {
        auto* object = static_cast<TqorReportComponent*>(c);
        object->ShiftChildren().clear();
        entries.push_back({object, TqorRectArea(*object)});
    }
    // By top, objects at the same top in their order on the band.
    std::stable_sort(entries.begin() + 1, entries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Object->Top() < b.Object->Top(); });

    QList<TqorReportComponent*> rootChildren;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const TqorRectArea& a = entries[i].Area;
        for (size_t j = i + 1; j < count; ++j) {
            const TqorRectArea& b = entries[j].Area;
            if (a.InterceptsY(b) || b.Y <= a.Y) continue;
            const std::unique_ptr<TqorRectArea> column = a.InterceptX(b);
            if (!column) continue;
            // An object between the two in the same column makes b its own child instead.
            bool between = false;
            for (size_t k = j - 1; k > i && !between; --k) {
                const TqorRectArea& c = entries[k].Area;
                between = !c.InterceptsY(a) && !c.InterceptsY(b) && c.InterceptsX(*column);
            }
            if (between) continue;
            if (entries[i].Object)
                entries[i].Object->ShiftChildren().append(entries[j].Object);
            else
                rootChildren.append(entries[j].Object);
        }
    }
    band->ShiftChildren() = rootChildren;
}

void TqorEngine::ShiftChildren(TqorReportComponent* root, long double amount) {
    // The objects below the root, each after every object it hangs from: an object below two
    // growing objects moves once, as far as the farther of them asks.
    std::vector<TqorReportComponent*> order;
    std::unordered_map<TqorReportComponent*, int> state; // 1 visiting, 2 done
    std::vector<std::pair<TqorReportComponent*, qsizetype>> stack;
    for (TqorReportComponent* child : root->ShiftChildren()) {
        if (state[child]) continue;
        stack.emplace_back(child, 0);
        state[child] = 1;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < node->ShiftChildren().size()) {
                TqorReportComponent* c = node->ShiftChildren()[next++];
                if (!state[c]) {
                    state[c] = 1;
                    stack.emplace_back(c, 0);
                }
                continue;
            }
            state[node] = 2;
            order.push_back(node);
            stack.pop_back();
        }
    }
    std::reverse(order.begin(), order.end());

    struct TIncoming {
        bool HasAmount = false;
        long double Amount = 0;
        bool HasBottom = false;
        long double Bottom = 0;
    };
    std::unordered_map<TqorReportComponent*, TIncoming> incoming;
    const auto pass = [&](TqorReportComponent* parent, long double passed, bool parentIsBand) {
        for (TqorReportComponent* c : parent->ShiftChildren()) {
            TIncoming& in = incoming[c];
            if (!in.HasAmount || passed > in.Amount) in.Amount = passed;
            in.HasAmount = true;
            if (!parentIsBand) {
                const long double bottom = parent->Top() + parent->Height();
                if (!in.HasBottom || bottom > in.Bottom) in.Bottom = bottom;
                in.HasBottom = true;
            }
        }
    };
    pass(root, amount, ObjectAs<TqorBand>(root) != nullptr);
    for (TqorReportComponent* c : order) {
        const TIncoming& in = incoming[c];
        auto* view = ObjectAs<TqorView>(c);
        const TqorShiftMode mode = view ? view->ShiftMode() : smDontShift;
        long double passed = 0;
        switch (mode) {
        case smAlways:
            c->SetTop(c->Top() + in.Amount);
            passed = in.Amount + c->ShiftAmount;
            break;
        case smWhenOverlapped:
            if (in.HasBottom && c->Top() < in.Bottom) {
                const long double distance = in.Bottom - c->Top();
                c->SetTop(in.Bottom);
                passed = distance + c->ShiftAmount;
            } else {
                passed = c->ShiftAmount;
            }
            break;
        case smDontShift:
            passed = in.Amount + c->ShiftAmount;
            break;
        }
        c->ShiftAmount = 0;
        pass(c, passed, false);
    }
}
