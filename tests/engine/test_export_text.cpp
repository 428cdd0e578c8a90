// The text export: the character screen of small layouts, byte for byte, its options, its
// files and its dialog.
#include "engine/qorExportText.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"
#include "test_export_support.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class TextExportTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        filter.reset(Construct<TqorSimpleTextExport>());
        filter->Stream = &out;
    }
    // The stream is cleared before each run, so each call returns only that run's bytes even when
    // one test exports several times.
    QByteArray Export() {
        out.Clear();
        EXPECT_TRUE(Run(*filter));
        return out.Bytes();
    }

    TMemoryStream out;
    TObjectPtr<TqorSimpleTextExport> filter;
};

TEST_F(TextExportTest, TheWorkedExample) {
    // Arial 10, 100 by 20 pixels: cells of 12 by 10 pixels, so column 8 and row 5, and the
    // blank columns before it shrink to two.
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    // By default empty columns shrink to two and each page ends with a form feed.
    EXPECT_EQ(Export(), QByteArray("  Hello\r\n\f"));
    filter->DeleteEmptyColumns = false;
    // Without column deletion the text starts at column 8, after eight spaces.
    EXPECT_EQ(Export(), QByteArray("        Hello\r\n\f"));
    filter->PageBreaks = false;
    EXPECT_EQ(Export(), QByteArray("        Hello\r\n"));
}

TEST_F(TextExportTest, EmptyLinesKeepEveryRow) {
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    filter->EmptyLines = true;
    // 1122.5 pixels of paper in rows of 10.
    const QByteArray text = Export();
    // 1122.5 / 10 gives 112 rows. "Hello" sits in row 5, so five empty lines come first.
    EXPECT_EQ(text.count("\r\n"), 112);
    EXPECT_TRUE(text.startsWith("\r\n\r\n\r\n\r\n\r\n  Hello\r\n\r\n"));
}

TEST_F(TextExportTest, PagesWithoutObjectsGiveOnlyTheirFormFeed) {
    AddPage();
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    // The second page has no objects and adds only its form feed.
    EXPECT_EQ(Export(), QByteArray("  Hello\r\n\f\f"));
}

TEST_F(TextExportTest, AlignmentPadsToTwoColumnsLessThanTheObject) {
    // Cells of 7.2 pixels: the objects start in column 17 and are 17 columns wide, so lines
    // are aligned in 15.
    struct Case {
        TqorHAlign align;
        QByteArray row;
    };
    // Right alignment pads to 15 - 2 = 13 spaces; centring gives (15 - 2) / 2 = 6.5, rounded down
    // to 6. Block alignment pads like left.
    const Case cases[] = {
        {haLeft, "ab"},
        {haRight, "             ab"},
        {haCenter, "      ab"},
        {haBlock, "ab"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty page, so objects from the previous case do not shift the
        // grid.
        page->Clear();
        Text(page, 120, 50, 120, 20, QStringLiteral("abcdefghij"));
        auto* memo = Text(page, 120, 80, 120, 20, QStringLiteral("ab"));
        memo->SetHAlign(c.align);
        filter->DeleteEmptyColumns = false;
        const QByteArray text = Export();
        const QList<QByteArray> rows = text.split('\n');
        ASSERT_GE(rows.size(), 2);
        // Row 1 is the second object's line. The 17 leading spaces are kept because
        // DeleteEmptyColumns is off.
        EXPECT_EQ(rows[1], QByteArray(17, ' ') + c.row + "\r") << int(c.align);
    }
}

TEST_F(TextExportTest, FramesAreDrawnWithBarsAndDashes) {
    auto* memo = Text(page, 120, 50, 120, 20, QStringLiteral("framed"));
    memo->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    filter->Frames = true;
    ExpectGolden(Export(), QStringLiteral("export_text/framed.txt"));
    // Frames of an object at the page's top left lose what falls outside.
    page->Clear();
    memo = Text(page, 0, 0, 120, 20, QStringLiteral("corner"));
    memo->Frame()->SetTyp({ftLeft, ftTop, ftRight, ftBottom});
    // The left bar and top dashes would fall before column 0 and row 0 and are dropped; the right
    // bar and the 9-dash bottom remain.
    EXPECT_EQ(Export(), QByteArray("corner  |\r\n---------\r\n\f"));
}

TEST_F(TextExportTest, ObjectsFarLargerThanThePageAreCutAtTheScreen) {
    // Cells of 12 by 10 pixels from the first object: 66 columns and 112 rows. The wide text's
    // padding and the tall frame stop at the screen's edges instead of running for their size.
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    Text(page, 96, 80, 1e11, 20, QStringLiteral("wide"));
    auto* tall = Text(page, 240, 200, 100, 1e11, QStringLiteral("tall"));
    tall->Frame()->SetTyp({ftLeft, ftRight});
    filter->Frames = true;
    filter->DeleteEmptyColumns = false;
    const QList<QByteArray> rows = Export().split('\n');
    // Two text rows, then rows 20 to 111 of the tall frame (92 rows), then the form feed after the
    // last newline: 112 - 20 + 3 = 95 pieces.
    ASSERT_EQ(rows.size(), 112 - 20 + 3);
    EXPECT_EQ(rows[0], QByteArray(8, ' ') + "Hello\r");
    EXPECT_EQ(rows[1], QByteArray(8, ' ') + "wide\r");
    // Bars from the tall text's row 20 to the last row, on both sides.
    EXPECT_EQ(rows[2], QByteArray(19, ' ') + "|tall  |\r");
    for (int i = 3; i < rows.size() - 1; ++i)
        EXPECT_EQ(rows[i], QByteArray(19, ' ') + "|      |\r") << i;
    EXPECT_EQ(rows.back(), "\f");
}

TEST_F(TextExportTest, ATableLayoutAsGolden) {
    const QStringList header = {QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price")};
    const QStringList rows[] = {{QStringLiteral("Apples"), QStringLiteral("3"), QStringLiteral("1.20")},
                                {QStringLiteral("Pears"), QStringLiteral("12"), QStringLiteral("0.85")}};
    long double top = 40;
    // Cells are placed edge to edge: columns advance by their widths (160, 80, 80) and rows by 20,
    // so neighbouring frames touch.
    for (const QStringList& row : {header, rows[0], rows[1]}) {
        long double left = 40;
        for (int col = 0; col < 3; ++col) {
            auto* cell = Text(page, left, top, col == 0 ? 160 : 80, 20, row[col]);
            if (col > 0) cell->SetHAlign(haRight);
            cell->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
            left += col == 0 ? 160 : 80;
        }
        top += 20;
    }
    // The total line starts at y 110, below the three rows that end at y 100.
    Text(page, 40, 110, 320, 20, QStringLiteral("Total 2 items"));
    filter->Frames = true;
    ExpectGolden(Export(), QStringLiteral("export_text/table.txt"));
}

// With a line present, the columns shrink to one pixel each, so "Hello" starts after 96 spaces and
// the line becomes 100 dashes.
TEST_F(TextExportTest, ObjectsWithoutTextMakeOneColumnPerPixel) {
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    Make<TqorLineView>(page, 96, 75, 100, 0);
    filter->DeleteEmptyColumns = false;
    filter->Frames = true;
    // The line is the top side of a cell one row below its own.
    const QByteArray text = Export();
    EXPECT_EQ(text,
              QByteArray(96, ' ') + "Hello\r\n" + QByteArray(95, ' ') + QByteArray(100, '-') + "\r\n\f");
}

TEST_F(TextExportTest, TextIsUtf8WithOneColumnPerCharacter) {
    Text(page, 96, 50, 100, 20, QStringLiteral("Grüße 𝄞"));
    Text(page, 96, 80, 100, 20, QStringLiteral("1234567"));
    const QByteArray text = Export();
    // Output is UTF-8, and each character takes one column even when it is outside the BMP, so
    // both lines start at the same column.
    EXPECT_EQ(text, QByteArray("  Grüße 𝄞\r\n  1234567\r\n\f"));
}

TEST_F(TextExportTest, FontsWithoutSizeDoNotBreakTheScreen) {
    auto* memo = Text(page, 96, 50, 100, 20, QStringLiteral("zero"));
    // A memo with font size 0 must not break the grid; the other object still exports and the page
    // still ends with a form feed.
    memo->Font()->SetSize(0);
    Text(page, 96, 100, 100, 20, QStringLiteral("Hello"));
    const QByteArray text = Export();
    EXPECT_TRUE(text.contains("Hello"));
    EXPECT_TRUE(text.endsWith('\f'));
}

TEST_F(TextExportTest, WritesAFileBesideTheDefaultPathAndReportsOneItCannotMake) {
    QTemporaryDir dir;
    Text(page, 96, 50, 100, 20, QStringLiteral("Hello"));
    filter->Stream = nullptr;
    filter->FileName = QStringLiteral("out.txt");
    filter->DefaultPath = dir.path();
    ASSERT_TRUE(Run(*filter));
    // A bare file name is resolved against DefaultPath, and FileName is rewritten to the full
    // path.
    EXPECT_EQ(filter->FileName, dir.path() + QStringLiteral("/out.txt"));
    EXPECT_EQ(ReadFile(filter->FileName), QByteArray("  Hello\r\n\f"));

    filter->FileName = dir.path() + QStringLiteral("/missing/folder/out.txt");
    report->EngineOptions()->SetNewSilentMode(simSilent);
    filter->Report = report.get();
    // In silent mode, a folder that does not exist makes Start fail and records one error.
    EXPECT_FALSE(filter->Start());
    EXPECT_EQ(report->Errors()->Count(), 1);
    filter->Finish();

    filter->FileName.clear();
    // An empty file name also makes Start fail.
    EXPECT_FALSE(filter->Start());

    // A file that cannot be put in place at the end is a failure the run hears of.
    QTemporaryDir gone;
    filter->FileName = gone.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(filter->Start());
    filter->StartPage(page, 0);
    filter->FinishPage(page, 0);
    // The file is only put in place at Finish, so removing its folder first makes Finish throw
    // EFCreateError.
    ASSERT_TRUE(QDir(gone.path()).removeRecursively());
    EXPECT_THROW(filter->Finish(), EFCreateError);
}

TEST_F(TextExportTest, DialogShowsAndTakesBackTheSettings) {
    TObjectPtr<TqorSimpleTextExportDialog> dialog(Construct<TqorSimpleTextExportDialog>());
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Export to Text"));
    const std::pair<const char*, const char*> captions[] = {{"GroupPageRange", "Page range"},
                                                            {"AllRB", "All"},
                                                            {"CurPageRB", "Current page"},
                                                            {"PageNumbersRB", "Pages:"},
                                                            {"GroupQuality", " Export properties  "},
                                                            {"PageBreaksCB", "Page breaks"},
                                                            {"FramesCB", " Frames "},
                                                            {"EmptyLinesCB", "Empty lines"},
                                                            {"OEMCB", "OEM codepage"},
                                                            {"OpenCB", "Open after export"},
                                                            {"OkB", "OK"},
                                                            {"CancelB", "Cancel"}};
    for (const auto& [name, caption] : captions) {
        auto* control = ObjectAs<TTextControl>(dialog->FindComponent(QString::fromLatin1(name)));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_TRUE(dialog->AllRB->IsChecked());
    // Typing page numbers selects the "Pages:" radio button.
    dialog->PageNumbersE->SetText(QStringLiteral("2-3"));
    EXPECT_TRUE(dialog->PageNumbersRB->IsChecked());

    HeadlessInteractionScope interaction;
    report->FileName = QStringLiteral("/reports/Sales.qo3");
    filter->Stream = nullptr;
    filter->Report = report.get();
    filter->PageNumbers = QStringLiteral("1,3");
    filter->OverwritePrompt = true;
    interaction->QueueFiles({QStringLiteral("/tmp/chosen.txt")});
    // The hook stands in for the user. It checks that the dialog shows the filter's settings, then
    // changes three of them and accepts.
    qorSetModalFormHook([](TCommonCustomForm& form) {
        auto& d = static_cast<TqorSimpleTextExportDialog&>(form);
        EXPECT_EQ(d.PageNumbersE->Text(), QStringLiteral("1,3"));
        EXPECT_TRUE(d.PageNumbersRB->IsChecked());
        EXPECT_TRUE(d.PageBreaksCB->IsChecked());
        EXPECT_TRUE(d.OpenCB->Visible());
        d.FramesCB->SetIsChecked(true);
        d.PageBreaksCB->SetIsChecked(false);
        d.CurPageRB->SetIsChecked(true);
        d.SetModalResult(mrOk);
    });
    EXPECT_EQ(filter->ShowModal(), mrOk);
    qorSetModalFormHook({});
    EXPECT_TRUE(filter->Frames);
    EXPECT_FALSE(filter->PageBreaks);
    EXPECT_TRUE(filter->CurPage);
    // Choosing the current page clears PageNumbers.
    EXPECT_TRUE(filter->PageNumbers.isEmpty());
    EXPECT_EQ(filter->FileName, QStringLiteral("/tmp/chosen.txt"));
    const TFileDialogRequest& asked = interaction->Requests().back().File;
    // The suggested file name is the report's base name with a .txt extension, and OverwritePrompt
    // turns into the ofOverwritePrompt option.
    EXPECT_EQ(asked.FileName, QStringLiteral("Sales.txt"));
    EXPECT_EQ(asked.Filter, QStringLiteral("Text file (*.txt)|*.txt"));
    EXPECT_TRUE(asked.Options & OpenOption(ofOverwritePrompt));

    // Cancelling the save dialog cancels the export; a stream needs no dialog.
    qorSetModalFormHook([](TCommonCustomForm& form) { form.SetModalResult(mrOk); });
    // The form is accepted, but no file is queued, so the save dialog is cancelled and ShowModal
    // returns mrCancel.
    EXPECT_EQ(filter->ShowModal(), mrCancel);
    qorSetModalFormHook({});
    filter->Stream = &out;
    // With a stream set, ShowModal returns mrOk even though no hook is set and no file is queued.
    EXPECT_EQ(filter->ShowModal(), mrOk);
}

} // namespace
