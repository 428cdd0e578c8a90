#pragma once
// The header trees of a cross-tab: along the columns (`TqorCrossColumnHeader`), along the rows
// (`TqorCrossRowHeader`) and over the row headers (`TqorCrossCorner`).
//
// A tree has a node for every distinct value at every key level, nested by level, a node for
// every subtotal and the grand total, and, on the side that carries them, one cell-level node
// under every leaf. Each node prints with a template memo of the cross-tab, which the tree
// refers to and never owns: the root keeps the memo of every level (`SetMemos`) and of every
// level's total (`SetTotalMemos`).
//
//     TqorCrossColumnHeader header(1);             // one cell level
//     header.SetMemos({regionMemo, cityMemo});
//     header.SetTotalMemos({grandTotalMemo, totalMemo});
//     header.SetLevelsCount(2);
//     header.AddValues(TqorVariantArray{"North", "Oslo"}, false);
//     header.AddValues(TqorVariantArray{"North", "@@@Total North\r\n"}, false); // a subtotal
//     for (TqorCrossHeader* leaf : header.TerminalItems()) ...
//
// Nodes are matched by the text of their values ("1" and 1 meet in one node). A value whose
// text starts with "@@@" makes a total node; the rest of the text, less the line break that
// ends every memo text, is its caption.
//
// The totals pass keeps the aggregate of the cells under every node in `FuncValues` and, for
// averages, the number of values in `Counts` (`Reset`, `AddFuncValues`). Measuring and placing
// (`CalcSizes`, `CalcBounds`) are the descendants' own; see qorCross_header_size.cpp.
#include "objects/qorCross_types.h"

#include "foundation/qorUtils.h"

#include <QHash>
#include <memory>
#include <span>
#include <vector>

class TqorCustomMemoView;
using TqorCrossMemoList = std::vector<TqorCustomMemoView*>;
// Entry `index` of a memo list; EListError outside it.
TqorCustomMemoView* qorCrossMemoAt(const TqorCrossMemoList& memos, int index);

class TqorCrossHeader {
public:
    explicit TqorCrossHeader(int cellLevels);
    virtual ~TqorCrossHeader();
    TqorCrossHeader(const TqorCrossHeader&) = delete;
    TqorCrossHeader& operator=(const TqorCrossHeader&) = delete;

    // Placing, then measuring; each side has its own.
    virtual void CalcBounds() = 0;
    virtual void CalcSizes(int maxWidth, int minWidth, bool autoSize) = 0;

    // ---- the tree
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside the children.
    TqorCrossHeader* Items(int index) const;
    TqorCrossHeader* Parent() const { return FParent; }
    // -1 for a root, 0 for its children, one more per generation below.
    int Level() const { return FLevel; }
    // The first child whose value has the text of `value` (exact, case-sensitive); -1 if none.
    int Find(const Variant& value) const;
    // A node of this node's class under this one, printing with `memo`, valued its text.
    TqorCrossHeader* AddChild(TqorCustomMemoView* memo);
    // A cell-level node under a leaf: `index` is the leaf's position among the leaves, its memo
    // is entry TotalIndex x CellLevels + `cellIndex` of `memos`.
    TqorCrossHeader* AddCellHeader(std::span<TqorCustomMemoView* const> memos, int index, int cellIndex);
    // Adds one key path below this root. With `matchLast` a value joins only the newest child
    // at each level, so a value that comes back after another opens a new node.
    void AddValues(std::span<const Variant> values, bool matchLast);

    // ---- aggregates of the totals pass, on this node and every ancestor
    // Sum, average and count restart at 0, none, minimum and maximum at Null.
    void Reset(std::span<const TqorCrossFunction> functions);
    // Null values are skipped; averages also add `counts`.
    void AddFuncValues(std::span<const Variant> values, std::span<const Variant> counts,
                       std::span<const TqorCrossFunction> functions);
    const TqorVariantArray& FuncValues() const { return FFuncValues; }
    const TqorVariantArray& Counts() const { return FCounts; }

    // ---- walks (new lists, in pre-order: a node before its children)
    // This node and its descendants that have a memo (the row header's root has none).
    std::vector<TqorCrossHeader*> AllItems();
    // AllItems without the nodes that have children: the leaves in order along the side.
    std::vector<TqorCrossHeader*> TerminalItems();
    // AllItems that address a matrix row or column.
    std::vector<TqorCrossHeader*> IndexItems();
    // Element i is the position among its siblings of the level-i node of this node's path,
    // Null below this node; a cell-level node's own position is left out.
    Variant GetIndexes() const;
    // The same shape with the values of the path's nodes.
    Variant GetValues() const;
    // The bottom (right) edge of the last leaf; 0 when hidden or without leaves.
    long double Height();
    long double Width();

    // ---- properties
    const TqorRect& Bounds() const { return FBounds; }
    void SetBounds(const TqorRect& value) { FBounds = value; }
    const TqorPoint& Size() const { return FSize; }
    void SetSize(const TqorPoint& value) { FSize = value; }
    TqorCustomMemoView* Memo() const { return FMemo; }
    void SetMemo(TqorCustomMemoView* value) { FMemo = value; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool IsTotal() const { return FIsTotal; }
    bool IsCellHeader() const { return FIsCellHeader; }
    // 0 for a value node; for a total of level i, LevelsCount - i.
    int TotalIndex() const { return FTotalIndex; }
    int CellIndex() const { return FCellIndex; }
    int CellLevels() const { return FCellLevels; }
    // A leaf's position among the leaves, set by the layout; a cell-level node's, its leaf's.
    int Index() const { return FIndex; }
    void SetIndex(int value) { FIndex = value; }
    bool IsIndex() const { return FIsIndex; }
    void SetIsIndex(bool value) { FIsIndex = value; }

    // ---- set-up of a root
    const TqorCrossMemoList& Memos() const { return FMemos; }
    void SetMemos(TqorCrossMemoList value) { FMemos = std::move(value); }
    const TqorCrossMemoList& TotalMemos() const { return FTotalMemos; }
    void SetTotalMemos(TqorCrossMemoList value) { FTotalMemos = std::move(value); }
    // Key levels on this side, 1 when it has no fields.
    int LevelsCount() const { return FLevelsCount; }
    void SetLevelsCount(int value) { FLevelsCount = qorClampCrossLevels(value); }
    bool HasCellHeaders() const { return FHasCellHeaders; }
    void SetHasCellHeaders(bool value) { FHasCellHeaders = value; }
    // The side has no fields; its single level is a placeholder.
    bool NoLevels() const { return FNoLevels; }
    void SetNoLevels(bool value) { FNoLevels = value; }

protected:
    // An empty node of this node's class.
    virtual std::unique_ptr<TqorCrossHeader> NewNode(int cellLevels) const = 0;
    // The last leaf, or nullptr.
    TqorCrossHeader* LastTerminalItem();

    // Steps of measuring and placing, shared by the sides (qorCross_header_size.cpp). A side's
    // axis is X for widths, Y for heights; `sizes` holds one entry per level and one more for
    // the cell-level nodes.
    using TAxis = long double TqorPoint::*;
    void MeasureItems(int maxWidth, int minWidth, bool autoSize, bool columnSide);
    long double Fit(TAxis axis);
    std::vector<long double> LevelSizes(const std::vector<TqorCrossHeader*>& items, TAxis axis,
                                        bool placeholderTakesNoRoom) const;
    long double Extent(const std::vector<long double>& sizes, TAxis axis) const;
    void Place(long double x, long double y, const std::vector<long double>& sizes, bool columnSide);
    void FitColumnCorner(TqorCrossHeader* corner, std::vector<long double>& heights);
    void FitRowCorner(TqorCrossHeader* corner, std::vector<long double>& widths);
    static long double LevelSum(const std::vector<long double>& sizes, int from, int to);

    TqorRect FBounds;
    TqorPoint FSize;
    TqorCrossMemoList FMemos;
    TqorCrossMemoList FTotalMemos;
    TqorVariantArray FCounts;
    int FCellIndex = 0;
    int FCellLevels;
    TqorVariantArray FFuncValues;
    bool FHasCellHeaders = false;
    int FIndex = 0;
    bool FIsCellHeader = false;
    bool FIsIndex = false;
    bool FIsTotal = false;
    std::vector<std::unique_ptr<TqorCrossHeader>> FItems;
    int FLevelsCount = 0;
    TqorCustomMemoView* FMemo = nullptr;
    bool FNoLevels = false;
    TqorCrossHeader* FParent = nullptr;
    int FTotalIndex = 0;
    Variant FValue = Null();
    bool FVisible = true;

private:
    // A new child of this node's class; `level` of the tree's root is passed on.
    TqorCrossHeader* NewChild();
    int FindText(const QString& text) const;
    // Enters this node in its parent's index of child texts, when the parent keeps one.
    void RememberInParent() const;
    void CollectItems(std::vector<TqorCrossHeader*>& items);
    // Value and position of each node of the path, by level.
    Variant PathArray(bool positions) const;

    int FLevel = -1;
    int FPosition = 0;
    // Child positions by value text, made once a node has many children (the first position
    // of each text); dropped when a child's value changes.
    mutable std::unique_ptr<QHash<QString, int>> FChildIndex;
};

// The column side; its corner is the cross-tab's corner tree, whose captions it heightens.
class TqorCrossColumnHeader : public TqorCrossHeader {
public:
    using TqorCrossHeader::TqorCrossHeader;
    void CalcBounds() override;
    void CalcSizes(int maxWidth, int minWidth, bool autoSize) override;
    TqorCrossHeader* Corner() const { return FCorner; }
    void SetCorner(TqorCrossHeader* value) { FCorner = value; }

protected:
    std::unique_ptr<TqorCrossHeader> NewNode(int cellLevels) const override;
    TqorCrossHeader* FCorner = nullptr;
};

// The row side; its corner's captions take the widths of the row levels.
class TqorCrossRowHeader : public TqorCrossHeader {
public:
    using TqorCrossHeader::TqorCrossHeader;
    void CalcBounds() override;
    void CalcSizes(int maxWidth, int minWidth, bool autoSize) override;
    TqorCrossHeader* Corner() const { return FCorner; }
    void SetCorner(TqorCrossHeader* value) { FCorner = value; }

protected:
    std::unique_ptr<TqorCrossHeader> NewNode(int cellLevels) const override;
    TqorCrossHeader* FCorner = nullptr;
};

// The block above the row headers: a title and one caption per row level (and one over the
// cell headers), laid out as a column header without a corner.
class TqorCrossCorner : public TqorCrossColumnHeader {
public:
    using TqorCrossColumnHeader::TqorCrossColumnHeader;

protected:
    std::unique_ptr<TqorCrossHeader> NewNode(int cellLevels) const override;
};

// The size the memo's current text needs: measured with the height set to 10000 (and put
// back), one character cell more each way on a dot-matrix memo, width and height exchanged
// for a memo turned by 90 or 270 degrees.
TqorPoint CalcSize(TqorCustomMemoView* memo);

// Puts a memo's text back however the work on it ends.
class TqorMemoTextRestorer {
public:
    explicit TqorMemoTextRestorer(TqorCustomMemoView* memo);
    ~TqorMemoTextRestorer();
    TqorMemoTextRestorer(const TqorMemoTextRestorer&) = delete;
    TqorMemoTextRestorer& operator=(const TqorMemoTextRestorer&) = delete;

private:
    TqorCustomMemoView* FMemo;
    QString FText;
};
