// What one row of the export layout grid shows: the segment tree over the columns.
#include "engine/qorExportMatrix_cover.h"

#include <algorithm>
#include <iterator>

// FSize doubles from 1 until it reaches at least width, so width 10 gives 16 leaves; nodes 1 .. 2
// * FSize - 1 are used, and the children of node n are 2n and 2n + 1.
TqorIEMCover::TqorIEMCover(int width) {
    while (FSize < width)
        FSize *= 2;
    FObjects.resize(2 * static_cast<size_t>(FSize));
    FHighest.assign(2 * static_cast<size_t>(FSize), -1);
}

void TqorIEMCover::Change(int node, int from, int to, int left, int right, int index, bool add) {
    if (right <= from || to <= left) return;
    if (left <= from && to <= right) {
        std::vector<int>& objects = FObjects[node];
        const auto place = std::lower_bound(objects.begin(), objects.end(), index);
        // Each node's list stays ascending with no duplicates, so adding an index already present
        // or removing one that is absent changes nothing.
        if (add && (place == objects.end() || *place != index))
            objects.insert(place, index);
        else if (!add && place != objects.end() && *place == index)
            objects.erase(place);
    } else {
        const int middle = from + (to - from) / 2;
        Change(2 * node, from, middle, left, right, index, add);
        Change(2 * node + 1, middle, to, left, right, index, add);
    }
    // This is recomputed after the children change, so the subtree maxima that Visit reads stay
    // current.
    FHighest[node] = std::max(Top(node), Below(node));
}

int TqorIEMCover::HighestBelow(int column, int before) const {
    int highest = -1;
    int node = 1, from = 0, to = FSize;
    while (true) {
        const std::vector<int>& objects = FObjects[node];
        const auto above = std::lower_bound(objects.begin(), objects.end(), before);
        // Every node on the path to the column's leaf covers the column, and the element just
        // before the lower bound is its largest index under `before`.
        if (above != objects.begin()) highest = std::max(highest, *std::prev(above));
        if (IsLeaf(node)) return highest;
        const int middle = from + (to - from) / 2;
        if (column < middle) {
            node = 2 * node;
            to = middle;
        } else {
            node = 2 * node + 1;
            from = middle;
        }
    }
}
