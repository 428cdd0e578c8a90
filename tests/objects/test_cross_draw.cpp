// The cross-tab in the designer: the sample of one record it fills and lays out, where its
// template memos are placed and recorded, and the picture it draws, probed by pixel.
#include "addin_support.h"

#include "objects/qorCross.h"
#include "platform/Canvas.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorDMPClass.h"

#include <QStringList>
#include <algorithm>
#include <functional>

using namespace addintest;

namespace {

class CrossDrawTest : public AddInTest {
protected:
    // A cross-tab at (30, 20) on a band at the top of a page; on a dot-matrix page with
    // `dotMatrix`, at (28.8, 17), on the character grid.
    template <typename T = TqorCrossView>
    T* Place(bool dotMatrix = false) {
        TqorReportPage* page =
            dotMatrix ? Construct<TqorDMPPage>(report.get()) : Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        auto* band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 0, 700, 400);
        T* cross = Construct<T>(band);
        cross->SetName(QStringLiteral("Cross1"));
        if (dotMatrix)
            cross->SetBounds(3 * qo1CharX, qo1CharY, 100, 100);
        else
            cross->SetBounds(30, 20, 100, 100);
        return cross;
    }

    static void Fields(TqorCustomCrossView* cross, const QStringList& rows, const QStringList& columns) {
        cross->RowFields()->SetText(rows.join(QStringLiteral("\r\n")));
        cross->ColumnFields()->SetText(columns.join(QStringLiteral("\r\n")));
    }

    // "left,top" of every drawn memo relative to the drawing's origin, with the text of the
    // cell memos, which keep what they show (header memos get theirs back).
    static QString Placed(const TqorCustomCrossView* cross, long double originX, long double originY) {
        QStringList items;
        const TqorCrossMemoList& cells = cross->MemoList(TqorCrossMemoKind::Cell);
        for (TqorComponent* object : cross->AllMemos()) {
            auto* memo = ObjectAs<TqorCustomMemoView>(object);
            QString item = QStringLiteral("%1,%2")
                               .arg(static_cast<double>(object->Left() - originX))
                               .arg(static_cast<double>(object->Top() - originY));
            if (memo && std::find(cells.begin(), cells.end(), memo) != cells.end())
                item = memo->Text().trimmed() + u'@' + item;
            items.append(item);
        }
        return items.join(u' ');
    }

    // The sample's header values: "columns | rows".
    static QString Headers(const TqorCustomCrossView* cross) {
        auto values = [](TqorCrossHeader* header) {
            QStringList texts;
            for (TqorCrossHeader* item : header->TerminalItems())
                texts.append(VarToStr(item->Value()).trimmed());
            return texts.join(u' ');
        };
        return values(cross->ColumnHeader()) + QStringLiteral(" | ") + values(cross->RowHeader());
    }

    // The picture the designer shows, at scale 1.
    static QImage Picture(TqorCustomCrossView* cross) {
        QImage image = Blank(700, 400);
        TCanvas canvas(&image);
        cross->Draw(&canvas, 1, 1, 0, 0);
        return image;
    }
};

bool Reddish(const QColor& c) {
    return c.red() > 200 && c.green() < 160 && c.blue() < 160;
}

bool Dark(const QColor& c) {
    return c.alpha() == 255 && c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// Whether any pixel inside the rectangle is dark.
bool HasInk(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (Dark(image.pixelColor(x, y))) return true;
    return false;
}

QRect Inside(const TqorView* view, int inset) {
    const int left = static_cast<int>(view->AbsLeft()), top = static_cast<int>(view->AbsTop());
    return QRect(left + inset, top + inset, static_cast<int>(view->Width()) - 2 * inset,
                 static_cast<int>(view->Height()) - 2 * inset);
}

TEST_F(CrossDrawTest, TheSampleShowsFieldNamesAndZeroCells) {
    struct TCase {
        const char* Name;
        std::function<void(TqorCrossView*)> Setup;
        const char* Headers;
        const char* Placed;
    };
    const TCase cases[] = {
        {"one level each way", [](TqorCrossView* c) { Fields(c, {"Country"}, {"Year"}); },
         "[Year] Grand Total | [Country] Grand Total",
         "0,0 0,19.3333 85.237,0 85.237,19.3333 130.995,19.3333 0,38.6667 0,58 0@85.237,38.6667 "
         "0@130.995,38.6667 0@85.237,58 0@130.995,58"},
        {"a count level counts the one record",
         [](TqorCrossView* c) {
             Fields(c, {"Country"}, {"Year"});
             c->SetCellFunctions(0, cfCount);
         },
         "[Year] Grand Total | [Country] Grand Total",
         "0,0 0,19.3333 85.237,0 85.237,19.3333 130.995,19.3333 0,38.6667 0,58 1@85.237,38.6667 "
         "1@130.995,38.6667 1@85.237,58 1@130.995,58"},
        {"two values side by side under every column, the grand total too",
         [](TqorCrossView* c) {
             c->SetRowLevels(2);
             c->SetCellLevels(2);
             c->PlainCells = true;
             c->SetCellFunctions(1, cfCount);
             Fields(c, {"Region", "Name"}, {"Year"});
             const auto& headers = c->MemoList(TqorCrossMemoKind::CellHeader);
             for (size_t i = 0; i < headers.size(); ++i)
                 headers[i]->SetText(i % 2 == 0 ? QStringLiteral("Sum") : QStringLiteral("Count"));
         },
         // [Year] with its sum and count, then the grand total's.
         "Sum Count Sum Count | [Name] Total Grand Total",
         "0,0 0,19.3333 61.0703,19.3333 115.454,0 115.454,19.3333 115.454,38.6667 154.279,38.6667 "
         "201.267,19.3333 201.267,38.6667 240.091,38.6667 0,58 61.0703,58 61.0703,77.3333 0,96.6667 "
         "0@115.454,58 1@154.279,58 0@201.267,58 1@240.091,58 0@115.454,77.3333 1@154.279,77.3333 "
         "0@201.267,77.3333 1@240.091,77.3333 0@115.454,96.6667 1@154.279,96.6667 0@201.267,96.6667 "
         "1@240.091,96.6667"},
        {"no row levels: no row header, the cells start at the left",
         [](TqorCrossView* c) {
             c->SetRowLevels(0);
             Fields(c, {}, {"Year"});
         },
         "[Year] Grand Total | ", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReport();
        TqorCrossView* cross = Place();
        c.Setup(cross);
        const TqorPoint size = cross->DrawCross(nullptr, 1, 1, 100, 50);
        EXPECT_EQ(Headers(cross).toStdString(), c.Headers);
        if (c.Placed)
            EXPECT_EQ(Placed(cross, 100, 50).toStdString(), c.Placed);
        else
            EXPECT_EQ(static_cast<double>(cross->CellMemos(0)->Left()), 100);
        // The drawn area reaches the right and bottom edges of the last cell.
        const TqorCustomMemoView* last = ObjectAs<TqorCustomMemoView>(cross->AllMemos().last());
        ASSERT_TRUE(last);
        EXPECT_EQ(static_cast<double>(size.X), static_cast<double>(last->Left() + last->Width() - 100));
        EXPECT_EQ(static_cast<double>(size.Y), static_cast<double>(last->Top() + last->Height() - 50));
    }
}

TEST_F(CrossDrawTest, AnInvalidCrossTabDrawsAnEmptyBoxAndKeepsItsSize) {
    auto* cross = Place<TqorDBCrossView>();
    Picture(cross);
    EXPECT_TRUE(cross->AllMemos().isEmpty());
    EXPECT_EQ(cross->GridX()->Count(), 0);
    EXPECT_EQ(static_cast<double>(cross->Width()), 100);
    EXPECT_EQ(static_cast<double>(cross->Height()), 100);
    EXPECT_EQ(cross->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(cross->Frame()->Style(), fsDot);
}

TEST_F(CrossDrawTest, PaintingSizesTheObjectAndRecordsTheGrid) {
    TqorCrossView* cross = Place();
    const QImage image = Picture(cross);
    const TqorPoint size = cross->DrawCross(nullptr, 1, 1, 0, 0);
    EXPECT_EQ(static_cast<double>(cross->Width()), static_cast<double>(size.X + 40));
    EXPECT_EQ(static_cast<double>(cross->Height()), static_cast<double>(size.Y + 40));
    // Right edges of the row header, the data column and the total column; bottom edges of
    // the title, the column header, the data row and the total row.
    EXPECT_EQ(cross->GridX()->Count(), 3);
    EXPECT_EQ(cross->GridY()->Count(), 4);
    // Corner, its caption, title, two column headers, two row headers, four cells.
    EXPECT_EQ(cross->AllMemos().size(), 11);
}

TEST_F(CrossDrawTest, ThePictureShowsGridFillsTextsAndScriptMarks) {
    TqorCrossView* cross = Place();
    Fields(cross, {"Country"}, {"Year"});
    cross->ColumnMemos(0)->SetColor(0xFFC0E0FF);
    cross->CellMemos(0)->OnBeforePrint = QStringLiteral("CellBeforePrint");
    const QImage image = Picture(cross);
    const TqorCustomMemoView* cell = cross->CellMemos(0);
    const TqorCustomMemoView* total = cross->CellMemos(1);
    const TqorCustomMemoView* column = cross->ColumnMemos(0);
    const TqorCustomMemoView* corner = cross->CornerMemos(0);
    // The box: white inside its margin, the cells one margin in from its corner.
    EXPECT_EQ(
        image.pixelColor(static_cast<int>(cross->AbsLeft()) + 10, static_cast<int>(cross->AbsTop()) + 30),
        QColor(Qt::white));
    EXPECT_EQ(static_cast<double>(corner->AbsLeft()), static_cast<double>(cross->AbsLeft() + 20));
    // The frame lines of a cell.
    const int left = static_cast<int>(total->AbsLeft()), top = static_cast<int>(total->AbsTop());
    EXPECT_TRUE(HasInk(image, QRect(left - 1, top + 5, 3, 1)));
    EXPECT_TRUE(HasInk(image, QRect(left + 5, top - 1, 1, 3)));
    // The column header's fill, inside its frame and away from its text.
    EXPECT_EQ(
        image.pixelColor(static_cast<int>(column->AbsLeft()) + 3, static_cast<int>(column->AbsTop()) + 3),
        QColor(0xC0, 0xE0, 0xFF));
    // Texts: the field names and the zeros; the empty corner shows none.
    EXPECT_TRUE(HasInk(image, Inside(column, 3)));
    EXPECT_TRUE(HasInk(image, Inside(total, 3)));
    EXPECT_FALSE(HasInk(image, Inside(corner, 3)));
    // The red mark of the cell with a before-print handler; none on the total beside it.
    EXPECT_TRUE(
        Reddish(image.pixelColor(qRound(double(cell->AbsLeft())) + 2, qRound(double(cell->AbsTop())) + 4)));
    EXPECT_FALSE(
        Reddish(image.pixelColor(qRound(double(total->AbsLeft())) + 2, qRound(double(total->AbsTop())) + 4)));
}

TEST_F(CrossDrawTest, ANestedObjectIsPulledBackInsideItsMemo) {
    TqorCrossView* cross = Place();
    auto* inner = Construct<TqorMemoView>(cross->CellMemos(0));
    inner->SetBounds(-15, 500, 10, 8);
    cross->DrawCross(nullptr, 1, 1, 0, 0);
    EXPECT_EQ(static_cast<double>(inner->Left()), 0);
    EXPECT_EQ(static_cast<double>(inner->Top()), static_cast<double>(cross->CellMemos(0)->Height() - 8));
    // Listed after its memo.
    const qsizetype at = cross->AllMemos().indexOf(inner);
    ASSERT_GT(at, 0);
    EXPECT_EQ(cross->AllMemos()[at - 1], cross->CellMemos(0));
}

TEST_F(CrossDrawTest, OnADotMatrixPageTheMarginIsTwoCharactersAndOneLine) {
    TqorCrossView* cross = Place(true);
    ASSERT_TRUE(cross->DotMatrix());
    QImage image = Blank(900, 600);
    TCanvas canvas(&image);
    cross->Draw(&canvas, 1, 1, 0, 0);
    const TqorCustomMemoView* corner = cross->CornerMemos(0);
    // One character in from the margin, then half a character back.
    EXPECT_EQ(static_cast<double>(corner->Left()),
              static_cast<double>(cross->AbsLeft() + 2 * qo1CharX + qo1CharX / 2));
    EXPECT_EQ(static_cast<double>(corner->Top()),
              static_cast<double>(cross->AbsTop() + qo1CharY + qo1CharY / 2));
}

} // namespace
