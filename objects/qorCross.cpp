// TqorCustomCrossView: class table, construction, levels, field lists, per-level arrays and
// the matrix with its queries.
#include "objects/qorCross.h"

#include "platform/Strings.h"
#include "report/qorDMPClass.h"

// Publishes each value of the cell-function enum under its name, so templates and the designer
// read and write `CellFunctions` entries as text.
template <>
const TTypeInfo* TypeInfoOf<TqorCrossFunction>() {
    return EnumTypeInfo<TqorCrossFunction>("TqorCrossFunction",
                                           {"cfNone", "cfSum", "cfMin", "cfMax", "cfAvg", "cfCount"});
}

template <>
const TTypeInfo* TypeInfoOf<TqorCrossSortOrder>() {
    return EnumTypeInfo<TqorCrossSortOrder>("TqorCrossSortOrder",
                                            {"soAscending", "soDescending", "soNone", "soGrouping"});
}

namespace {

// The four event types: strings naming a script routine, told apart by their type names,
// under which the designer finds a handler's parameter list.
template <int Kind>
const TTypeInfo* EventTypeInfo() {
    // `Kind` indexes this table and must stay in 0..3; each instantiation builds its type record
    // once and returns the same address, so `OnPrintColumnHeader` and `OnPrintRowHeader` (both
    // kind 3) share one record.
    static constexpr const char* names[] = {"TqorCalcHeightEvent", "TqorCalcWidthEvent", "TqorPrintCellEvent",
                                            "TqorPrintHeaderEvent"};
    static const TTypeInfo info = TTypeInfo::Plain(QString::fromLatin1(names[Kind]), tkUString);
    return &info;
}

// Every level setter goes through here, so SetRowLevels(-1) stores 0 and SetRowLevels(40) stores
// 32; 0 levels later sets FNoRows or FNoColumns in InitMatrix.
int Levels(int value) {
    return qorClampCrossLevels(value);
}

// Indexes run 0..31, so index 32 is refused even though 32 levels are allowed; the arrays are
// indexed by level, not bounded by the current level count.
void CheckLevel(int index) {
    if (!qorIsCrossLevel(index)) qorCrossListError(index);
}

} // namespace

// The level properties use the virtual setters, so reading a template grows the memo lists as each
// level arrives; the Default values match the state AfterConstruction leaves.
void TqorCustomCrossView::DeclareClass(TDeclare& c) {
    using X = TqorCustomCrossView;
    c.Name("TqorCustomCrossView");
    c.Property("AddHeight", &X::AddHeight, &X::AddHeight);
    c.Property("AddWidth", &X::AddWidth, &X::AddWidth);
    c.Property("AllowDuplicates", &X::AllowDuplicates, &X::AllowDuplicates).Default(true);
    c.Property("AutoSize", &X::AutoSize, &X::AutoSize).Default(true);
    c.Property("Border", &X::Border, &X::Border).Default(true);
    c.Property("CellLevels", &X::CellLevels, &X::SetCellLevels).Default(1);
    c.Property("ColumnLevels", &X::ColumnLevels, &X::SetColumnLevels).Default(1);
    c.Property("DefHeight", &X::DefHeight, &X::DefHeight).Default(0);
    c.Property("DownThenAcross", &X::DownThenAcross, &X::DownThenAcross);
    c.Property("GapX", &X::GapX, &X::GapX).Default(3);
    c.Property("GapY", &X::GapY, &X::GapY).Default(3);
    c.Property("JoinEqualCells", &X::JoinEqualCells, &X::JoinEqualCells).Default(false);
    c.Property("KeepTogether", &X::KeepTogether, &X::KeepTogether).Default(false);
    c.Property("KeepRowsTogether", &X::KeepRowsTogether, &X::KeepRowsTogether).Default(false);
    c.Property("MaxWidth", &X::MaxWidth, &X::MaxWidth).Default(200);
    c.Property("MinWidth", &X::MinWidth, &X::MinWidth).Default(0);
    c.Property("NextCross", &X::NextCross, &X::SetNextCross);
    c.Property("NextCrossGap", &X::NextCrossGap, &X::NextCrossGap);
    c.Property("PlainCells", &X::PlainCells, &X::PlainCells).Default(false);
    c.Property("RepeatHeaders", &X::RepeatHeaders, &X::RepeatHeaders).Default(true);
    c.Property("RowLevels", &X::RowLevels, &X::SetRowLevels).Default(1);
    c.Property("ShowColumnHeader", &X::ShowColumnHeader, &X::ShowColumnHeader).Default(true);
    c.Property("ShowColumnTotal", &X::ShowColumnTotal, &X::ShowColumnTotal).Default(true);
    c.Property("ShowCorner", &X::ShowCorner, &X::ShowCorner).Default(true);
    c.Property("ShowRowHeader", &X::ShowRowHeader, &X::ShowRowHeader).Default(true);
    c.Property("ShowRowTotal", &X::ShowRowTotal, &X::ShowRowTotal).Default(true);
    c.Property("ShowTitle", &X::ShowTitle, &X::ShowTitle).Default(true);
    c.Property("SuppressNullRecords", &X::SuppressNullRecords, &X::SuppressNullRecords).Default(true);
    c.Property("OnCalcHeight", &X::OnCalcHeight, &X::OnCalcHeight).Type(EventTypeInfo<0>());
    c.Property("OnCalcWidth", &X::OnCalcWidth, &X::OnCalcWidth).Type(EventTypeInfo<1>());
    c.Property("OnPrintCell", &X::OnPrintCell, &X::OnPrintCell).Type(EventTypeInfo<2>());
    c.Property("OnPrintColumnHeader", &X::OnPrintColumnHeader, &X::OnPrintColumnHeader)
        .Type(EventTypeInfo<3>());
    c.Property("OnPrintRowHeader", &X::OnPrintRowHeader, &X::OnPrintRowHeader).Type(EventTypeInfo<3>());
}

// Only the owned helper objects are made here; memos and levels wait for AfterConstruction,
// because a virtual setter called from a constructor would not reach the overrides of
// `TqorCrossView`.
TqorCustomCrossView::TqorCustomCrossView(TComponent* owner)
    : TPublished(owner), FCellFields(Construct<TStringList>()), FColumnFields(Construct<TStringList>()),
      FRowFields(Construct<TStringList>()), FColumnBands(Construct<TqorCutBands>()),
      FRowBands(Construct<TqorCutBands>()), FGridX(Construct<TqorGridLines>()),
      FGridY(Construct<TqorGridLines>()) {}

// Frees the template memos; the matrix is already gone, since BeforeDestruction ran first.
TqorCustomCrossView::~TqorCustomCrossView() {
    ClearMemos();
}

// The inherited setup runs first so that Frame() and Page() are ready before they are used.
void TqorCustomCrossView::AfterConstruction() {
    inherited::AfterConstruction();
    Frame()->SetTyp(TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
    SetColor(0xFFFFFFFF);
    SetqoComponentStyle(qoComponentStyle() + TqorComponentStyle{csContainer} -
                        TqorComponentStyle{csPreviewVisible});
    // Set before any memo is made, so the gaps are already 0 on a dot-matrix page when the memos
    // are created.
    SetDotMatrix(ObjectAs<TqorDMPPage>(Page()) != nullptr);
    // SetRowLevels(1) below grows this to 4 corner memos (row levels + 3); the lists only grow, so
    // 3 is a floor.
    CreateCornerMemos(3);
    // Virtual: the script-filled class names its fields as the levels arrive.
    SetCellLevels(1);
    SetColumnLevels(1);
    SetRowLevels(1);
    // The member initialiser leaves cfNone; a new object sums at every level, all 32 entries, not
    // just the first.
    FCellFunctions = qorFunctionArray(cfSum);
    FColumnSort = qorSortArray(soAscending);
    FRowSort = qorSortArray(soAscending);
}

// The matrix is freed before the inherited teardown; the template memos stay until the destructor.
void TqorCustomCrossView::BeforeDestruction() {
    ClearMatrix();
    inherited::BeforeDestruction();
}

void TqorCustomCrossView::SetDotMatrix(bool value) {
    FDotMatrix = value;
    // Turning the flag off leaves GapX and GapY at 0; they are not put back to 3.
    if (value) GapX = GapY = 0;
}

// ---- levels

void TqorCustomCrossView::GrowCellMemos() {
    // Levels are already clamped, so the max calls only guard. Example: 2 row levels, 1 column
    // level, 3 cell levels give (2+1)*3*(1+1) = 18 cell memos and (max(2,1)+1)*3 = 9 cell-header
    // memos; with 0 rows and 0 columns there is still one cell memo per cell level.
    const int rows = std::max(FRowLevels, 0), columns = std::max(FColumnLevels, 0);
    CreateCellMemos((rows + 1) * FCellLevels * (columns + 1));
    CreateCellHeaderMemos((std::max(rows, columns) + 1) * FCellLevels);
}

void TqorCustomCrossView::SetCellLevels(int value) {
    // The level is stored before growing, because GrowCellMemos reads the fields.
    FCellLevels = Levels(value);
    GrowCellMemos();
}

void TqorCustomCrossView::SetColumnLevels(int value) {
    FColumnLevels = Levels(value);
    // Zero column levels still keeps one column memo pair; lowering the level never removes memos.
    CreateColumnMemos(FColumnLevels == 0 ? 1 : FColumnLevels);
    GrowCellMemos();
}

void TqorCustomCrossView::SetRowLevels(int value) {
    FRowLevels = Levels(value);
    CreateRowMemos(FRowLevels == 0 ? 1 : FRowLevels);
    // Example: 2 row levels need 5 corner memos.
    CreateCornerMemos(FRowLevels + 3);
    GrowCellMemos();
}

// ---- field lists

TStrings* TqorCustomCrossView::CellFields() const {
    return FCellFields.get();
}

void TqorCustomCrossView::SetCellFields(TStrings* value) {
    // Copies the lines; this object keeps its own list and `value` stays with the caller.
    FCellFields->Assign(value);
}

TStrings* TqorCustomCrossView::ColumnFields() const {
    return FColumnFields.get();
}

void TqorCustomCrossView::SetColumnFields(TStrings* value) {
    FColumnFields->Assign(value);
}

TStrings* TqorCustomCrossView::RowFields() const {
    return FRowFields.get();
}

void TqorCustomCrossView::SetRowFields(TStrings* value) {
    FRowFields->Assign(value);
}

// ---- per-level arrays

TqorCrossFunction TqorCustomCrossView::CellFunctions(int index) const {
    CheckLevel(index);
    return FCellFunctions[static_cast<size_t>(index)];
}

void TqorCustomCrossView::SetCellFunctions(int index, TqorCrossFunction value) {
    CheckLevel(index);
    FCellFunctions[static_cast<size_t>(index)] = value;
}

TqorCrossSortOrder TqorCustomCrossView::ColumnSort(int index) const {
    CheckLevel(index);
    return FColumnSort[static_cast<size_t>(index)];
}

void TqorCustomCrossView::SetColumnSort(int index, TqorCrossSortOrder value) {
    CheckLevel(index);
    FColumnSort[static_cast<size_t>(index)] = value;
}

TqorCrossSortOrder TqorCustomCrossView::RowSort(int index) const {
    CheckLevel(index);
    return FRowSort[static_cast<size_t>(index)];
}

void TqorCustomCrossView::SetRowSort(int index, TqorCrossSortOrder value) {
    CheckLevel(index);
    FRowSort[static_cast<size_t>(index)] = value;
}

// ---- references

void TqorCustomCrossView::SetNextCross(TqorCustomCrossView* value) {
    // Returning on the same value avoids dropping and re-adding the notification; the old target
    // is released before the new one is bound, so at most one target notifies this object.
    if (value == FNextCross) return;
    if (FNextCross) FNextCross->RemoveFreeNotification(this);
    FNextCross = value;
    if (FNextCross) FNextCross->FreeNotification(this);
}

void TqorCustomCrossView::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Clears the link only when the bound cross-tab is the one being removed, so the next query
    // sees nullptr instead of a freed object.
    if (operation == opRemove && component == FNextCross) FNextCross = nullptr;
}

// ---- the matrix

void TqorCustomCrossView::InitMatrix() {
    // Any earlier matrix is dropped first, so values from a previous run never mix with the new
    // one.
    ClearMatrix();
    FNoRows = FRowLevels == 0;
    FNoColumns = FColumnLevels == 0;
    // The cell functions are not part of the setup: AddValue and EndMatrix pass the current ones,
    // so a change after BeginMatrix reaches later records and the totals.
    TqorCrossMatrixSetup setup;
    setup.RowLevels = FRowLevels;
    setup.ColumnLevels = FColumnLevels;
    setup.CellLevels = FCellLevels;
    setup.RowSort = FRowSort;
    setup.ColumnSort = FColumnSort;
    setup.PlainCells = PlainCells;
    setup.RowMemos = MemoList(TqorCrossMemoKind::Row);
    setup.RowTotalMemos = MemoList(TqorCrossMemoKind::RowTotal);
    setup.ColumnMemos = MemoList(TqorCrossMemoKind::Column);
    setup.ColumnTotalMemos = MemoList(TqorCrossMemoKind::ColumnTotal);
    setup.CornerMemos = MemoList(TqorCrossMemoKind::Corner);
    FMatrix = std::make_unique<TqorCrossMatrix>(setup);
}

void TqorCustomCrossView::ClearMatrix() {
    FMatrix.reset();
}

void TqorCustomCrossView::BeginMatrix() {
    InitMatrix();
    UpdateVisibility();
}

void TqorCustomCrossView::AddValue(std::span<const Variant> rows, std::span<const Variant> columns,
                                   std::span<const Variant> cells) {
    // Checked before the matrix, so an invalid cross-tab throws even when no matrix exists.
    if (!IsCrossValid()) throw Exception(QStringLiteral("Cross-tab is not valid"));
    if (!FMatrix) return;
    TqorCrossFillOptions options;
    options.CellFunctions = FCellFunctions;
    options.AllowDuplicates = AllowDuplicates;
    options.SuppressNullRecords = SuppressNullRecords;
    FMatrix->AddValue(rows, columns, cells, options);
}

// Headers are built from the gathered values, then totals use the current cell functions, and only
// then are sizes measured with AddWidth and AddHeight added.
void TqorCustomCrossView::EndMatrix() {
    if (!FMatrix) return;
    FMatrix->CreateHeaders();
    FMatrix->CalcTotals(FCellFunctions);
    CalcBounds(AddWidth, AddHeight);
}

Variant TqorCustomCrossView::GetValue(int row, int column, int cell) const {
    // Before BeginMatrix and after ClearMatrix each query answers Null, 0 or false instead of
    // failing.
    return FMatrix ? FMatrix->GetValue(row, column, cell) : Null();
}

int TqorCustomCrossView::ColCount() const {
    return FMatrix ? FMatrix->ColCount() : 0;
}

int TqorCustomCrossView::RowCount() const {
    return FMatrix ? FMatrix->RowCount() : 0;
}

bool TqorCustomCrossView::IsGrandTotalColumn(int index) const {
    return FMatrix && FMatrix->IsGrandTotalColumn(index);
}

bool TqorCustomCrossView::IsGrandTotalRow(int index) const {
    return FMatrix && FMatrix->IsGrandTotalRow(index);
}

bool TqorCustomCrossView::IsTotalColumn(int index) const {
    return FMatrix && FMatrix->IsTotalColumn(index);
}

bool TqorCustomCrossView::IsTotalRow(int index) const {
    return FMatrix && FMatrix->IsTotalRow(index);
}

Variant TqorCustomCrossView::GetColumnIndexes(int column) const {
    return FMatrix ? FMatrix->GetColumnIndexes(column) : Null();
}

Variant TqorCustomCrossView::GetRowIndexes(int row) const {
    return FMatrix ? FMatrix->GetRowIndexes(row) : Null();
}

long double TqorCustomCrossView::ColumnHeaderHeight() const {
    // 0 until a matrix exists; measured values appear only after EndMatrix has run CalcBounds.
    return FMatrix ? FMatrix->ColumnHeaderHeight() : 0;
}

long double TqorCustomCrossView::RowHeaderWidth() const {
    return FMatrix ? FMatrix->RowHeaderWidth() : 0;
}
