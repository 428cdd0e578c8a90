// The export layout grid: styles, objects, pages and the readers of a prepared grid.
#include "engine/qorExportMatrix.h"
#include "engine/qorExportMatrix_cover.h"

#include "report/qorClass_dialog.h"
#include "report/qorProgress.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

[[noreturn]] void RaiseIndex(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

template <typename List>
void CheckIndex(const List& list, int index) {
    // Throws EListError naming the index when it is negative or past the end. This is used by the
    // ById readers that never return null.
    if (index < 0 || index >= static_cast<int>(list.size())) RaiseIndex(index);
}

} // namespace

// GetCell's index: a segment tree over the rows. Each area is kept at the O(log height) nodes
// that make up its rows; the areas of one node all cover its rows, so they never share a column
// and are kept sorted by column. A cell is found in O(log² n), in O(n log height) memory.
class TqorIEMatrix::TCellIndex {
public:
    // FSize is the smallest power of two that is at least the height, so height 5 gives 8. Node 1
    // is the root, and the leaf of row r is FSize + r.
    TCellIndex(const std::vector<TqorIEMArea>& areas, int height) : FAreas(areas) {
        while (FSize < height)
            FSize *= 2;
        FNodes.resize(2 * static_cast<size_t>(FSize));
        for (int k = 0; k < static_cast<int>(areas.size()); ++k) {
            const TqorIEMArea& area = areas[k];
            // Rows are clamped to [0, FSize), which drops the parts of an area outside the tree.
            // The loop adds k to the nodes that exactly cover [y, y + dy): at FSize 8, an area
            // with y 1 and dy 3 goes to node 9 (row 1) and node 5 (rows 2 and 3).
            int from = std::clamp(area.y, 0, FSize) + FSize,
                to = std::clamp(area.y + area.dy, 0, FSize) + FSize;
            for (; from < to; from /= 2, to /= 2) {
                if (from % 2 == 1) FNodes[from++].push_back(k);
                if (to % 2 == 1) FNodes[--to].push_back(k);
            }
        }
        // Sorting each node by starting column lets At binary-search it.
        for (std::vector<int>& node : FNodes)
            std::sort(node.begin(), node.end(), [&](int a, int b) { return FAreas[a].x < FAreas[b].x; });
    }

    int At(int x, int y) const {
        // Climbs from the row's leaf to the root; every node on this path covers row y.
        for (int node = y + FSize; node >= 1; node /= 2) {
            const std::vector<int>& list = FNodes[node];
            // upper_bound finds the first area starting right of x. Only the area just before it
            // can hold x, because a node's areas never share columns.
            const auto after = std::upper_bound(list.begin(), list.end(), x,
                                                [&](int column, int k) { return column < FAreas[k].x; });
            if (after == list.begin()) continue;
            const TqorIEMArea& area = FAreas[*std::prev(after)];
            // Returns the area's own Index, not its position in FAreas.
            if (x < area.x + area.dx) return area.Index;
        }
        return -1;
    }

private:
    // This is a reference to the grid's list, so the index must be dropped whenever FAreas
    // changes, as ClearCells and DeleteMatrixLine do.
    const std::vector<TqorIEMArea>& FAreas;
    int FSize = 1;
    std::vector<std::vector<int>> FNodes;
};

// ---- TqorIEMStyle

TqorIEMStyle::TqorIEMStyle() : Font(Construct<TqorFont>()), FDisplayFormat(Construct<TqorFormat>()) {}

TqorIEMStyle::~TqorIEMStyle() = default;

// Copies every field; the font and the display format are copied through their own Assign.
void TqorIEMStyle::Assign(const TqorIEMStyle& style) {
    Font->Assign(style.Font.get());
    LineSpacing = style.LineSpacing;
    VAlign = style.VAlign;
    HAlign = style.HAlign;
    FrameTyp = style.FrameTyp;
    FrameWidth = style.FrameWidth;
    FrameColor = style.FrameColor;
    FrameStyle = style.FrameStyle;
    Color = style.Color;
    Rotation = style.Rotation;
    BrushStyle = style.BrushStyle;
    ParagraphGap = style.ParagraphGap;
    GapX = style.GapX;
    GapY = style.GapY;
    CharSpacing = style.CharSpacing;
    WordBreak = style.WordBreak;
    Charset = style.Charset;
    FDisplayFormat->Assign(style.FDisplayFormat.get());
    WordWrap = style.WordWrap;
}

bool TqorIEMStyle::SameAs(const TqorIEMStyle& s) const {
    const TqorFormat& f = *FDisplayFormat;
    const TqorFormat& g = *s.FDisplayFormat;
    // Fonts are compared only by size, colour, name and style, and display formats by kind,
    // decimal separator and format string. Every other field must match exactly.
    return Font->Size() == s.Font->Size() && HAlign == s.HAlign && VAlign == s.VAlign &&
           Font->Color() == s.Font->Color() && Font->Name() == s.Font->Name() &&
           Font->Style() == s.Font->Style() && FrameTyp == s.FrameTyp && FrameWidth == s.FrameWidth &&
           FrameColor == s.FrameColor && FrameStyle == s.FrameStyle && Color == s.Color &&
           f.Kind() == g.Kind() && f.DecimalSeparator() == g.DecimalSeparator() &&
           f.FormatStr() == g.FormatStr() && LineSpacing == s.LineSpacing && GapX == s.GapX &&
           GapY == s.GapY && ParagraphGap == s.ParagraphGap && CharSpacing == s.CharSpacing &&
           Charset == s.Charset && WordBreak == s.WordBreak && Rotation == s.Rotation &&
           WordWrap == s.WordWrap && BrushStyle == s.BrushStyle;
}

// ---- TqorIEMObject

TqorIEMObject::TqorIEMObject() : FMemo(Construct<TqorWideStrings>()) {}

TqorIEMObject::~TqorIEMObject() = default;

// ---- TqorIEMatrix

TqorIEMatrix::TqorIEMatrix(bool, const QString&) : FFontList(Construct<TStringList>()) {}

TqorIEMatrix::~TqorIEMatrix() {
    // Destruction empties all lists through the same path as an explicit Clear.
    Clear();
}

void TqorIEMatrix::Clear() {
    FIEMObjectList.clear();
    FIEMStyleList.clear();
    FStyleIndex.clear();
    FXPos.clear();
    FYPos.clear();
    FPages.clear();
    FFontList->Clear();
    ClearCells();
    FDeltaY = 0;
}

void TqorIEMatrix::ClearCells() {
    FAreas.clear();
    FCellIndex.reset();
}

void TqorIEMatrix::AddPage(TPrinterOrientation orientation, long double width, long double height,
                           long double leftMargin, long double topMargin, long double rightMargin,
                           long double bottomMargin, bool mirrorMargins, int index) {
    // Objects of the new page are placed from FDeltaY down, below everything placed so far, and
    // the page's break value is that same height.
    FDeltaY = FMaxHeight;
    TqorIEMPage page;
    page.Value = FMaxHeight;
    page.Orientation = orientation;
    page.Width = width;
    page.Height = height;
    page.TopMargin = topMargin;
    page.BottomMargin = bottomMargin;
    // Mirroring applies only to odd indexes. With mirrorMargins set, the second page (index 1)
    // swaps its left and right margins while the first keeps them.
    page.MirrorMargin = mirrorMargins && index % 2 == 1;
    page.LeftMargin = page.MirrorMargin ? rightMargin : leftMargin;
    page.RightMargin = page.MirrorMargin ? leftMargin : rightMargin;
    FPages.push_back(page);
}

void TqorIEMatrix::AddDialogObject(TqorReportComponent* obj) {
    // A null object or anything that is not a dialog control is ignored.
    if (!obj || !obj->InheritsFrom(TqorDialogControl::StaticClass())) return;
    auto item = std::make_unique<TqorIEMObject>();
    item->StyleIndex = 0;
    item->IsText = false;
    item->IsDialogObject = true;
    item->Link = obj;
    item->Left = obj->AbsLeft();
    // The top is offset by FDeltaY into the current page's part of the grid.
    item->Top = obj->AbsTop() + FDeltaY;
    item->Width = obj->Width();
    item->Height = obj->Height();
    // Saved because Place may move the grid's Left and Top.
    const long double left = FLeft, top = FTop;
    Place(std::move(item));
    // Dialog controls leave the grid's own Left and Top alone.
    FLeft = left;
    FTop = top;
}

// ---- reading

int TqorIEMatrix::GetCell(int x, int y) const {
    // Cells outside the grid, and any cell of a grid without areas, give -1 without building the
    // index.
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight || FAreas.empty()) return -1;
    // The index is built on first use and reused until the areas change.
    if (!FCellIndex) FCellIndex = std::make_unique<TCellIndex>(FAreas, FHeight);
    return FCellIndex->At(x, y);
}

void TqorIEMatrix::DeleteMatrixLine(int y) {
    if (y < 0 || y >= FHeight) return;
    // h is the removed row's height. The last row has no next position, so it removes no height.
    const long double h = y + 1 < static_cast<int>(FYPos.size()) ? FYPos[y + 1] - FYPos[y] : 0;
    if (h != 0) ShiftPageBreaks(FYPos[y + 1], h);
    for (size_t k = y + 1; k < FYPos.size(); ++k)
        FYPos[k] -= h;
    if (y < static_cast<int>(FYPos.size())) FYPos.erase(FYPos.begin() + y);
    std::vector<TqorIEMArea> kept;
    kept.reserve(FAreas.size());
    // Areas below the row move up one. Areas spanning it lose one row, and an area lying only in
    // that row drops out: an area at y 2 with dy 3 becomes dy 2 when row 3 goes.
    for (TqorIEMArea area : FAreas) {
        if (area.y > y)
            --area.y;
        else if (area.y + area.dy > y)
            --area.dy;
        if (area.dy > 0) kept.push_back(area);
    }
    // Areas that began in the removed row's neighbours may now begin in one row.
    std::stable_sort(kept.begin(), kept.end(), [](const TqorIEMArea& a, const TqorIEMArea& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    FAreas = std::move(kept);
    // FAreas has changed, so the index that holds a reference to it must be rebuilt.
    FCellIndex.reset();
    --FHeight;
}

TqorIEMObject* TqorIEMatrix::GetObject(int x, int y) const {
    return GetObjectById(GetCell(x, y));
}

TqorIEMStyle* TqorIEMatrix::GetStyle(int x, int y) const {
    const TqorIEMObject* obj = GetObject(x, y);
    return obj ? obj->Style : nullptr;
}

TqorIEMObject* TqorIEMatrix::GetObjectById(int index) const {
    // An out-of-range index gives nullptr here instead of throwing, unlike the other ById readers.
    if (index < 0 || index >= GetObjectsCount()) return nullptr;
    return FIEMObjectList[index].Obj.get();
}

void TqorIEMatrix::GetObjectPos(int index, int& x, int& y, int& dx, int& dy) const {
    CheckIndex(FIEMObjectList, index);
    const TqorIEMObjectList& item = FIEMObjectList[index];
    x = item.x;
    y = item.y;
    dx = item.dx;
    dy = item.dy;
}

TqorIEMStyle* TqorIEMatrix::GetStyleById(int index) const {
    CheckIndex(FIEMStyleList, index);
    return FIEMStyleList[index].get();
}

long double TqorIEMatrix::GetXPosById(int index) const {
    CheckIndex(FXPos, index);
    return FXPos[index];
}

long double TqorIEMatrix::GetYPosById(int index) const {
    CheckIndex(FYPos, index);
    return FYPos[index];
}

TqorRect TqorIEMatrix::GetObjectBounds(const TqorIEMObject* obj) {
    return qorRect(obj->Left, obj->Top, obj->Left + obj->Width, obj->Top + obj->Height);
}

const TqorIEMPage* TqorIEMatrix::GetIEPages(int index) const {
    // Outside the pages this gives nullptr, so the page readers below return 0, false or
    // poPortrait.
    if (index < 0 || index >= GetPagesCount()) return nullptr;
    return &FPages[index];
}

// A value of page `index`, 0 outside the pages.
long double TqorIEMatrix::PageValue(int index, long double TqorIEMPage::*field) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page ? page->*field : 0;
}

long double TqorIEMatrix::GetPageBreak(int index) const {
    return PageValue(index, &TqorIEMPage::Value);
}

long double TqorIEMatrix::GetPageWidth(int index) const {
    return PageValue(index, &TqorIEMPage::Width);
}

long double TqorIEMatrix::GetPageHeight(int index) const {
    return PageValue(index, &TqorIEMPage::Height);
}

long double TqorIEMatrix::GetPageLMargin(int index) const {
    return PageValue(index, &TqorIEMPage::LeftMargin);
}

long double TqorIEMatrix::GetPageTMargin(int index) const {
    return PageValue(index, &TqorIEMPage::TopMargin);
}

long double TqorIEMatrix::GetPageRMargin(int index) const {
    return PageValue(index, &TqorIEMPage::RightMargin);
}

long double TqorIEMatrix::GetPageBMargin(int index) const {
    return PageValue(index, &TqorIEMPage::BottomMargin);
}

bool TqorIEMatrix::GetPageMirrorMargin(int index) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page && page->MirrorMargin;
}

TPrinterOrientation TqorIEMatrix::GetPageOrientation(int index) const {
    const TqorIEMPage* page = GetIEPages(index);
    return page ? page->Orientation : poPortrait;
}

// ---- TqorIEMRowReader

TqorIEMRowReader::TqorIEMRowReader(const TqorIEMatrix& grid)
    : FAreas(grid.Areas()), FRows(std::max(grid.Height() - 1, 0)) {
    // The reader covers Height - 1 rows and Width - 1 columns, and all columns start as one empty
    // run [0, columns).
    const int columns = std::max(grid.Width() - 1, 0);
    if (columns > 0) FEmpty.push_back({0, columns});
    // FByBottom lists area numbers by bottom row y + dy, so Next frees areas in the order they
    // end.
    FByBottom = qorIEMOrderByKey(static_cast<int>(FAreas.size()), grid.Height() + 1,
                                 [&](int k) { return FAreas[k].y + FAreas[k].dy; });
}

bool TqorIEMRowReader::Next() {
    // Each call moves one row down and returns false once the last row has been read.
    if (FRow + 1 >= FRows) return false;
    ++FRow;
    // Areas whose bottom is at or above the new row have ended, and their columns become empty
    // again.
    for (; FEnded < FByBottom.size(); ++FEnded) {
        const TqorIEMArea& area = FAreas[FByBottom[FEnded]];
        if (area.y + area.dy > FRow) break;
        Free(area.x, area.x + area.dx);
    }
    const size_t first = FStarted;
    // FAreas must be ordered by y and then x, so the areas starting at this row form the next
    // stretch of the list. FStarted walks the list once across all rows.
    for (; FStarted < FAreas.size() && FAreas[FStarted].y <= FRow; ++FStarted)
        Take(FAreas[FStarted].x, FAreas[FStarted].x + FAreas[FStarted].dx);
    // FRuns lists the row from left to right: empty runs marked -1, and each area starting in this
    // row with its Index. Columns covered by areas from earlier rows are absent. With 10 columns
    // and one area at x 2, dx 3, the runs are [0,2), the area, then [5,10).
    FRuns.clear();
    auto empty = FEmpty.begin();
    const auto emptyRunsBefore = [&](int column) {
        for (; empty != FEmpty.end() && empty->first < column; ++empty)
            FRuns.push_back({empty->first, empty->second - empty->first, -1});
    };
    for (size_t k = first; k < FStarted; ++k) {
        const TqorIEMArea& area = FAreas[k];
        emptyRunsBefore(area.x);
        FRuns.push_back({area.x, area.dx, area.Index});
    }
    // Adds the empty runs that lie after the last starting area.
    emptyRunsBefore(std::numeric_limits<int>::max());
    return true;
}

// Columns [left, right) become empty, joining the empty runs beside them.
void TqorIEMRowReader::Free(int left, int right) {
    const auto byStart = [](const std::pair<int, int>& run, int column) { return run.first < column; };
    // Starts at the first run beginning at or after left, or at the run before it if that one
    // reaches left. Runs [0,2) and [5,10) with Free(2,5) merge into [0,10).
    auto first = std::lower_bound(FEmpty.begin(), FEmpty.end(), left, byStart);
    if (first != FEmpty.begin() && std::prev(first)->second >= left) --first;
    auto last = first;
    int from = left, to = right;
    for (; last != FEmpty.end() && last->first <= to; ++last) {
        from = std::min(from, last->first);
        to = std::max(to, last->second);
    }
    const auto at = FEmpty.erase(first, last);
    FEmpty.insert(at, {from, to});
}

// Columns [left, right) are taken by an object that begins in the row.
void TqorIEMRowReader::Take(int left, int right) {
    const auto byEnd = [](const std::pair<int, int>& run, int column) { return run.second <= column; };
    // Finds the first run ending after left, then cuts every run starting before right, keeping
    // only the parts outside [left, right). [0,10) with Take(2,5) leaves [0,2) and [5,10).
    const auto first = std::lower_bound(FEmpty.begin(), FEmpty.end(), left, byEnd);
    auto last = first;
    while (last != FEmpty.end() && last->first < right)
        ++last;
    // When no empty run meets these columns, nothing changes.
    if (first == last) return;
    std::pair<int, int> kept[2];
    int count = 0;
    if (first->first < left) kept[count++] = {first->first, left};
    if (right < std::prev(last)->second) kept[count++] = {right, std::prev(last)->second};
    const auto at = FEmpty.erase(first, last);
    FEmpty.insert(at, kept, kept + count);
}
