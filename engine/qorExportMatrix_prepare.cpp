// The export layout grid: building the grid from the objects added (lines, cells, cutting
// overlapped objects into rectangles, frames).
#include "engine/qorExportMatrix.h"

#include "foundation/qorRes.h"
#include "report/qorProgress.h"

#include <algorithm>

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
    ClearCells();
    std::vector<TCells> cells = PlacedCells();
    RestyleOverColors(cells);
    ProgressTick();
    if (!EmptyLines) DeleteEmptyRows(cells);
    Analyse(VisibleAreas(cells));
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

std::vector<TqorIEMatrix::TCells> TqorIEMatrix::PlacedCells() const {
    std::vector<TCells> cells;
    cells.reserve(FIEMObjectList.size());
    for (const TqorIEMObjectList& placement : FIEMObjectList) {
        TCells c;
        c.Left = std::max(placement.x, 0);
        c.Top = std::max(placement.y, 0);
        c.Right = static_cast<int>(std::clamp<qint64>(qint64(placement.x) + placement.dx, 0, FWidth));
        c.Bottom = static_cast<int>(std::clamp<qint64>(qint64(placement.y) + placement.dy, 0, FHeight));
        cells.push_back(c);
    }
    return cells;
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

// Every row no cell covers goes, but the last; the rows below move up by its height. One
// pass that gives what deleting the rows one by one gives.
void TqorIEMatrix::DeleteEmptyRows(std::vector<TCells>& cells) {
    std::vector<int> covering(static_cast<size_t>(FHeight) + 1, 0);
    for (const TCells& c : cells) {
        if (c.IsEmpty()) continue;
        ++covering[c.Top];
        --covering[c.Bottom];
    }
    std::vector<int> newRow(static_cast<size_t>(FHeight) + 1);
    std::vector<long double> lines;
    lines.reserve(FYPos.size());
    long double shift = 0;
    int objects = 0;
    for (int y = 0; y < FHeight; ++y) {
        objects += covering[y];
        newRow[y] = static_cast<int>(lines.size());
        if (y < FHeight - 1 && objects == 0) {
            const long double h = FYPos[y + 1] - FYPos[y];
            ShiftPageBreaks(FYPos[y + 1] - shift, h);
            shift += h;
            continue;
        }
        lines.push_back(FYPos[y] - shift);
    }
    newRow[FHeight] = static_cast<int>(lines.size());
    // The rows of an object are all kept, so its cells stay one block.
    for (TCells& c : cells) {
        if (c.IsEmpty()) continue;
        c.Top = newRow[c.Top];
        c.Bottom = newRow[c.Bottom - 1] + 1;
    }
    FYPos = std::move(lines);
    FHeight = static_cast<int>(FYPos.size());
}

// Page breaks below a removed row move up with the rows, so pages still end where their
// objects do.
void TqorIEMatrix::ShiftPageBreaks(long double rowBottom, long double height) {
    for (TqorIEMPage& page : FPages)
        if (rowBottom <= page.Value + Inaccuracy) page.Value -= height;
}

// Each object's cells become one rectangle: an object that shows whole keeps its record, any
// other is cut into a piece per area it shows in, in the order of the areas.
void TqorIEMatrix::Analyse(const std::vector<TqorIEMArea>& areas) {
    FAreas.reserve(areas.size());
    for (const TqorIEMArea& area : areas) {
        TqorIEMObjectList& placement = FIEMObjectList[area.Index];
        int index = area.Index;
        // An area as large as the object is the whole object: nothing covers any of it.
        if (!placement.Exist && placement.dx == area.dx && placement.dy == area.dy) {
            placement.x = area.x;
            placement.y = area.y;
            placement.Exist = true;
        } else {
            index = CutObject(area.Index, area);
        }
        FAreas.push_back({area.x, area.y, area.dx, area.dy, index});
    }
}

int TqorIEMatrix::CutObject(int index, const TqorIEMArea& area) {
    TqorIEMObject* obj = FIEMObjectList[index].Obj.get();
    auto piece = std::make_unique<TqorIEMObject>();
    piece->StyleIndex = obj->StyleIndex;
    piece->Style = obj->Style;
    piece->Left = FXPos[area.x];
    piece->Top = FYPos[area.y];
    piece->Width = FXPos[area.x + area.dx] - FXPos[area.x];
    piece->Height = FYPos[area.y + area.dy] - FYPos[area.y];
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
    placement.x = area.x;
    placement.y = area.y;
    placement.dx = area.dx;
    placement.dy = area.dy;
    placement.Exist = true;
    FIEMObjectList.push_back(std::move(placement));
    CloneFrames(FIEMObjectList[index].Obj.get(), cut);
    return k;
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
