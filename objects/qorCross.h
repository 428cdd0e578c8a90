#pragma once
// The cross-tab objects: `TqorCustomCrossView` and its two stored classes, `TqorCrossView`
// (filled by the report's script) and `TqorDBCrossView` (filled from a dataset, one record
// at a time, by field names or expressions).
//
// A cross-tab gathers values keyed by row values and column values into a matrix
// (objects/qorCross_matrix.h), totals them by level and prints them as a grid of text
// objects. Its look comes from template text objects ("memos") that it owns in seven lists:
// cells, cell headers, column and column-total headers, row and row-total headers, and the
// corner. The level setters only ever grow these lists; the template keeps them, with the
// cell functions and sort orders, in the extra stored property "Memos".
//
//     auto* cross = Construct<TqorCrossView>(band);
//     cross->SetRowLevels(2);                   // RowFields become Row1, Row2
//     cross->SetCellFunctions(0, cfAvg);
//     cross->BeginMatrix();
//     cross->AddValue(TqorVariantArray{"North", 2020}, TqorVariantArray{"Q1"}, TqorVariantArray{5});
//     cross->EndMatrix();                       // headers, totals, layout
//     Variant total = cross->GetValue(0, cross->ColCount() - 1, 0);
//
// The matrix exists between BeginMatrix and the next BeginMatrix (or the object's end);
// the queries (ColCount, GetValue...) answer 0, False or Null while there is none.
// Levels are kept between 0 and 32, the size of the function and order arrays; the array
// accessors refuse an index outside 0..31 with EListError.
#include "objects/qorCross_cutbands.h"
#include "objects/qorCross_matrix.h"
#include "report/qorClass.h"

#include <QPoint>
#include <array>
#include <memory>
#include <span>

class TStringList;

// Script events stored in templates: the name of a routine of the report's script.
using TqorCalcHeightEvent = QString;
using TqorCalcWidthEvent = QString;
using TqorPrintCellEvent = QString;
using TqorPrintHeaderEvent = QString;

// Host events, never stored.
using TqorOnCalcHeightEvent = TEvent<int /*RowIndex*/, const Variant& /*RowValues*/, long double& /*Height*/>;
using TqorOnCalcWidthEvent =
    TEvent<int /*ColumnIndex*/, const Variant& /*ColumnValues*/, long double& /*Width*/>;
using TqorOnPrintCellEvent =
    TEvent<TqorCustomMemoView* /*Memo*/, int /*RowIndex*/, int /*ColumnIndex*/, int /*CellIndex*/,
           const Variant& /*RowValues*/, const Variant& /*ColumnValues*/, const Variant& /*Value*/>;
using TqorOnPrintHeaderEvent = TEvent<TqorCustomMemoView* /*Memo*/, const Variant& /*HeaderIndexes*/,
                                      const Variant& /*HeaderValues*/, const Variant& /*Value*/>;

template <>
const TTypeInfo* TypeInfoOf<TqorCrossFunction>();
template <>
const TTypeInfo* TypeInfoOf<TqorCrossSortOrder>();

// The seven template memo lists, in the order the converter of older templates walks them.
enum class TqorCrossMemoKind { Cell, CellHeader, Column, ColumnTotal, Corner, Row, RowTotal };

class TqorCustomCrossView : public TPublished<TqorCustomCrossView, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomCrossView(TComponent* owner = nullptr);
    ~TqorCustomCrossView() override;
    // Frame, colour, defaults, the dot-matrix flag and the first memos, through the virtual
    // level setters.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // ---- levels (0 to 32; a value above 32 is taken as 32, a negative one as 0)
    int CellLevels() const { return FCellLevels; }
    virtual void SetCellLevels(int value);
    int ColumnLevels() const { return FColumnLevels; }
    virtual void SetColumnLevels(int value);
    int RowLevels() const { return FRowLevels; }
    virtual void SetRowLevels(int value);

    // ---- field lists (setting copies the lines)
    TStrings* CellFields() const;
    void SetCellFields(TStrings* value);
    TStrings* ColumnFields() const;
    void SetColumnFields(TStrings* value);
    TStrings* RowFields() const;
    void SetRowFields(TStrings* value);

    // ---- per-level arrays (EListError outside 0..31)
    TqorCrossFunction CellFunctions(int index) const;
    void SetCellFunctions(int index, TqorCrossFunction value);
    TqorCrossSortOrder ColumnSort(int index) const;
    void SetColumnSort(int index, TqorCrossSortOrder value);
    TqorCrossSortOrder RowSort(int index) const;
    void SetRowSort(int index, TqorCrossSortOrder value);

    // ---- template memos (EListError outside the list)
    const TqorCrossMemoList& MemoList(TqorCrossMemoKind kind) const;
    TqorCustomMemoView* CellMemos(int index) const;
    TqorCustomMemoView* CellHeaderMemos(int index) const;
    TqorCustomMemoView* ColumnMemos(int index) const;
    TqorCustomMemoView* ColumnTotalMemos(int index) const;
    TqorCustomMemoView* CornerMemos(int index) const;
    TqorCustomMemoView* RowMemos(int index) const;
    TqorCustomMemoView* RowTotalMemos(int index) const;
    // Each list grows to `count` memos, set up for its kind; a longer list stays as it is.
    void CreateCellMemos(int count);
    void CreateCellHeaderMemos(int count);
    // Column memos and column-total memos, a pair per step.
    void CreateColumnMemos(int count);
    void CreateRowMemos(int count);
    void CreateCornerMemos(int count);
    // Takes the levels of `like` (without the setters' side effects), frees every template memo
    // and makes each list anew with as many fresh memos as the same list of `like`: reading
    // `like` into this object then gives back its memos exactly, also where a memo of `like`
    // leaves a property at its default, and no list grows on the way.
    void RenewMemos(const TqorCustomCrossView& like);
    // A new text object for a template or an output cell: dot-matrix on a dot-matrix page.
    TqorCustomMemoView* CreateMemo(TComponent* owner) const;
    // A dot-matrix memo placed on its cell: one character in from the left and top, one
    // narrower and lower. Other memos stay as they are.
    void CorrectDMPBounds(TqorCustomMemoView* memo) const;
    // Names every memo after this object ("Cross1Cell0"), gives it the object's gaps and,
    // with `addToScript`, adds it and the objects nested in it to the report's script.
    void InitMemos(bool addToScript);
    // The objects placed directly in the template memos (not the memos).
    QList<TqorComponent*> GetNestedObjects() const;
    // Before a run the report's script learns the memos by name.
    void BeforeStartReport() override;

    // ---- the matrix
    // An empty matrix and header trees from the current configuration.
    void InitMatrix();
    void ClearMatrix();
    TqorCrossMatrix* Matrix() const { return FMatrix.get(); }
    // InitMatrix, then the header visibility from the Show... options.
    void BeginMatrix();
    // One record. "Cross-tab is not valid" while IsCrossValid is False; nothing without a
    // matrix. Missing values count as Null, extra ones are ignored.
    void AddValue(std::span<const Variant> rows, std::span<const Variant> columns,
                  std::span<const Variant> cells);
    // Headers, totals and layout. Nothing without a matrix.
    void EndMatrix();
    // Cell level `cell` at matrix positions `row`, `column`; Null without a matrix or beyond
    // the chain, EListError outside the indexes.
    Variant GetValue(int row, int column, int cell) const;
    int ColCount() const;
    int RowCount() const;
    bool IsGrandTotalColumn(int index) const;
    bool IsGrandTotalRow(int index) const;
    bool IsTotalColumn(int index) const;
    bool IsTotalRow(int index) const;
    Variant GetColumnIndexes(int column) const;
    Variant GetRowIndexes(int row) const;
    long double ColumnHeaderHeight() const;
    long double RowHeaderWidth() const;
    TqorCrossColumnHeader* ColumnHeader() const { return FMatrix ? FMatrix->ColumnHeader() : nullptr; }
    TqorCrossRowHeader* RowHeader() const { return FMatrix ? FMatrix->RowHeader() : nullptr; }
    TqorCrossCorner* Corner() const { return FMatrix ? FMatrix->Corner() : nullptr; }
    bool NoRows() const { return FNoRows; }
    bool NoColumns() const { return FNoColumns; }

    // Fills the matrix from the object's own source; nothing here.
    virtual void FillMatrix() {}
    virtual bool IsCrossValid() const { return true; }

    // ---- options
    long double AddHeight = 0;
    long double AddWidth = 0;
    bool AllowDuplicates = true;
    bool AutoSize = true;
    bool Border = true;
    bool ClearBeforePrint = true;
    int DefHeight = 0;
    bool DownThenAcross = false;
    int GapX = 3;
    int GapY = 3;
    bool JoinEqualCells = false;
    bool KeepTogether = false;
    bool KeepRowsTogether = false;
    int MaxWidth = 200;
    int MinWidth = 0;
    long double NextCrossGap = 0;
    bool PlainCells = false;
    bool RepeatHeaders = true;
    bool ShowColumnHeader = true;
    bool ShowColumnTotal = true;
    bool ShowCorner = true;
    bool ShowRowHeader = true;
    bool ShowRowTotal = true;
    bool ShowTitle = true;
    bool SuppressNullRecords = true;
    bool DotMatrix() const { return FDotMatrix; }
    TqorCustomCrossView* NextCross() const { return FNextCross; }
    void SetNextCross(TqorCustomCrossView* value);

    // ---- events
    TqorCalcHeightEvent OnCalcHeight;
    TqorCalcWidthEvent OnCalcWidth;
    TqorPrintCellEvent OnPrintCell;
    TqorPrintHeaderEvent OnPrintColumnHeader;
    TqorPrintHeaderEvent OnPrintRowHeader;
    TqorOnCalcHeightEvent OnBeforeCalcHeight;
    TqorOnCalcWidthEvent OnBeforeCalcWidth;
    TqorOnPrintCellEvent OnBeforePrintCell;
    TqorOnPrintHeaderEvent OnBeforePrintColumnHeader;
    TqorOnPrintHeaderEvent OnBeforePrintRowHeader;

    // ---- printing: each printing fills, ends and renders the matrix at the engine's position
    void BeforePrint() override;
    void GetData() override;
    void AddSourceObjects() override;
    // The header memos cut into strips that fit the page (the cut bands); columns first.
    void BuildColumnBands();
    void BuildRowBands();
    // Prints the ended matrix strip by strip; the strip bands are gone afterwards, also after
    // an error.
    void RenderMatrix();
    // The printed grid's cell at row position `i` and column position `k`, whose terminal
    // items after the layout are `row` and `column`: its matrix value, and in `level` the cell
    // level it shows (see qorCross_layout.cpp).
    Variant GridCellValue(int i, int k, const TqorCrossHeader* row, const TqorCrossHeader* column,
                          int& level) const;
    // The cell memo template for the totals `row` and `column` stand for, at cell level `level`.
    TqorCustomMemoView* CellTemplate(const TqorCrossHeader* row, const TqorCrossHeader* column,
                                     int level) const;

    // ---- the designer's picture (see qorCross_draw.cpp)
    // A sample of one record (field names in brackets, 0 in the cells) drawn with the template
    // memos inside a white box with a dotted frame; the object takes the sample's size plus a
    // margin.
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    // Fills and lays out the sample and places the template memos with its top-left corner at
    // (offsetX, offsetY) in report pixels, drawing them when `canvas` is given; records the
    // drawn objects and the grid lines. The size of the drawn area; (0, 0) for an invalid
    // cross-tab, which draws nothing.
    TqorPoint DrawCross(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                        long double offsetY);
    // The objects of the last DrawCross in drawing order, each memo followed by the objects
    // nested in it; not owned.
    const QList<TqorComponent*>& AllMemos() const { return FAllMemos; }
    // Where the picture starts inside the object: 20 pixels, or 2 characters and 1 line on a
    // dot-matrix page.
    TqorPoint DesignMargin() const;

    // ---- strips and design-time grid lines
    TqorCutBands* ColumnBands() const { return FColumnBands.get(); }
    TqorCutBands* RowBands() const { return FRowBands.get(); }
    TqorGridLines* GridX() const { return FGridX.get(); }
    TqorGridLines* GridY() const { return FGridY.get(); }

    // ---- layout steps that scripts and host code may change (see qorCross_events.cpp)
    // The width of matrix column `column`; MaxWidth on entry, kept when unchanged.
    void DoCalcWidth(int column, long double& width);
    // The height of matrix row `row`.
    void DoCalcHeight(int row, long double& height);
    // Each: the script event (while the report's engine runs), then its host twin, which sees
    // what the routine left. A calc routine's answer below 0 counts as 0 and one that is no
    // number keeps the size proposed.
    // A cell memo before it prints: its matrix row and column, cell level and value.
    void DoOnCell(TqorCustomMemoView* memo, int rowIndex, int columnIndex, int cellIndex,
                  const Variant& value);
    // A header memo before it prints, with the header item it shows.
    void DoOnColumnHeader(TqorCustomMemoView* memo, const TqorCrossHeader* header);
    void DoOnRowHeader(TqorCustomMemoView* memo, const TqorCrossHeader* header);
    // The produced memo's before-print events: the script's Value := `value`, then the
    // report's DoBeforePrint for the memo and for each object nested in it.
    void DoMemoBeforePrint(TqorCustomMemoView* memo, const Variant& value);
    // The header trees' visibility from the Show... options (see qorCross_styles.cpp).
    void UpdateVisibility();

    // ---- styles (qorCross_styles.h): items "cellheader", "cell", "column", "colgrand",
    // "coltotal", "row", "rowgrand", "rowtotal" and "corner"
    // Every template memo takes colour, font and frame from the item of its kind; a memo whose
    // kind the style lacks keeps its look. Text, alignment, format and size stay.
    void ApplyStyle(const TqorStyles& style);
    // The look of the first memo of each kind (the second total memo for "coltotal" and
    // "rowtotal") into the item of that name, added when missing; other items stay.
    void GetStyle(TqorStyles& style) const;
    // ---- the designer's container (qorCross_container.cpp): the memos of the design-time
    // picture are selected and take dropped objects; column and row edges are dragged.
    // Takes `obj` into the memo under its top-left corner (not a cross-tab or sub-report),
    // numbered and named after this object ("Cross1Object2").
    bool ContainerAdd(TqorComponent* obj) override;
    // True when the press is on a column's right or a row's bottom edge: a drag starts.
    bool ContainerMouseDown(TObject* sender, int x, int y) override;
    // Hovering sets the split cursor of `sender` (a control) over an edge; dragging resizes the
    // memos on the edge by the move in workspace pixels, never below 0.
    void ContainerMouseMove(TObject* sender, int x, int y) override;
    // Tells the user, after a drag of more than 5 pixels, that AutoSize undoes resizing.
    void ContainerMouseUp(TObject* sender, int x, int y) override;

protected:
    void DefineProperties(TFiler* filer) override;
    void Notification(TComponent* component, TOperation operation) override;
    // The objects of the last picture, each memo followed by the objects nested in it.
    const QList<TqorComponent*>& GetContainerObjects() override;

private:
    // The picture placed without drawing, at the object's position and last scale.
    void LayOut();
    void SetDotMatrix(bool value);
    // Grows the cell and cell-header lists for the current levels.
    void GrowCellMemos();
    // The memos in storage and converter order: cell headers, cells, column and column-total
    // pairs, row and row-total pairs, corners.
    QList<TqorCustomMemoView*> AllTemplateMemos() const;
    void ClearMemos();
    void WriteMemos(TStream& stream);
    void ReadMemos(TStream& stream);
    // The sample record filled, totalled and laid out; false for an invalid cross-tab, which
    // then has nothing to draw.
    bool FillSample();
    // The filled sample placed (and drawn onto a device whose report origin lies at
    // (deviceX, deviceY)) as DrawCross tells.
    TqorPoint PlaceSample(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                          long double offsetY, long double deviceX, long double deviceY);
    // Headers measured and placed after the totals.
    void CalcBounds(long double addWidth, long double addHeight);

    int FCellLevels = 0;
    int FColumnLevels = 0;
    int FRowLevels = 0;
    TObjectPtr<TStringList> FCellFields;
    TObjectPtr<TStringList> FColumnFields;
    TObjectPtr<TStringList> FRowFields;
    TqorFunctionArray FCellFunctions = qorFunctionArray(cfNone);
    TqorSortArray FColumnSort = qorSortArray(soAscending);
    TqorSortArray FRowSort = qorSortArray(soAscending);
    std::array<TqorCrossMemoList, 7> FMemos;
    std::unique_ptr<TqorCrossMatrix> FMatrix;
    bool FNoRows = false;
    bool FNoColumns = false;
    bool FDotMatrix = false;
    TqorCustomCrossView* FNextCross = nullptr;
    TObjectPtr<TqorCutBands> FColumnBands;
    TObjectPtr<TqorCutBands> FRowBands;
    TObjectPtr<TqorGridLines> FGridX;
    TObjectPtr<TqorGridLines> FGridY;
    QList<TqorComponent*> FAllMemos;
    // A drag of an edge: the lines it belongs to, its position there and the mouse.
    bool FMouseDown = false;
    TqorGridLines* FGridUsed = nullptr;
    int FMovingObjects = 0;
    QPoint FFirstMousePos;
    QPoint FLastMousePos;
};

// Filled by the report's script; its field lists carry generated names (Row1, Row2...).
class TqorCrossView : public TPublished<TqorCrossView, TqorCustomCrossView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetDescription() const override;
    void SetCellLevels(int value) override;
    void SetColumnLevels(int value) override;
    void SetRowLevels(int value) override;
    bool IsCrossValid() const override;
};

// Filled from its dataset: every line of the field lists names a field or is an expression.
class TqorDBCrossView : public TPublished<TqorDBCrossView, TqorCustomCrossView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetDescription() const override;
    void FillMatrix() override;
    bool IsCrossValid() const override;
};

// Registers both classes, the four event-signature resource entries and the older-template
// converter's access to cross-tabs; once.
void qorCrossInitialize();
