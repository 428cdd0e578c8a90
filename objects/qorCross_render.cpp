// A cross-tab's print cycle and its output: the matrix is filled and ended at every printing
// and printed right away, strip pair by strip pair, at the engine's position.
#include "objects/qorCross.h"

#include "foundation/qorRes.h"
#include "platform/MessagePump.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_report.h"
#include "report/qorVariables.h"

#include <algorithm>

namespace {

TqorReport* ReportOf(const TqorCustomCrossView* cross) {
    // Report() is not const, so the const cross-tab is cast to call it.
    return ObjectAs<TqorReport>(const_cast<TqorCustomCrossView*>(cross)->Report());
}

// The global variable `name`, appended when missing.
TqorVariable* GlobalVariable(const QString& name) {
    TqorVariables* vars = qorGlobalVariables();
    // A missing variable is added with the value 0, and then it is looked up again by name.
    if (vars->IndexOf(name) < 0) vars->SetVariable(name, 0);
    return vars->Items(vars->IndexOf(name));
}

// Clears the strips on every way out of a rendering.
struct TStripsGuard {
    TqorCustomCrossView* Cross;
    // RenderMatrix holds this guard, so the column and row strips are emptied however it returns.
    ~TStripsGuard() {
        Cross->ColumnBands()->Clear();
        Cross->RowBands()->Clear();
    }
};

// Prints one rendering; see RenderMatrix.
class TCrossPrinter {
public:
    // The terminal header items are taken once, and the RowIndex and ColumnIndex globals are
    // created here if they are missing.
    explicit TCrossPrinter(TqorCustomCrossView* cross)
        : FCross(cross), FReport(ReportOf(cross)), FEngine(FReport->Engine()),
          FPages(FReport->PreviewPages()), FColumns(cross->ColumnHeader()->TerminalItems()),
          FRows(cross->RowHeader()->TerminalItems()), FRowIndex(GlobalVariable(QStringLiteral("RowIndex"))),
          FColumnIndex(GlobalVariable(QStringLiteral("ColumnIndex"))) {}

    void Run();

private:
    void AcrossThenDown();
    void DownThenAcross();
    void DoPagination(int r, int c);
    TqorBand* GetCellBand(int i, int c);
    void DrawCorner(long double x, long double y);
    int ColumnStrips() const { return FCross->ColumnBands()->Count(); }
    int RowStrips() const { return FCross->RowBands()->Count(); }
    // A strip carries headers when it is the first one, or in every strip when RepeatHeaders is
    // set.
    bool HeadersOf(int first) const { return FCross->RepeatHeaders || first == 0; }
    bool Stopped() {
        // Pending messages are handled first, so a stop request made meanwhile is seen here.
        ProcessMessages();
        return FReport->Terminated();
    }

    TqorCustomCrossView* FCross;
    TqorReport* FReport;
    TqorCustomEngine* FEngine;
    TqorCustomPreviewPages* FPages;
    std::vector<TqorCrossHeader*> FColumns;
    std::vector<TqorCrossHeader*> FRows;
    TqorVariable* FRowIndex;
    TqorVariable* FColumnIndex;
    // FFirstPage and FFirstY are where the rendering began, and FStartPage is the first page of
    // the current strip run. FStripY is the top of the current strip. FMaxRight is the right edge
    // of the last strip printed, and FWidestRight is the widest of those in a column strip.
    int FFirstPage = 0;
    int FStartPage = 0;
    long double FFirstY = 0;
    long double FStripY = 0;
    long double FMaxRight = 0;
    long double FWidestRight = 0;
};

void TCrossPrinter::Run() {
    FFirstPage = FStartPage = FPages->CurPage;
    FFirstY = FStripY = FEngine->CurY;
    FRowIndex->SetValue(0);
    FColumnIndex->SetValue(0);
    if (FCross->DownThenAcross)
        DownThenAcross();
    else
        AcrossThenDown();
}

// Each row strip is spread over ColumnStrips consecutive pages, column strip c on page FStartPage
// + c. With 3 column strips starting at page 5, the first row strip prints on pages 5, 6 and 7.
void TCrossPrinter::AcrossThenDown() {
    // A stop after a row strip that was not the last finds the next strip's page started: the
    // report goes on there, not over the rows printed last.
    bool stoppedEarly = false;
    for (int r = 0; r < RowStrips(); ++r) {
        for (int c = 0; c < ColumnStrips(); ++c) {
            FPages->CurPage = FStartPage + c;
            FMaxRight = 0;
            DoPagination(r, c);
            if (c < ColumnStrips() - 1) {
                // Between column strips the next page is written over rather than added, so later
                // row strips reuse the pages that the first one opened.
                FPages->AddPageAction = apWriteOver;
                FEngine->NewPage();
            } else if (FCross->NextCross()) {
                // After the last column strip, a chained cross-tab is placed right of its cells
                // plus the gap.
                FCross->NextCross()->SetLeft(FMaxRight + FCross->NextCrossGap);
            }
        }
        if (r < RowStrips() - 1) {
            FPages->AddPageAction = apAdd;
            FEngine->BreakAllKeep();
            FEngine->NewPage();
            FStartPage = FPages->CurPage;
        } else {
            // On the last row strip, FStartPage moves past its pages, so that FStartPage -
            // ColumnStrips below is that strip's first page: 5 + 3 - 3 = 5.
            FStartPage += ColumnStrips();
        }
        FStripY = FEngine->CurY;
        if (Stopped()) {
            stoppedEarly = r < RowStrips() - 1;
            break;
        }
    }
    // The resume position is moved up by the height of the parent band.
    if (auto* band = ObjectAs<TqorBand>(FCross->Parent())) FStripY -= band->Height();
    if (ColumnStrips() > 1) FEngine->EndPage();
    if (FCross->NextCross()) {
        // A chained cross-tab starts at the top of the first page of the last column strip, where
        // FFirstY was.
        FPages->CurPage = FFirstPage + ColumnStrips() - 1;
        FPages->AddPageAction = apAdd;
        FEngine->CurY = FFirstY;
    } else {
        // After an early stop the next strip's page is already started, so FStartPage itself is
        // used.
        FPages->CurPage = stoppedEarly ? FStartPage : FStartPage - ColumnStrips();
        FPages->AddPageAction = apAdd;
        FEngine->CurY = FStripY;
    }
}

// The report goes on below the last row of the last row strip of the last column strip; a
// chained cross-tab starts at the top of the first page of the last column strip, right of
// the widest part of that strip.
void TCrossPrinter::DownThenAcross() {
    // Each column strip is printed down RowStrips consecutive pages, row strip r on page
    // FStartPage + r. The next column strip starts RowStrips pages later.
    const long double savedY = FEngine->CurY;
    int lastPage = FStartPage;
    long double lastY = savedY;
    for (int c = 0; c < ColumnStrips(); ++c) {
        FWidestRight = 0;
        for (int r = 0; r < RowStrips(); ++r) {
            FPages->CurPage = FStartPage + r;
            FMaxRight = 0;
            DoPagination(r, c);
            FWidestRight = std::max(FWidestRight, FMaxRight);
            lastPage = FPages->CurPage;
            lastY = FEngine->CurY;
            if (r < RowStrips() - 1) {
                FEngine->BreakAllKeep();
                FEngine->NewPage();
                FStripY = FEngine->CurY;
            }
        }
        const bool lastStrip = c == ColumnStrips() - 1;
        if (!lastStrip) FEngine->NewPage();
        // Every column strip's first row strip starts at the height where the rendering began.
        FStripY = savedY;
        if (!lastStrip) FStartPage += RowStrips();
        if (Stopped()) break;
    }
    if (auto* band = ObjectAs<TqorBand>(FCross->Parent())) lastY -= band->Height();
    // The report goes on on the page printed last, whose footer is still to come.
    FPages->AddPageAction = apAdd;
    if (FCross->NextCross()) {
        FCross->NextCross()->SetLeft(FWidestRight + FCross->NextCrossGap);
        FPages->CurPage = FStartPage;
        FEngine->CurY = FFirstY;
    } else {
        FPages->CurPage = lastPage;
        FEngine->CurY = lastY;
    }
}

// In DoPagination the column header band is shown at the strip's top, when shown at all in this
// strip.
void TCrossPrinter::DoPagination(int r, int c) {
    const long double chh = FCross->ColumnHeaderHeight();
    if (FCross->ShowColumnHeader && HeadersOf(r)) {
        TqorBand* band = FCross->ColumnBands()->Items(c)->Band();
        band->SetTop(FStripY);
        FEngine->ShowBand(band);
    }
    if (FCross->ShowRowHeader && HeadersOf(c) && !FCross->NoRows()) {
        TqorBand* band = FCross->RowBands()->Items(r)->Band();
        // The row header band stands at the cross-tab's Left in the first column strip and at 0
        // after that. Its Top is shifted by FStripY only while it is shown and then put back, so
        // it stays relative for the next strip.
        band->SetLeft(c == 0 ? FCross->Left() : 0);
        band->SetTop(band->Top() + FStripY);
        FEngine->ShowBand(band);
        band->SetTop(band->Top() - FStripY);
        // The corner goes above the row header, one column-header height up from the strip's first
        // row.
        if (FCross->ShowColumnHeader && HeadersOf(r)) DrawCorner(band->Left(), band->Top() + FStripY - chh);
    }
    // Cells start below the column header height in strips that carry headers.
    FEngine->CurY = FStripY + (HeadersOf(r) ? chh : 0);
    const TqorCutBandItem* strip = FCross->RowBands()->Items(r);
    // Each terminal row of the strip gets its own band, which is freed once it is shown.
    for (int i = strip->FromIndex; i <= strip->ToIndex; ++i) {
        TObjectPtr<TqorBand> band(GetCellBand(i, c));
        band->SetTop(FEngine->CurY);
        FEngine->ShowBand(band.get());
    }
}

void TCrossPrinter::DrawCorner(long double x, long double y) {
    // The corner is drawn only when both headers and the corner are shown and the rows axis has
    // fields.
    if (!FCross->ShowRowHeader || !FCross->ShowColumnHeader || !FCross->ShowCorner || FCross->NoRows())
        return;
    for (TqorCrossHeader* item : FCross->Corner()->AllItems()) {
        TqorCustomMemoView* memo = item->Memo();
        if (!memo) continue;
        memo->BeforePrint();
        memo->SetText(item->Value().AsString());
        const TqorRect& b = item->Bounds();
        memo->SetBounds(x + b.Left, y + b.Top, b.Right, b.Bottom);
        FCross->CorrectDMPBounds(memo);
        FPages->AddObject(memo);
        memo->AfterPrint();
    }
}

// Builds the band of row i within column strip c, one memo per column of the strip.
TqorBand* TCrossPrinter::GetCellBand(int i, int c) {
    TqorCrossHeader* row = FRows[static_cast<size_t>(i)];
    TObjectPtr<TqorBand> band(Construct<TqorNullBand>(FReport));
    band->SetHeight(row->Bounds().Bottom);
    const TqorCutBandItem* strip = FCross->ColumnBands()->Items(c);
    const int levels = std::max(1, FCross->CellLevels());
    // x0 is the left edge of the strip's first column, and 0 for an empty strip. Each cell is
    // moved left by x0 and right by leftX. With x0 = 300, a row header 80 wide and a cross-tab
    // Left of 20 in strip 0, a column at 340 lands at 140.
    const long double x0 = strip->FromIndex <= strip->ToIndex
                               ? FColumns[static_cast<size_t>(strip->FromIndex)]->Bounds().Left
                               : 0;
    const long double leftX = HeadersOf(c) ? FCross->RowHeaderWidth() + (c == 0 ? FCross->Left() : 0) : 0;
    const int lastColumn = static_cast<int>(FColumns.size()) - 1;
    const int lastRow = static_cast<int>(FRows.size()) - 1;
    // The last memo placed at each cell level, as the start of a run of equal cells to join.
    std::vector<TqorCustomMemoView*> lastOfLevel(static_cast<size_t>(levels), nullptr);
    for (int k = strip->FromIndex; k <= strip->ToIndex; ++k) {
        TqorCrossHeader* column = FColumns[static_cast<size_t>(k)];
        int level = 0;
        // GridCellValue also tells which cell level this grid cell shows, and that level picks the
        // template.
        const Variant value = FCross->GridCellValue(i, k, row, column, level);
        TqorCustomMemoView* source = FCross->CellTemplate(row, column, level);
        TqorCustomMemoView* memo = FCross->CreateMemo(band.get());
        memo->Assign(source);
        memo->SetOriginalComponent(source->OriginalComponent());
        memo->SetAliasName(source->AliasName());
        // A Null value is stored as 0. With HideZeros a non-text zero gets empty text, and
        // otherwise the original value is formatted with its level's cell format.
        memo->SetValue(value.IsNull() ? Variant(0) : value);
        if (memo->HideZeros() && !memo->Value().IsString() && memo->Value() == Variant(0))
            memo->SetText(QString());
        else
            memo->SetText(memo->FormatData(value, FCross->CellMemos(level)->DisplayFormat()));
        memo->SetRotation(0);
        memo->SetBounds(column->Bounds().Left - x0 + leftX, 0, column->Bounds().Right, row->Bounds().Bottom);
        FCross->CorrectDMPBounds(memo);
        FMaxRight = std::max(FMaxRight, memo->AbsLeft() + memo->Width());
        // A column or row of width or height 0, such as one hidden by its width, yields an
        // invisible memo.
        memo->SetVisible(memo->Width() != 0 && memo->Height() != 0);
        // DoOnCell receives the matrix indexes of the row and column, not the grid positions.
        FCross->DoOnCell(memo, row->Index(), column->Index(), level, value);
        if (FCross->Border) {
            const bool plain = FCross->PlainCells;
            const bool firstLevel = level == 0;
            const bool lastLevel = level == levels - 1;
            TqorFrameTypes sides = memo->Frame()->Typ();
            // Outer sides are added only on the grid's edges. With PlainCells the levels run
            // across the columns, so left and right go only to the first and last level. Otherwise
            // the levels run down the rows, so top and bottom do.
            if (i == 0 && (plain || firstLevel)) sides.Include(ftTop);
            if (k == 0 && (!plain || firstLevel)) sides.Include(ftLeft);
            if (k == lastColumn && (!plain || lastLevel)) sides.Include(ftRight);
            if (i == lastRow && (plain || lastLevel)) sides.Include(ftBottom);
            memo->Frame()->SetTyp(sides);
        }
        TqorCustomMemoView*& last = lastOfLevel[static_cast<size_t>(level)];
        // Equal neighbouring values of one level in a row merge into the first memo, which widens
        // and centres its text. With values 5, 5, 7 the first memo gets two widths and 7 starts a
        // new run. A total row or column breaks the run.
        if (FCross->JoinEqualCells) {
            if (row->IsTotal() || column->IsTotal()) {
                last = nullptr;
            } else if (last && last->Value() == memo->Value()) {
                last->SetWidth(last->Width() + memo->Width());
                last->SetHAlign(haCenter);
                delete memo;
                // After the merge, the steps below act on the widened memo.
                memo = last;
            } else {
                last = memo;
            }
        }
        // The row and column positions, the value and the current object are set before the print
        // event so scripts see this cell.
        FRowIndex->SetValue(i);
        FColumnIndex->SetValue(k);
        FReport->SetLocalValue(memo->Value());
        FReport->CurObject = memo->Name();
        FReport->DoBeforePrint(memo);
        // Objects nested in the template are recreated on the band, offset by the memo's position.
        for (TqorComponent* nested : source->Objects()) {
            auto* copy = static_cast<TqorReportComponent*>(nested->ClassType()->Create(band.get()));
            copy->Assign(nested);
            copy->SetLeft(copy->Left() + memo->Left());
            copy->SetTop(copy->Top() + memo->Top());
            FReport->CurObject = nested->Name();
            FReport->DoBeforePrint(copy);
        }
    }
    // The caller takes the band.
    return band.release();
}

} // namespace

void TqorCustomCrossView::BeforePrint() {
    inherited::BeforePrint();
    // With ClearBeforePrint each printing starts a new matrix; without it, records add to the one
    // ended before.
    if (ClearBeforePrint) BeginMatrix();
}

void TqorCustomCrossView::GetData() {
    inherited::GetData();
    TqorReport* report = ReportOf(this);
    report->SetProgressMessage(qorResources()->Get(QStringLiteral("crFillMx")), false);
    // A matrix never begun prints as an empty one: its headers only.
    if (!FMatrix) BeginMatrix();
    if (IsCrossValid()) FillMatrix();
    report->SetProgressMessage(qorResources()->Get(QStringLiteral("crBuildMx")), false);
    EndMatrix();
    RenderMatrix();
}

void TqorCustomCrossView::RenderMatrix() {
    if (!FMatrix) return;
    TqorCustomEngine* engine = ReportOf(this)->Engine();
    const TStripsGuard guard{this};
    // A new page is started when the free space is not more than the column header's height.
    if (engine->FreeSpace() <= ColumnHeaderHeight()) engine->NewPage();
    BuildColumnBands();
    BuildRowBands();
    TCrossPrinter(this).Run();
}

// Unlike AllTemplateMemos, this order puts the corner memos before the row pairs.
void TqorCustomCrossView::AddSourceObjects() {
    TqorCustomPreviewPages* pages = ReportOf(this)->PreviewPages();
    auto addAll = [pages](const TqorCrossMemoList& memos) {
        for (TqorCustomMemoView* memo : memos)
            pages->AddToSourcePage(memo);
    };
    addAll(MemoList(TqorCrossMemoKind::CellHeader));
    addAll(MemoList(TqorCrossMemoKind::Cell));
    const TqorCrossMemoList& columns = MemoList(TqorCrossMemoKind::Column);
    const TqorCrossMemoList& columnTotals = MemoList(TqorCrossMemoKind::ColumnTotal);
    for (size_t i = 0; i < columns.size(); ++i) {
        pages->AddToSourcePage(columns[i]);
        if (i < columnTotals.size()) pages->AddToSourcePage(columnTotals[i]);
    }
    addAll(MemoList(TqorCrossMemoKind::Corner));
    const TqorCrossMemoList& rows = MemoList(TqorCrossMemoKind::Row);
    const TqorCrossMemoList& rowTotals = MemoList(TqorCrossMemoKind::RowTotal);
    for (size_t i = 0; i < rows.size(); ++i) {
        pages->AddToSourcePage(rows[i]);
        if (i < rowTotals.size()) pages->AddToSourcePage(rowTotals[i]);
    }
}
