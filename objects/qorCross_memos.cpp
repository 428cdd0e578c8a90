// The cross-tab's template memos: the seven lists, how each new memo is set up, naming them
// for a run and the objects nested in them.
#include "objects/qorCross.h"

#include "report/qorDMPClass.h"
#include "script/vuk_iinterpreter.h"

namespace {

using Kind = TqorCrossMemoKind;

// The enum's value is the index of the kind's list in FMemos.
size_t Slot(Kind kind) {
    return static_cast<size_t>(kind);
}

// The look a new memo of a list starts with.
void SetUp(TqorCustomMemoView* memo, Kind kind, int position) {
    // Every template memo can't be deleted, and column and row memos can't be edited either. All
    // get four frame sides and vertical centring.
    TqorRestrictions restrictions{rfDontDelete};
    if (kind == Kind::Column || kind == Kind::Row) restrictions = restrictions + TqorRestrictions{rfDontEdit};
    memo->SetRestrictions(restrictions);
    memo->SetVAlign(vaCenter);
    memo->Frame()->SetTyp(TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
    switch (kind) {
    case Kind::Cell:
        memo->SetHAlign(haRight);
        break;
    case Kind::CellHeader:
        break;
    case Kind::ColumnTotal:
    case Kind::RowTotal:
        memo->SetHAlign(haCenter);
        // Position 0 of a total list is the grand total's memo, so it alone gets the text "Grand
        // Total".
        memo->SetText(position == 0 ? QStringLiteral("Grand Total") : QStringLiteral("Total"));
        memo->Font()->SetStyle(TFontStyles{fsBold});
        return; // totals keep AllowExpressions
    case Kind::Column:
    case Kind::Row:
    case Kind::Corner:
        memo->SetHAlign(haCenter);
        break;
    }
    // Every kind but the totals ends here with expressions turned off.
    memo->SetAllowExpressions(false);
}

// The word goes between the cross-tab's name and the memo's position in run names, for example
// "Cell" in the name of cell memo 0.
QString KindWord(Kind kind) {
    switch (kind) {
    case Kind::Cell:
        return QStringLiteral("Cell");
    case Kind::CellHeader:
        return QStringLiteral("CellHeader");
    case Kind::Column:
        return QStringLiteral("Column");
    case Kind::ColumnTotal:
        return QStringLiteral("ColumnTotal");
    case Kind::Corner:
        return QStringLiteral("Corner");
    case Kind::Row:
        return QStringLiteral("Row");
    case Kind::RowTotal:
        return QStringLiteral("RowTotal");
    }
    return QString();
}

} // namespace

const TqorCrossMemoList& TqorCustomCrossView::MemoList(TqorCrossMemoKind kind) const {
    return FMemos[Slot(kind)];
}

TqorCustomMemoView* TqorCustomCrossView::CellMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::Cell), index);
}

TqorCustomMemoView* TqorCustomCrossView::CellHeaderMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::CellHeader), index);
}

TqorCustomMemoView* TqorCustomCrossView::ColumnMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::Column), index);
}

TqorCustomMemoView* TqorCustomCrossView::ColumnTotalMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::ColumnTotal), index);
}

TqorCustomMemoView* TqorCustomCrossView::CornerMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::Corner), index);
}

TqorCustomMemoView* TqorCustomCrossView::RowMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::Row), index);
}

TqorCustomMemoView* TqorCustomCrossView::RowTotalMemos(int index) const {
    return qorCrossMemoAt(MemoList(Kind::RowTotal), index);
}

TqorCustomMemoView* TqorCustomCrossView::CreateMemo(TComponent* owner) const {
    // A dot-matrix cross-tab gets dot-matrix memos, which CorrectDMPBounds then recognises.
    if (FDotMatrix) return Construct<TqorDMPMemoView>(owner);
    return Construct<TqorMemoView>(owner);
}

void TqorCustomCrossView::CorrectDMPBounds(TqorCustomMemoView* memo) const {
    // Only dot-matrix memos are moved. Each is shifted by one character cell and shrunk by the
    // same amount, so its right and bottom edges stay put. A left of 10 and a width of 50 become
    // 10 + qo1CharX and 50 - qo1CharX.
    if (!ObjectAs<TqorDMPMemoView>(memo)) return;
    memo->SetLeft(memo->Left() + qo1CharX);
    memo->SetTop(memo->Top() + qo1CharY);
    memo->SetWidth(memo->Width() - qo1CharX);
    memo->SetHeight(memo->Height() - qo1CharY);
}

// ---- growing and freeing

namespace {

// Appends memos made by `make` to `list`, set up for `kind`, until it holds `count`.
template <typename Make>
void Grow(TqorCrossMemoList& list, Kind kind, int count, Make make) {
    // Grow only ever appends, so a count at or below the list's size does nothing.
    while (static_cast<int>(list.size()) < count) {
        TObjectPtr<TqorCustomMemoView> memo(make());
        SetUp(memo.get(), kind, static_cast<int>(list.size()));
        // The new memo passes from the TObjectPtr to the list once SetUp is done.
        list.push_back(memo.release());
    }
}

} // namespace

void TqorCustomCrossView::CreateCellMemos(int count) {
    Grow(FMemos[Slot(Kind::Cell)], Kind::Cell, count, [this] { return CreateMemo(nullptr); });
}

void TqorCustomCrossView::CreateCellHeaderMemos(int count) {
    Grow(FMemos[Slot(Kind::CellHeader)], Kind::CellHeader, count, [this] { return CreateMemo(nullptr); });
}

void TqorCustomCrossView::CreateColumnMemos(int count) {
    // The pairs grow together, so a header and its total share a position.
    while (static_cast<int>(MemoList(Kind::Column).size()) < count) {
        // The lists grow one position at a time: the header list is grown to `next` and then its
        // total list to the same size. A total list that is already that long is left as it is.
        const int next = static_cast<int>(MemoList(Kind::Column).size()) + 1;
        Grow(FMemos[Slot(Kind::Column)], Kind::Column, next, [this] { return CreateMemo(nullptr); });
        Grow(FMemos[Slot(Kind::ColumnTotal)], Kind::ColumnTotal, next,
             [this] { return CreateMemo(nullptr); });
    }
}

void TqorCustomCrossView::CreateRowMemos(int count) {
    while (static_cast<int>(MemoList(Kind::Row).size()) < count) {
        const int next = static_cast<int>(MemoList(Kind::Row).size()) + 1;
        Grow(FMemos[Slot(Kind::Row)], Kind::Row, next, [this] { return CreateMemo(nullptr); });
        Grow(FMemos[Slot(Kind::RowTotal)], Kind::RowTotal, next, [this] { return CreateMemo(nullptr); });
    }
}

void TqorCustomCrossView::CreateCornerMemos(int count) {
    Grow(FMemos[Slot(Kind::Corner)], Kind::Corner, count, [this] { return CreateMemo(nullptr); });
}

// Only the levels and list sizes are copied from `like`. The new memos get the SetUp defaults, not
// the look of `like`'s memos.
void TqorCustomCrossView::RenewMemos(const TqorCustomCrossView& like) {
    auto count = [&like](Kind kind) { return static_cast<int>(like.MemoList(kind).size()); };
    FCellLevels = like.FCellLevels;
    FColumnLevels = like.FColumnLevels;
    FRowLevels = like.FRowLevels;
    // ClearMemos also drops the matrix, whose headers point at the memos being freed.
    ClearMemos();
    // The last picture and its grid lines named the memos just freed.
    FAllMemos.clear();
    FGridX->Clear();
    FGridY->Clear();
    CreateCellMemos(count(Kind::Cell));
    CreateCellHeaderMemos(count(Kind::CellHeader));
    CreateColumnMemos(count(Kind::Column));
    CreateRowMemos(count(Kind::Row));
    CreateCornerMemos(count(Kind::Corner));
}

// The order is cell headers, cells, then column and column-total memos interleaved by position,
// then row and row-total pairs, then the corner. A total whose position is past the end of its
// header list is not included.
QList<TqorCustomMemoView*> TqorCustomCrossView::AllTemplateMemos() const {
    QList<TqorCustomMemoView*> all;
    auto append = [&all](const TqorCrossMemoList& list) { all.append(QList(list.begin(), list.end())); };
    append(MemoList(Kind::CellHeader));
    append(MemoList(Kind::Cell));
    for (size_t i = 0; i < MemoList(Kind::Column).size(); ++i) {
        all.append(MemoList(Kind::Column)[i]);
        if (i < MemoList(Kind::ColumnTotal).size()) all.append(MemoList(Kind::ColumnTotal)[i]);
    }
    for (size_t i = 0; i < MemoList(Kind::Row).size(); ++i) {
        all.append(MemoList(Kind::Row)[i]);
        if (i < MemoList(Kind::RowTotal).size()) all.append(MemoList(Kind::RowTotal)[i]);
    }
    append(MemoList(Kind::Corner));
    return all;
}

void TqorCustomCrossView::ClearMemos() {
    // The headers of a matrix point at the memos: they go first.
    ClearMatrix();
    // Each template memo is freed through the list of all of them, and the lists are emptied
    // afterwards so that none keeps a freed pointer.
    for (TqorCustomMemoView* memo : AllTemplateMemos())
        FreeObject(memo);
    for (TqorCrossMemoList& list : FMemos)
        list.clear();
}

QList<TqorComponent*> TqorCustomCrossView::GetNestedObjects() const {
    QList<TqorComponent*> nested;
    // Only the objects placed directly in each template memo are gathered.
    for (TqorCustomMemoView* memo : AllTemplateMemos())
        nested.append(memo->Objects());
    return nested;
}

// ---- naming for a run

void TqorCustomCrossView::InitMemos(bool addToScript) {
    TvukScript* script = nullptr;
    // Names are registered with the script only when asked to and only when Report() is a
    // TqorReport.
    if (addToScript)
        if (auto* report = ObjectAs<TqorReport>(Report())) script = report->Script();
    auto name = [&](TqorComponent* object, const QString& suffix) {
        // The name is the cross-tab's name followed by the suffix, and the script knows the object
        // under that same name.
        object->SetName(Name() + suffix);
        if (script) script->AddObject(object->Name(), object);
    };
    for (TqorCustomMemoView* memo : AllTemplateMemos()) {
        memo->SetGapX(GapX);
        memo->SetGapY(GapY);
    }
    auto nameList = [&](Kind kind, auto visible) {
        const TqorCrossMemoList& list = MemoList(kind);
        for (size_t i = 0; i < list.size(); ++i) {
            // The visibility step runs before naming. A list's memos are named by kind word and
            // position, such as "Row" followed by 0 for the first row memo.
            visible(list[i], static_cast<int>(i));
            name(list[i], KindWord(kind) + QString::number(i));
        }
    };
    auto show = [](TqorCustomMemoView* memo, int) { memo->SetVisible(true); };
    auto leave = [](TqorCustomMemoView*, int) {};
    // Total memos keep their visibility, but their expressions are turned off for the run.
    auto total = [](TqorCustomMemoView* memo, int) { memo->SetAllowExpressions(false); };
    nameList(Kind::CellHeader, show);
    nameList(Kind::Cell, leave);
    nameList(Kind::Column, show);
    nameList(Kind::ColumnTotal, total);
    nameList(Kind::Row, show);
    nameList(Kind::RowTotal, total);
    // Corner memos 0 to 2 follow the visibility options.
    nameList(Kind::Corner, [](TqorCustomMemoView* memo, int i) {
        if (i > 2) memo->SetVisible(true);
    });
    for (TqorComponent* object : GetNestedObjects())
        name(object, QStringLiteral("Object") + QString::number(object->Tag()));
}

void TqorCustomCrossView::BeforeStartReport() {
    inherited::BeforeStartReport();
    // Memos are named and registered before the report starts, so scripts can refer to them during
    // the run.
    InitMemos(true);
}
