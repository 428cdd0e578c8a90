// The export layout grid: the sweeps down the rows that find what each cell shows without an
// array of cells. What lies under a transparent object, the rectangles each object shows in,
// and the frame sides a neighbour draws already are each found from the rows where objects
// begin and end, so a page costs what changes from row to row, not its width times its height.
#include "engine/qorExportMatrix.h"
#include "engine/qorExportMatrix_cover.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace {

// Where an object's cells begin or end along the sweep: `Row` is its first row, or the row
// below its last.
struct TRowEvent {
    int Row;
    bool Begins;
    int Index;
};

// The objects' first rows and the rows below their last, by row (`rows` rows and the one below
// the last).
template <typename Cells>
std::vector<TRowEvent> RowEvents(const std::vector<Cells>& cells, int rows) {
    std::vector<TRowEvent> events;
    events.reserve(2 * cells.size());
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i].IsEmpty()) continue;
        events.push_back({cells[i].Top, true, i});
        events.push_back({cells[i].Bottom, false, i});
    }
    const std::vector<int> order =
        qorIEMOrderByKey(static_cast<int>(events.size()), rows + 1, [&](int k) { return events[k].Row; });
    std::vector<TRowEvent> sorted;
    sorted.reserve(events.size());
    for (const int k : order)
        sorted.push_back(events[k]);
    return sorted;
}

// Sorted ranges of columns, touching or overlapping ones joined.
void JoinRanges(std::vector<std::pair<int, int>>& ranges) {
    std::sort(ranges.begin(), ranges.end());
    size_t kept = 0;
    for (const auto& range : ranges) {
        if (kept > 0 && range.first <= ranges[kept - 1].second)
            ranges[kept - 1].second = std::max(ranges[kept - 1].second, range.second);
        else
            ranges[kept++] = range;
    }
    ranges.resize(kept);
}

// An area still growing downwards: its columns [Left, Right) by Left.
struct TOpenArea {
    int Right;
    int Area;
};
using TOpenAreas = std::map<int, TOpenArea>;

// The first open area that reaches past `column`.
TOpenAreas::iterator FirstReaching(TOpenAreas& open, int column) {
    auto area = open.upper_bound(column);
    if (area != open.begin() && std::prev(area)->second.Right > column) --area;
    return area;
}

} // namespace

// A transparent object takes the colour of the object it lies on at its top-left cell (the
// last one added before it that covers that cell), unless its text would vanish in it.
void TqorIEMatrix::RestyleOverColors(const std::vector<TCells>& cells) {
    const int count = GetObjectsCount();
    std::vector<int> asking;
    bool coloured = false; // without a coloured object, no object takes a colour
    for (int i = 0; i < count; ++i) {
        const TqorIEMObjectList& placement = FIEMObjectList[i];
        const TqorIEMStyle* style = placement.Obj->Style;
        coloured = coloured || (style && style->Color != 0);
        if (style && style->Color == 0 && placement.x >= 0 && placement.x < FWidth && placement.y >= 0 &&
            placement.y < FHeight)
            asking.push_back(i);
    }
    if (asking.empty() || !coloured) return;
    const std::vector<int> byRow = qorIEMOrderByKey(static_cast<int>(asking.size()), FHeight,
                                                    [&](int k) { return FIEMObjectList[asking[k]].y; });
    const std::vector<TRowEvent> events = RowEvents(cells, FHeight);
    TqorIEMCover cover(FWidth);
    std::vector<int> below(count, -1);
    size_t next = 0;
    for (const int k : byRow) {
        const int i = asking[k];
        const TqorIEMObjectList& placement = FIEMObjectList[i];
        for (; next < events.size() && events[next].Row <= placement.y; ++next) {
            const TRowEvent& e = events[next];
            const TCells& c = cells[e.Index];
            if (e.Begins)
                cover.Add(c.Left, c.Right, e.Index);
            else
                cover.Remove(c.Left, c.Right, e.Index);
        }
        below[i] = cover.HighestBelow(placement.x, i);
    }
    // In the order added: what lies below may have taken a colour itself.
    for (int i = 0; i < count; ++i) {
        if (below[i] < 0) continue;
        TqorIEMObject* obj = FIEMObjectList[i].Obj.get();
        const TqorIEMStyle* under = FIEMObjectList[below[i]].Obj->Style;
        if (under && under->Color != 0 && under->Color != obj->Style->Font->Color())
            RestyleWithColor(obj, under->Color);
    }
}

// A cell shows the last object added that covers it. Read row by row, left to right, each
// object's cells then fall into areas: from the first cell of the object not yet in an area,
// the run of its cells to the right, grown downwards while the row below shows the object in
// all of the run's columns. An area can only stop growing, and a new one begin, in columns
// where what the rows show changes: there the objects that begin or end in the row lie, so the
// sweep looks only at those columns and at the areas that stop in them.
std::vector<TqorIEMArea> TqorIEMatrix::VisibleAreas(const std::vector<TCells>& cells) const {
    const qint64 maxAreas = MaxPiecesPerPage * std::max(GetPagesCount(), 1);
    const std::vector<TRowEvent> events = RowEvents(cells, FHeight);
    TqorIEMCover cover(FWidth);
    std::vector<TqorIEMArea> areas;
    TOpenAreas open;
    std::vector<std::pair<int, int>> changed, fresh;
    struct TFresh {
        int Left, Right, Index;
    };
    std::vector<TFresh> begun;
    for (size_t e = 0; e < events.size();) {
        const int row = events[e].Row;
        changed.clear();
        for (; e < events.size() && events[e].Row == row; ++e) {
            const TCells& c = cells[events[e].Index];
            if (events[e].Begins)
                cover.Add(c.Left, c.Right, events[e].Index);
            else
                cover.Remove(c.Left, c.Right, events[e].Index);
            changed.push_back({c.Left, c.Right});
        }
        JoinRanges(changed);

        // Areas whose columns no longer all show their object stop above this row.
        fresh = changed;
        for (const auto& [left, right] : changed) {
            for (auto it = FirstReaching(open, left); it != open.end() && it->first < right;) {
                TqorIEMArea& area = areas[it->second.Area];
                if (cover.Shows(it->first, it->second.Right, area.Index)) {
                    ++it;
                    continue;
                }
                area.dy = row - area.y;
                fresh.push_back({it->first, it->second.Right});
                it = open.erase(it);
            }
        }
        if (row >= FHeight) continue;
        JoinRanges(fresh);

        // The cells of those columns that no growing area holds begin new areas, a run of one
        // object each.
        begun.clear();
        for (const auto& [left, right] : fresh) {
            auto it = FirstReaching(open, left);
            for (int column = left; column < right;) {
                if (it != open.end() && it->first <= column) {
                    column = it->second.Right;
                    ++it;
                    continue;
                }
                const int end = it != open.end() ? std::min(right, it->first) : right;
                cover.Runs(column, end, [&](int from, int to, int index) {
                    if (index >= 0) begun.push_back({from, to, index});
                    return true;
                });
                column = end;
            }
        }
        for (const TFresh& run : begun) {
            if (static_cast<qint64>(areas.size()) >= maxAreas)
                throw EOutOfMemory(
                    QStringLiteral("The objects of a page cross each other into more than %1 pieces")
                        .arg(MaxPiecesPerPage));
            open.emplace(run.Left, TOpenArea{run.Right, static_cast<int>(areas.size())});
            areas.push_back({run.Left, row, run.Right - run.Left, 0, run.Index});
        }
    }
    return areas;
}

// A side that a neighbour draws already, in the same width and colour, is dropped. Read row by
// row, an object loses its top side at the first cell of its top edge below such a neighbour,
// and its left side at the first cell of its left edge beside one; each object's neighbours
// along those edges are found by sweeping the areas down the rows and across the columns.
void TqorIEMatrix::OptimizeFrames() {
    if (std::none_of(FIEMStyleList.begin(), FIEMStyleList.end(),
                     [](const std::unique_ptr<TqorIEMStyle>& style) { return !style->FrameTyp.IsEmpty(); }))
        return;
    const auto draws = [&](int neighbour, const TqorIEMStyle& own, TqorFrameType side) {
        const TqorIEMStyle* style = GetObjectById(neighbour)->Style;
        return style && style->FrameTyp.Contains(side) && style->FrameWidth == own.FrameWidth &&
               style->FrameColor == own.FrameColor;
    };
    struct TDrop {
        int Row, Column, Area;
        TqorFrameTypes Sides;
    };
    std::vector<TDrop> drops;

    // `across` tells whether the sweep goes down the rows (false) or across the columns (true):
    // the edge swept is the top or the left one, the neighbour's side the bottom or the right.
    const auto sweep = [&](bool across) {
        const TqorFrameType own = across ? ftLeft : ftTop, facing = across ? ftRight : ftBottom;
        const auto first = [&](const TqorIEMArea& a) { return across ? a.x : a.y; };
        const auto last = [&](const TqorIEMArea& a) { return across ? a.x + a.dx : a.y + a.dy; };
        const auto from = [&](const TqorIEMArea& a) { return across ? a.y : a.x; };
        const auto to = [&](const TqorIEMArea& a) { return across ? a.y + a.dy : a.x + a.dx; };
        // The areas lie row by row; ordered by their first column, they lie column by column.
        const int areaCount = static_cast<int>(FAreas.size()), lines = (across ? FWidth : FHeight) + 1;
        std::vector<int> byFirst(areaCount);
        std::iota(byFirst.begin(), byFirst.end(), 0);
        if (across) byFirst = qorIEMOrderByKey(areaCount, lines, [&](int k) { return FAreas[k].x; });
        const std::vector<int> byLast =
            qorIEMOrderByKey(areaCount, lines, [&](int k) { return last(FAreas[k]); });
        // The areas of the line before the one swept, by where they begin along it.
        std::map<int, int> before;
        size_t added = 0, removed = 0;
        for (size_t k = 0; k < byFirst.size();) {
            const int line = first(FAreas[byFirst[k]]);
            // An area that began later at the same place replaces one that has ended; an ended
            // area leaves only its own place.
            for (; added < byFirst.size() && first(FAreas[byFirst[added]]) <= line - 1; ++added)
                before[from(FAreas[byFirst[added]])] = byFirst[added];
            for (; removed < byLast.size() && last(FAreas[byLast[removed]]) <= line - 1; ++removed) {
                const auto place = before.find(from(FAreas[byLast[removed]]));
                if (place != before.end() && place->second == byLast[removed]) before.erase(place);
            }
            for (; k < byFirst.size() && first(FAreas[byFirst[k]]) == line; ++k) {
                const TqorIEMArea& area = FAreas[byFirst[k]];
                const TqorIEMStyle* style = GetObjectById(area.Index)->Style;
                if (line == 0 || !style || !style->FrameTyp.Contains(own)) continue;
                auto it = before.upper_bound(from(area));
                if (it != before.begin() && to(FAreas[std::prev(it)->second]) > from(area)) --it;
                for (; it != before.end() && it->first < to(area); ++it) {
                    if (!draws(FAreas[it->second].Index, *style, facing)) continue;
                    const int at = std::max(it->first, from(area));
                    drops.push_back(
                        {across ? at : line, across ? line : at, byFirst[k], TqorFrameTypes{own}});
                    break;
                }
            }
        }
    };
    sweep(false);
    sweep(true);

    // In the order the cells are read; an object losing both sides at its first cell loses them
    // at once.
    std::stable_sort(drops.begin(), drops.end(), [](const TDrop& a, const TDrop& b) {
        return std::tie(a.Row, a.Column) < std::tie(b.Row, b.Column);
    });
    for (size_t k = 0; k < drops.size(); ++k) {
        TqorFrameTypes sides = drops[k].Sides;
        while (k + 1 < drops.size() && drops[k + 1].Row == drops[k].Row &&
               drops[k + 1].Column == drops[k].Column)
            sides = sides + drops[++k].Sides;
        TqorIEMObject* obj = GetObjectById(FAreas[drops[k].Area].Index);
        const TqorFrameTypes kept = obj->Style->FrameTyp - sides;
        if (kept != obj->Style->FrameTyp) RestyleWithSides(obj, *obj->Style, kept);
    }
}
