// Header sizes and bounds: every node is measured from its memo (CalcSizes), then parents are
// fitted to their children, each level gets one height (column side) or width (row side), the
// column header and the corner agree on their title row and caption heights, and every node
// gets its rectangle (CalcBounds). Sizes are report pixels; nothing is rounded.
#include "objects/qorCross_header.h"

#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"

#include <algorithm>

TqorMemoTextRestorer::TqorMemoTextRestorer(TqorCustomMemoView* memo) : FMemo(memo), FText(memo->Text()) {}

TqorMemoTextRestorer::~TqorMemoTextRestorer() {
    FMemo->SetText(FText);
}

TqorPoint CalcSize(TqorCustomMemoView* memo) {
    const long double height = memo->Height();
    memo->SetHeight(10000);
    TqorPoint size;
    try {
        size.X = memo->CalcWidth();
        size.Y = memo->CalcHeight();
    } catch (...) {
        memo->SetHeight(height);
        throw;
    }
    if (memo->InheritsFrom<TqorDMPMemoView>()) {
        size.X += qo1CharX;
        size.Y += qo1CharY;
    }
    if (memo->Rotation() == 90 || memo->Rotation() == 270) std::swap(size.X, size.Y);
    memo->SetHeight(height);
    return size;
}

// ---- shared steps of both sides

long double TqorCrossHeader::LevelSum(const std::vector<long double>& sizes, int from, int to) {
    long double sum = 0;
    for (int i = std::max(from, 0); i <= to && i < static_cast<int>(sizes.size()); ++i)
        sum += sizes[static_cast<size_t>(i)];
    return sum;
}

void TqorCrossHeader::MeasureItems(int maxWidth, int minWidth, bool autoSize, bool columnSide) {
    for (TqorCrossHeader* node : AllItems()) {
        TqorCustomMemoView* memo = node->FMemo;
        if (autoSize || ((memo->Width() == 0 || memo->Height() == 0) && memo->Visible())) {
            memo->SetWidth(maxWidth);
            TqorMemoTextRestorer restorer(memo);
            memo->SetText(memo->FormatData(node->FValue));
            if (memo->Memo()->Count() == 0) memo->SetText(QStringLiteral(" "));
            node->FSize = CalcSize(memo);
        } else if (columnSide) {
            if (node->Count() <= 1) node->FSize.X = memo->Width();
            if (!node->FIsTotal) node->FSize.Y = memo->Height();
        } else {
            if (node->Count() == 0) node->FSize.Y = memo->Height();
            if (!node->FIsTotal) node->FSize.X = memo->Width();
        }
        // MaxWidth wins over a MinWidth above it.
        if (node->FSize.X < minWidth) node->FSize.X = minWidth;
        if (node->FSize.X > maxWidth) node->FSize.X = maxWidth;
    }
}

// A parent spans its children exactly; a surplus goes down its last branch.
long double TqorCrossHeader::Fit(TAxis axis) {
    if (FItems.empty()) return FSize.*axis;
    long double sum = 0;
    for (const auto& child : FItems)
        sum += child->Fit(axis);
    if (sum > FSize.*axis) {
        FSize.*axis = sum;
    } else if (sum < FSize.*axis) {
        TqorCrossHeader* last = FItems.back().get();
        last->FSize.*axis += FSize.*axis - sum;
        last->Fit(axis);
    }
    return FSize.*axis;
}

std::vector<long double> TqorCrossHeader::LevelSizes(const std::vector<TqorCrossHeader*>& items, TAxis axis,
                                                     bool placeholderTakesNoRoom) const {
    const int levels = FLevelsCount;
    std::vector<long double> sizes(static_cast<size_t>(levels) + 1, 0);
    // Cell-level nodes make the extra entry; a total counts only on the deepest level.
    for (const TqorCrossHeader* node : items) {
        int entry = node->FLevel;
        if (node->FIsCellHeader)
            entry = levels;
        else if (node->FIsTotal && node->FLevel != levels - 1)
            continue;
        if (entry < 0 || entry > levels) continue;
        sizes[static_cast<size_t>(entry)] = std::max(sizes[static_cast<size_t>(entry)], node->FSize.*axis);
    }
    if (placeholderTakesNoRoom && FNoLevels) sizes[0] = 0;
    // A total that spans several levels makes the deepest value level bigger when it needs to.
    if (levels > 0) {
        for (const TqorCrossHeader* node : items) {
            if (!node->FIsTotal || node->FLevel < 0 || node->FLevel >= levels - 1) continue;
            const long double spanned = LevelSum(sizes, node->FLevel, levels - 1);
            if (spanned < node->FSize.*axis)
                sizes[static_cast<size_t>(levels) - 1] += node->FSize.*axis - spanned;
        }
    }
    return sizes;
}

// The extent of a node across its side: its own for the root, its level's for a value node,
// the extra entry for a cell-level node, every level from its own down for a total.
long double TqorCrossHeader::Extent(const std::vector<long double>& sizes, TAxis axis) const {
    const int levels = static_cast<int>(sizes.size()) - 1;
    if (FLevel < 0) return FSize.*axis;
    if (FIsCellHeader) return sizes.back();
    if (FIsTotal) return LevelSum(sizes, FLevel, levels - 1);
    return FLevel <= levels ? sizes[static_cast<size_t>(FLevel)] : 0;
}

void TqorCrossHeader::Place(long double x, long double y, const std::vector<long double>& sizes,
                            bool columnSide) {
    if (columnSide) {
        const long double height = Extent(sizes, &TqorPoint::Y);
        FBounds = qorRect(x, y, FSize.X, height);
        for (const auto& child : FItems) {
            child->Place(x, y + height, sizes, true);
            x += child->FSize.X;
        }
    } else {
        const long double width = Extent(sizes, &TqorPoint::X);
        FBounds = qorRect(x, y, width, FSize.Y);
        for (const auto& child : FItems) {
            child->Place(x + width, y, sizes, false);
            y += child->FSize.Y;
        }
    }
}

// ---- column side (and the corner)

void TqorCrossColumnHeader::CalcSizes(int maxWidth, int minWidth, bool autoSize) {
    MeasureItems(maxWidth, minWidth, autoSize, true);
}

void TqorCrossColumnHeader::CalcBounds() {
    Fit(&TqorPoint::X);
    std::vector<long double> heights = LevelSizes(AllItems(), &TqorPoint::Y, true);
    if (FCorner) FitColumnCorner(FCorner, heights);
    Place(0, 0, heights, true);
}

// The title row above the column headers and the corner's title row get one height, and the
// corner's captions as much height as the column levels (the title row, for one level).
void TqorCrossHeader::FitColumnCorner(TqorCrossHeader* corner, std::vector<long double>& heights) {
    if (!FMemo || !FMemo->Visible()) FSize.Y = 0;
    if (!corner->FMemo || !corner->FMemo->Visible()) corner->FSize.Y = 0;
    const long double title = std::max(FSize.Y, corner->FSize.Y);
    FSize.Y = title;
    if (!FNoLevels) corner->FSize.Y = title;

    const int last = FLevelsCount - 1 + (FHasCellHeaders ? 1 : 0);
    if (last < 0) return;
    long double spanned = LevelSum(heights, 0, last);
    if (FNoLevels) spanned += FSize.Y;
    for (const auto& caption : corner->FItems) {
        if (caption->FSize.Y <= spanned) {
            caption->FSize.Y = spanned;
        } else if (last == 0) {
            FSize.Y = caption->FSize.Y;
        } else {
            const long double share = (caption->FSize.Y - spanned) / (last + 1);
            for (int i = 0; i <= last; ++i)
                heights[static_cast<size_t>(i)] += share;
        }
    }
}

// ---- row side

void TqorCrossRowHeader::CalcSizes(int maxWidth, int minWidth, bool autoSize) {
    MeasureItems(maxWidth, minWidth, autoSize, false);
}

void TqorCrossRowHeader::CalcBounds() {
    Fit(&TqorPoint::Y);
    std::vector<long double> widths = LevelSizes(AllItems(), &TqorPoint::X, false);
    if (FCorner) FitRowCorner(FCorner, widths);
    Place(0, 0, widths, false);
}

// Corner caption i takes the width of row level i, the wider of the two winning.
void TqorCrossHeader::FitRowCorner(TqorCrossHeader* corner, std::vector<long double>& widths) {
    for (size_t i = 0; i < corner->FItems.size() && i < widths.size(); ++i) {
        TqorPoint& caption = corner->FItems[i]->FSize;
        if (widths[i] < caption.X)
            widths[i] = caption.X;
        else
            caption.X = widths[i];
    }
}
