// The export layout grid: building the grid from the objects added (lines, cells, cutting
// overlapped objects into rectangles, frames).
#include "engine/qorExportMatrix.h"

#include "foundation/qorRes.h"
#include "report/qorProgress.h"

#include <algorithm>
#include <map>

namespace {

// Every step of Prepare advances the progress window once; eleven in all.
constexpr int PrepareSteps = 11;
constexpr long double MaxLinesPerGap = 1 << 16;

} // namespace

void TqorIEMatrix::ProgressTick() {
    if (FProgress) FProgress->Tick();
}

void TqorIEMatrix::Prepare() {
    TObjectPtr<TqorProgress> progress;
    if (ShowProgress) {
        progress.reset(Construct<TqorProgress>());
        progress->Execute(PrepareSteps, qorResources()->Get(QStringLiteral("ProgressWait")), false, true);
        FProgress = progress.get();
    }
    struct TProgressReset {
        TqorProgress*& Progress;
        ~TProgressReset() { Progress = nullptr; }
    } progressReset{FProgress};

    if (AreaFill) {
        auto style = std::make_unique<TqorIEMStyle>();
        style->Color = 0xFFFFFFFF;
        auto fill = std::make_unique<TqorIEMObject>();
        fill->StyleIndex = AddStyleInternal(std::move(style));
        fill->Style = FIEMStyleList[fill->StyleIndex].get();
        fill->Left = CropAreaFill ? FMinLeft : 0;
        fill->Top = CropAreaFill ? FMinTop : 0;
        fill->Width = FMaxWidth;
        fill->Height = FMaxHeight;
        fill->IsText = true;
        AddPos(FXPos, 0);
        AddPos(FYPos, 0);
        TqorIEMObjectList placement;
        placement.Obj = std::move(fill);
        FIEMObjectList.insert(FIEMObjectList.begin(), std::move(placement));
    }

    SortAndMerge(FXPos, Inaccuracy);
    ProgressTick();
    ProgressTick();
    if (MaxCellWidth > 0) Subdivide(FXPos, MaxCellWidth);
    ProgressTick();
    ProgressTick();
    SortAndMerge(FYPos, Inaccuracy);
    ProgressTick();
    ProgressTick();
    if (MaxCellHeight > 0) Subdivide(FYPos, MaxCellHeight);
    ProgressTick();
    ProgressTick();

    MapCells();
    ProgressTick();
    FWidth = static_cast<int>(FXPos.size());
    FHeight = static_cast<int>(FYPos.size());
    Render();
    ProgressTick();
    if (!EmptyLines) DeleteEmptyRows();
    Analyse();
    if (FramesOptimization) OptimizeFrames();
    ProgressTick();
}

// Sorted ascending; then neighbours closer than `inaccuracy` merge into the larger one.
void TqorIEMatrix::SortAndMerge(std::vector<long double>& list, long double inaccuracy) {
    std::sort(list.begin(), list.end());
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (kept > 0 && list[i] - list[kept - 1] < inaccuracy)
            list[kept - 1] = list[i];
        else
            list[kept++] = list[i];
    }
    list.resize(kept);
}

// Gaps wider than `maxSize` get lines every `maxSize` from their start.
void TqorIEMatrix::Subdivide(std::vector<long double>& list, long double maxSize) {
    const size_t count = list.size();
    bool added = false;
    for (size_t i = 0; i + 1 < count; ++i) {
        const long double first = list[i];
        const long double distance = list[i + 1] - first;
        if (distance <= maxSize) continue;
        // Absurd gaps get a bounded number of lines instead of exhausting memory.
        const auto lines = static_cast<long long>(std::min<long double>(distance / maxSize, MaxLinesPerGap));
        for (long long j = 1; j <= lines; ++j)
            AddPos(list, first + j * maxSize);
        added = true;
    }
    if (added) std::sort(list.begin(), list.end());
}

void TqorIEMatrix::MapCells() {
    // The first line not below `start`, and the lines from there that stay below `end`.
    const auto locate = [](const std::vector<long double>& lines, long double start, long double end,
                           int& index, int& span) {
        const auto first = std::lower_bound(lines.begin(), lines.end(), start);
        index = static_cast<int>(first - lines.begin());
        const int last = static_cast<int>(lines.size()) - 1;
        if (index > last) return;
        const int k = static_cast<int>(std::lower_bound(first, lines.end(), end) - lines.begin());
        span = std::min(k, last) - index;
    };
    for (TqorIEMObjectList& placement : FIEMObjectList) {
        const TqorIEMObject& obj = *placement.Obj;
        locate(FXPos, obj.Left, obj.Left + obj.Width, placement.x, placement.dx);
        locate(FYPos, obj.Top, obj.Top + obj.Height, placement.y, placement.dy);
    }
}

// Each object lies over the ones added before it: a cell shows the last object that covers it.
// Objects nested in each other would cost the sum of their areas when each wrote its cells, so
// the grid is filled from the last object down, each writing only the cells still free.
void TqorIEMatrix::Render() {
    RestyleOverColors();
    FMatrix.assign(static_cast<size_t>(FWidth) * FHeight, -1);
    // Per row, the first free column at or after each column (FWidth: none).
    const size_t stride = static_cast<size_t>(FWidth) + 1;
    std::vector<int> nextFree(stride * FHeight);
    for (size_t k = 0; k < nextFree.size(); ++k)
        nextFree[k] = static_cast<int>(k % stride);
    const auto findFree = [&](int* row, int x) {
        while (row[x] != x) {
            row[x] = row[row[x]];
            x = row[x];
        }
        return x;
    };
    for (int i = GetObjectsCount() - 1; i >= 0; --i) {
        const TqorIEMObjectList& placement = FIEMObjectList[i];
        const int left = std::max(placement.x, 0);
        const int right = static_cast<int>(std::clamp<qint64>(qint64(placement.x) + placement.dx, 0, FWidth));
        const int bottom =
            static_cast<int>(std::clamp<qint64>(qint64(placement.y) + placement.dy, 0, FHeight));
        for (int y = std::max(placement.y, 0); y < bottom; ++y) {
            int* row = &nextFree[stride * y];
            for (int x = findFree(row, left); x < right; x = findFree(row, x)) {
                FMatrix[static_cast<size_t>(FWidth) * y + x] = i;
                row[x] = x + 1;
            }
        }
    }
}

// A transparent object takes the colour of the object it lies on at its top-left cell (the
// last one added before it that covers that cell), unless its text would vanish in it. The
// objects below are found in one sweep from the last object down: each claims the waiting
// top-left cells of the later objects that it covers.
void TqorIEMatrix::RestyleOverColors() {
    const int count = GetObjectsCount();
    std::vector<int> below(count, -1);
    // Per row: column -> the objects waiting there for what lies below them.
    std::vector<std::map<int, std::vector<int>>> waiting(FHeight);
    const auto asks = [&](int i) {
        const TqorIEMObjectList& placement = FIEMObjectList[i];
        const TqorIEMStyle* style = placement.Obj->Style;
        return style && style->Color == 0 && placement.x >= 0 && placement.x < FWidth && placement.y >= 0 &&
               placement.y < FHeight;
    };
    for (int j = count - 1; j >= 0; --j) {
        if (j + 1 < count && asks(j + 1))
            waiting[FIEMObjectList[j + 1].y][FIEMObjectList[j + 1].x].push_back(j + 1);
        const TqorIEMObjectList& placement = FIEMObjectList[j];
        const int bottom =
            static_cast<int>(std::clamp<qint64>(qint64(placement.y) + placement.dy, 0, FHeight));
        const qint64 right = qint64(placement.x) + placement.dx;
        for (int y = std::max(placement.y, 0); y < bottom; ++y) {
            std::map<int, std::vector<int>>& row = waiting[y];
            if (row.empty()) continue;
            for (auto it = row.lower_bound(placement.x); it != row.end() && it->first < right;) {
                for (int i : it->second)
                    below[i] = j;
                it = row.erase(it);
            }
        }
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

void TqorIEMatrix::RestyleWithColor(TqorIEMObject* obj, TAlphaColor color) {
    auto style = std::make_unique<TqorIEMStyle>();
    style->Assign(*obj->Style);
    style->Color = color;
    obj->StyleIndex = AddStyleInternal(std::move(style));
    obj->Style = FIEMStyleList[obj->StyleIndex].get();
}

void TqorIEMatrix::RestyleWithSides(TqorIEMObject* obj, const TqorIEMStyle& base, TqorFrameTypes sides) {
    auto style = std::make_unique<TqorIEMStyle>();
    style->Assign(base);
    style->FrameTyp = sides;
    obj->StyleIndex = AddStyleInternal(std::move(style));
    obj->Style = FIEMStyleList[obj->StyleIndex].get();
}

void TqorIEMatrix::DeleteMatrixLine(int y) {
    if (y < 0 || y >= FHeight) return;
    const long double h = y + 1 < static_cast<int>(FYPos.size()) ? FYPos[y + 1] - FYPos[y] : 0;
    if (h != 0) ShiftPageBreaks(FYPos[y + 1], h);
    for (size_t k = y + 1; k < FYPos.size(); ++k)
        FYPos[k] -= h;
    if (y < static_cast<int>(FYPos.size())) FYPos.erase(FYPos.begin() + y);
    const auto row = FMatrix.begin() + static_cast<ptrdiff_t>(FWidth) * y;
    FMatrix.erase(row, row + FWidth);
    --FHeight;
}

// Every row no cell covers goes, but the last; the rows below move up by its height. One
// pass that gives what deleting the rows one by one gives.
void TqorIEMatrix::DeleteEmptyRows() {
    std::vector<long double> lines;
    std::vector<int> cells;
    lines.reserve(FYPos.size());
    cells.reserve(FMatrix.size());
    long double shift = 0;
    for (int y = 0; y < FHeight; ++y) {
        const auto row = FMatrix.begin() + static_cast<ptrdiff_t>(FWidth) * y;
        const bool empty =
            y < FHeight - 1 && std::all_of(row, row + FWidth, [](int cell) { return cell == -1; });
        if (empty) {
            const long double h = FYPos[y + 1] - FYPos[y];
            ShiftPageBreaks(FYPos[y + 1] - shift, h);
            shift += h;
            continue;
        }
        lines.push_back(FYPos[y] - shift);
        cells.insert(cells.end(), row, row + FWidth);
    }
    FYPos = std::move(lines);
    FMatrix = std::move(cells);
    FHeight = static_cast<int>(FYPos.size());
}

// Page breaks below a removed row move up with the rows, so pages still end where their
// objects do.
void TqorIEMatrix::ShiftPageBreaks(long double rowBottom, long double height) {
    for (TqorIEMPage& page : FPages)
        if (rowBottom <= page.Value + Inaccuracy) page.Value -= height;
}

// Each object's cells become one rectangle: the first rectangle of an object's cells that is
// not the whole object is cut off as a piece of its own.
void TqorIEMatrix::Analyse() {
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            const int i = GetCell(x, y);
            if (i == -1 || FIEMObjectList[i].Exist) continue;
            const int dx = RunFrom(x, y, i);
            int dy = 1;
            while (y + dy < FHeight && GetCell(x, y + dy) == i && RunFrom(x, y + dy, i, dx) >= dx)
                ++dy;
            TqorIEMObjectList& placement = FIEMObjectList[i];
            if (placement.dx == dx && placement.dy == dy) {
                placement.x = x;
                placement.y = y;
            }
            if (placement.x == x && placement.y == y && placement.dx == dx && placement.dy == dy)
                placement.Exist = true;
            else
                CutObject(i, x, y, dx, dy);
        }
    }
}

void TqorIEMatrix::CutObject(int index, int x, int y, int dx, int dy) {
    TqorIEMObject* obj = FIEMObjectList[index].Obj.get();
    auto piece = std::make_unique<TqorIEMObject>();
    piece->StyleIndex = obj->StyleIndex;
    piece->Style = obj->Style;
    piece->Left = FXPos[x];
    piece->Top = FYPos[y];
    piece->Width = FXPos[x + dx] - FXPos[x];
    piece->Height = FYPos[y + dy] - FYPos[y];
    piece->Parent = obj;
    piece->IsText = obj->IsText;
    piece->IsRichText = obj->IsRichText;
    piece->HTMLTags = obj->HTMLTags;
    // The content goes to the piece that leaves more than a third of the object below and to
    // the right of it; the link goes with the content, or no cell would carry it.
    if (obj->Top + obj->Height - piece->Top > obj->Height / 3 &&
        obj->Left + obj->Width - piece->Left > obj->Width / 3) {
        piece->SetImage(obj->ReleaseImage());
        piece->Link = obj->Link;
        obj->Link = nullptr;
        piece->IsText = obj->IsText;
        piece->SetMemo(obj->Memo());
        obj->Memo()->Clear();
        obj->IsText = true;
        piece->URL = obj->URL;
        obj->URL.clear();
    }
    TqorIEMObject* cut = piece.get();
    const int k = GetObjectsCount();
    TqorIEMObjectList placement;
    placement.Obj = std::move(piece);
    placement.x = x;
    placement.y = y;
    placement.dx = dx;
    placement.dy = dy;
    placement.Exist = true;
    FIEMObjectList.push_back(std::move(placement));
    for (int row = y; row < y + dy; ++row)
        for (int col = x; col < x + dx; ++col)
            if (GetCell(col, row) == index) SetCell(col, row, k);
    CloneFrames(FIEMObjectList[index].Obj.get(), cut);
}

// A piece keeps the parent's frame sides that lie on its own edges.
void TqorIEMatrix::CloneFrames(TqorIEMObject* parent, TqorIEMObject* piece) {
    if (!parent->Style || !piece->Style) return;
    const TqorFrameTypes from = parent->Style->FrameTyp;
    TqorFrameTypes sides;
    if (from.Contains(ftTop) && parent->Top == piece->Top) sides.Include(ftTop);
    if (from.Contains(ftLeft) && parent->Left == piece->Left) sides.Include(ftLeft);
    if (from.Contains(ftBottom) && parent->Top + parent->Height == piece->Top + piece->Height)
        sides.Include(ftBottom);
    if (from.Contains(ftRight) && parent->Left + parent->Width == piece->Left + piece->Width)
        sides.Include(ftRight);
    if (sides != piece->Style->FrameTyp) RestyleWithSides(piece, *parent->Style, sides);
}

// A side that a neighbour draws already, in the same width and colour, is dropped.
void TqorIEMatrix::OptimizeFrames() {
    const auto draws = [](const TqorIEMStyle* neighbour, const TqorIEMStyle& own, TqorFrameType side) {
        return neighbour && neighbour->FrameTyp.Contains(side) && neighbour->FrameWidth == own.FrameWidth &&
               neighbour->FrameColor == own.FrameColor;
    };
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            const int i = GetCell(x, y);
            TqorIEMObject* obj = GetObjectById(i);
            if (!obj || !obj->Style) continue;
            const TqorIEMStyle& style = *obj->Style;
            TqorFrameTypes sides = style.FrameTyp;
            const int above = y > 0 ? GetCell(x, y - 1) : -1;
            if (sides.Contains(ftTop) && above != -1 && above != i &&
                draws(GetObjectById(above)->Style, style, ftBottom))
                sides.Exclude(ftTop);
            const int left = x > 0 ? GetCell(x - 1, y) : -1;
            if (sides.Contains(ftLeft) && left != -1 && left != i &&
                draws(GetObjectById(left)->Style, style, ftRight))
                sides.Exclude(ftLeft);
            if (sides != style.FrameTyp) RestyleWithSides(obj, style, sides);
        }
    }
}
