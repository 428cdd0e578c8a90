#pragma once
// Tools of the export layout grid's sweeps down its rows, none of which looks at every cell.
//
// `TqorIEMCover`: what one row shows, column by column, while the rows are swept from the top.
// Objects are added when the sweep reaches their first row and removed after their last, and a
// column shows the highest object index among those covering it (the object added to the grid
// last lies on top).
//
// A segment tree over the columns; each object is kept at the O(log width) nodes that make up
// its columns, in a sorted array per node. Adding and removing touch those nodes, asking about
// one column O(log width) of them; listing what a range of columns shows costs O(log width) per
// change of object along the range, never the width.
//
//     TqorIEMCover cover(width);
//     cover.Add(2, 9, 0);   // object 0 over columns 2 .. 8
//     cover.Add(4, 6, 1);   // object 1 over columns 4 and 5, on top
//     cover.Runs(0, 10, [](int left, int right, int index) { ...; return true; });
//     // [0, 2) -1, [2, 4) 0, [4, 6) 1, [6, 9) 0, [9, 10) -1
//
// `qorIEMOrderByKey`: items ordered by a row or column number in two passes over them, as the
// sweeps need them, where a sort would compare them n log n times.
#include <algorithm>
#include <vector>

class TqorIEMCover {
public:
    explicit TqorIEMCover(int width);

    // Object `index` over columns [left, right).
    void Add(int left, int right, int index) { Change(1, 0, FSize, left, right, index, true); }
    void Remove(int left, int right, int index) { Change(1, 0, FSize, left, right, index, false); }
    // The highest index below `before` among the objects covering `column`; -1 for none.
    int HighestBelow(int column, int before) const;
    // Calls `run`(left, right, index) for each run of columns in [left, right) that shows one
    // index (-1 where no object is), left to right, until `run` answers false. False when
    // stopped.
    template <typename F>
    bool Runs(int left, int right, F&& run) const {
        TRun pending{left, left, -2};
        const auto push = [&](int from, int to, int index) {
            if (from == pending.Right && index == pending.Index) {
                pending.Right = to;
                return true;
            }
            if (pending.Index != -2 && !run(pending.Left, pending.Right, pending.Index)) return false;
            pending = {from, to, index};
            return true;
        };
        if (left >= right || !Visit(1, 0, FSize, left, right, -1, push)) return false;
        return pending.Index == -2 || run(pending.Left, pending.Right, pending.Index);
    }
    // True when every column of [left, right) shows `index`.
    bool Shows(int left, int right, int index) const {
        bool whole = false;
        Runs(left, right, [&](int from, int to, int shown) {
            whole = from == left && to == right && shown == index;
            return false;
        });
        return whole;
    }

private:
    struct TRun {
        int Left;
        int Right;
        int Index;
    };
    void Change(int node, int from, int to, int left, int right, int index, bool add);
    int Top(int node) const { return FObjects[node].empty() ? -1 : FObjects[node].back(); }
    bool IsLeaf(int node) const { return node >= FSize; }
    // The highest index in the subtrees below `node`.
    int Below(int node) const {
        return IsLeaf(node) ? -1 : std::max(FHighest[2 * node], FHighest[2 * node + 1]);
    }

    template <typename F>
    bool Visit(int node, int from, int to, int left, int right, int above, F& push) const {
        if (right <= from || to <= left) return true;
        above = std::max(above, Top(node));
        if (Below(node) <= above) return push(std::max(from, left), std::min(to, right), above);
        const int middle = from + (to - from) / 2;
        return Visit(2 * node, from, middle, left, right, above, push) &&
               Visit(2 * node + 1, middle, to, left, right, above, push);
    }

    int FSize = 1; // leaves: a power of two not below the width
    // Per node, the objects covering all its columns, ascending: few objects share a node, so
    // a sorted array beats a tree.
    std::vector<std::vector<int>> FObjects;
    std::vector<int> FHighest; // per node, the highest index in its subtree
};

// The items 0 .. count - 1 ordered by `key`(item), a number in [0, keys); items of one key keep
// their order.
template <typename Key>
std::vector<int> qorIEMOrderByKey(int count, int keys, Key key) {
    std::vector<int> start(static_cast<size_t>(keys) + 1, 0);
    for (int i = 0; i < count; ++i)
        ++start[key(i) + 1];
    for (int k = 0; k < keys; ++k)
        start[k + 1] += start[k];
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[start[key(i)]++] = i;
    return order;
}
