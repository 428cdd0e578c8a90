// The cross-tab dialog opened through the cross-tab's component editor, driven by its controls:
// a dataset cross-tab built by dragging fields, a script one by its level boxes, the press
// zones and their menus, OK keeping every change and Cancel giving back the template as it
// was, byte for byte.
#include "designer_fixture.h"

#include "designer/qorDesgn.h"
#include "designer/qorEditExpr.h"
#include "objects/qorCross.h"
#include "objects/qorCrossEditor.h"
#include "objects/qorCross_styles.h"
#include "platform/ClientDataSet.h"
#include "platform/Interaction.h"
#include "report/qorClass_style.h"
#include "report/qorDBSet.h"
#include "report/qorDMPClass.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace addintest;

namespace {

// Copies a string list into a QStringList so whole lists can be compared in one expectation.
QStringList Lines(TStrings* lines) {
    QStringList result;
    for (int i = 0; i < lines->Count(); ++i)
        result << lines->Strings(i);
    return result;
}

// Two tables, Sales and Staff, back a dataset cross-tab Cross1 and a script cross-tab Cross2 on
// the same band, under a designer registered as the report's designer. `form` points at the dialog
// only while one is open.
class CrossEditorTest : public CrossDesignerTest {
protected:
    void SetUp() override {
        CrossDesignerTest::SetUp();
        // The tables and adapters belong to `module`, which is released only after the base
        // teardown, so the datasets the report lists stay alive during it.
        module = std::make_unique<TComponent>(nullptr);
        sales = AddTable("Sales", {"Region", "Year", "Amount"});
        staff = AddTable("Staff", {"Name", "Dept"});
        dbCross = Construct<TqorDBCrossView>(band);
        dbCross->SetName(QStringLiteral("Cross1"));
        dbCross->SetBounds(10, 10, 300, 150);
        scriptCross = Construct<TqorCrossView>(band);
        scriptCross->SetName(QStringLiteral("Cross2"));
        scriptCross->SetBounds(10, 200, 300, 150);
        designer.reset(static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), false)));
        report->Designer = designer.get();
    }

    void TearDown() override {
        // Clearing the modal hook keeps an answer set by one test from closing dialogs in the
        // next.
        qorSetModalFormHook({});
        designer.reset();
        CrossDesignerTest::TearDown();
        module.reset();
    }

    TqorDBDataset* AddTable(const char* name, std::initializer_list<const char*> fields) {
        auto* table = Construct<TClientDataSet>(module.get());
        // Every field is a 20-character string; the field names are what the dialog's field list
        // shows.
        for (const char* field : fields)
            table->FieldDefs()->Add(QString::fromLatin1(field), ftString, 20);
        table->CreateDataSet();
        auto* adapter = Construct<TqorDBDataset>(module.get());
        adapter->SetName(QString::fromLatin1(name));
        adapter->SetDataSet(table);
        // Adding the adapter to the report's datasets is what puts its name in the dialog's
        // dataset box.
        report->DataSets()->Add(adapter);
        return adapter;
    }

    // Opens the dialog through the cross-tab's component editor; `user` works in it while it
    // shows and closes it. The result of Edit.
    bool Edit(TqorCustomCrossView* cross, const std::function<void()>& user) {
        // The editor works on the designer's selection, so the cross-tab is selected first.
        designer->SelectedObjects() = {cross};
        // `form` is set while `user` runs and is null again once Edit returns, as the first test
        // checks.
        return EditInDesigner<TqorCrossEditor>(cross, designer.get(), form, user);
    }

    // The user drags entry `text` of `from` onto `to` and lets go at `point`.
    void Drag(TListBox* from, const QString& text, TListBox* to, TPointF point = TPointF(5, 70)) {
        // This follows the user's sequence: select the entry, click it, drag over the target, then
        // drop. The drag-over must accept the drop, or the test stops.
        const int index = from->Items()->IndexOf(text);
        ASSERT_GE(index, 0) << text.toStdString();
        from->SetItemIndex(index);
        form->LBClick(from);
        TDragOperation operation = TDragOperation::None;
        form->LBDragOver(to, TDragObject(from), point, operation);
        ASSERT_NE(operation, TDragOperation::None);
        form->LBDragDrop(to, TDragObject(from), point);
    }

    // A press at `x` on `list` with entry `index` selected (-1: none).
    void Press(TListBox* list, int index, float x) {
        list->SetItemIndex(index);
        // The cell list reacts on mouse up and the other lists on mouse down. The y value stays at
        // 5, so only x chooses the zone.
        if (list == form->CellsLB)
            form->CellsLBMouseUp(list, mbLeft, {}, x, 5);
        else
            form->LBMouseDown(list, mbLeft, {}, x, 5);
    }

    // The entries of a menu.
    static QStringList MenuTexts(TPopupMenu* menu) {
        QStringList texts;
        for (int i = 0; i < menu->ItemsCount(); ++i)
            texts << menu->Items(i)->Text();
        return texts;
    }
    // Picks the style `name` from the style menu.
    void PickStyle(const QString& name) {
        // Fails the test when no entry has that name, instead of clicking a wrong one.
        const int index = MenuTexts(form->StylePopup).indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        form->StylePopup->Items(index)->Click();
    }

    // Joins the texts of all checked entries, giving an empty string when none is checked.
    static QString CheckedItem(TPopupMenu* menu) {
        QString checked;
        for (int i = 0; i < menu->ItemsCount(); ++i)
            if (menu->Items(i)->IsChecked()) checked += menu->Items(i)->Text();
        return checked;
    }

    // Prompts and messages are recorded here; inputs queued here answer the dialog's prompts.
    HeadlessInteractionScope interaction;
    std::unique_ptr<TComponent> module;
    TqorDBDataset* sales = nullptr;
    TqorDBDataset* staff = nullptr;
    TqorDBCrossView* dbCross = nullptr;
    TqorCrossView* scriptCross = nullptr;
    TObjectPtr<TqorDesignerForm> designer;
    TqorCrossEditorForm* form = nullptr; // the dialog being worked in
};

TEST_F(CrossEditorTest, DatasetCrossTabBuiltByDraggingFieldsKeepsItOnOk) {
    dbCross->SetDataSet(sales);
    const bool ok = Edit(dbCross, [&] {
        // A dataset cross-tab shows the dataset label and the swap button, and hides the
        // level-count boxes.
        EXPECT_EQ(form->Caption(), u"Cross-tab Editor");
        EXPECT_TRUE(form->DatasetL->Visible());
        EXPECT_FALSE(form->DimensionsL->Visible());
        EXPECT_TRUE(form->SwapB->Visible());
        EXPECT_EQ(form->DatasetCB->ItemIndex(), form->DatasetCB->Items()->IndexOf(QStringLiteral("Sales")));
        EXPECT_EQ(Lines(form->FieldsLB->Items()), QStringList({"Region", "Year", "Amount"}));
        EXPECT_TRUE(Lines(form->RowsLB->Items()).isEmpty());

        Drag(form->FieldsLB, "Region", form->RowsLB);
        Drag(form->FieldsLB, "Year", form->ColumnsLB);
        // Region goes to the columns as well as the rows, so the columns have two levels: Year,
        // then Region.
        Drag(form->FieldsLB, "Region", form->ColumnsLB);
        Drag(form->FieldsLB, "Amount", form->CellsLB);
        // The field list keeps what was copied from it; the cross-tab follows at once.
        EXPECT_EQ(Lines(form->FieldsLB->Items()), QStringList({"Region", "Year", "Amount"}));
        EXPECT_EQ(dbCross->ColumnLevels(), 2);
        // The corner memos show the field names: cells in memo 0, the columns joined by ", " in
        // memo 1, and the rows in memo 3.
        EXPECT_EQ(dbCross->CornerMemos(0)->Text(), u"Amount\r\n");
        EXPECT_EQ(dbCross->CornerMemos(1)->Text(), u"Year, Region\r\n");
        EXPECT_EQ(dbCross->CornerMemos(3)->Text(), u"Region\r\n");
        EXPECT_EQ(dbCross->CellHeaderMemos(1)->Text(), u"Amount\r\n");
        // Moved from the columns to the rows, then swapped.
        Drag(form->ColumnsLB, "Region", form->RowsLB);
        EXPECT_EQ(Lines(form->RowsLB->Items()), QStringList({"Region", "Region"}));
        Drag(form->RowsLB, "Region", form->FieldsLB);
        form->SwapB->Click();
        EXPECT_EQ(Lines(form->RowsLB->Items()), QStringList({"Year"}));
        EXPECT_EQ(Lines(form->ColumnsLB->Items()), QStringList({"Region"}));

        // A press at x 190 opens the functions menu with the level's function checked; the fifth
        // entry sets average, as checked after OK.
        Press(form->CellsLB, 0, 190);
        EXPECT_EQ(CheckedItem(form->FuncPopup), u"Sum");
        form->FuncMI[4]->Click();
        Press(form->ColumnsLB, 0, 190);
        EXPECT_EQ(CheckedItem(form->SortPopup), u"Ascending (A-Z)");
        form->SortMI[3]->Click();
        // Title off and joined equal cells on are both expected on the cross-tab after OK.
        form->TitleCB->SetIsChecked(false);
        form->JoinCB->SetIsChecked(true);
        // The preview shows the cross-tab on white.
        const QImage preview =
            form->PaintBox->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The bottom-right pixel is white, and more than 200 non-white pixels show that something
        // was drawn.
        EXPECT_EQ(preview.pixel(preview.width() - 1, preview.height() - 1), 0xFFFFFFFFu);
        int inked = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                inked += preview.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_GT(inked, 200);
        // OK closes the dialog; the checks below run on the cross-tab once it has gone.
        form->OkB->Click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dbCross->DataSet(), sales);
    EXPECT_EQ(Lines(dbCross->RowFields()), QStringList({"Year"}));
    EXPECT_EQ(Lines(dbCross->ColumnFields()), QStringList({"Region"}));
    EXPECT_EQ(Lines(dbCross->CellFields()), QStringList({"Amount"}));
    EXPECT_EQ(dbCross->CellFunctions(0), cfAvg);
    EXPECT_EQ(dbCross->ColumnSort(0), soGrouping);
    EXPECT_FALSE(dbCross->ShowTitle);
    EXPECT_TRUE(dbCross->JoinEqualCells);
    EXPECT_TRUE(dbCross->IsCrossValid());
    EXPECT_EQ(form, nullptr);
}

TEST_F(CrossEditorTest, DraggingWithinAndBetweenLists) {
    dbCross->SetDataSet(sales);
    Edit(dbCross, [&] {
        // The same field twice makes two row levels; dropping either on the field list
        // removes the first of the two.
        Drag(form->FieldsLB, "Year", form->RowsLB);
        Drag(form->FieldsLB, "Region", form->RowsLB);
        Drag(form->FieldsLB, "Year", form->RowsLB);
        EXPECT_EQ(dbCross->RowLevels(), 3);
        Drag(form->RowsLB, "Year", form->FieldsLB);
        EXPECT_EQ(Lines(form->RowsLB->Items()), QStringList({"Region", "Year"}));
        EXPECT_EQ(Lines(form->FieldsLB->Items()), QStringList({"Region", "Year", "Amount"}));
        Drag(form->FieldsLB, "Amount", form->RowsLB);

        const struct {
            const char* Drop;
            TPointF Point;
            QStringList Rows;
        } drops[] = {
            {"on empty space: changes places with the last", TPointF(5, 75), {"Amount", "Year", "Region"}},
            {"on itself: nothing", TPointF(5, 2), {"Amount", "Year", "Region"}},
        };
        // The list gets a fixed size so that the drop points fall where the cases describe: (5,
        // 75) on empty space and (5, 2) on the first entry.
        form->RowsLB->Widget()->resize(241, 81);
        for (const auto& drop : drops) {
            SCOPED_TRACE(drop.Drop);
            Drag(form->RowsLB, form->RowsLB->Items()->Strings(0), form->RowsLB, drop.Point);
            EXPECT_EQ(Lines(form->RowsLB->Items()), drop.Rows);
            EXPECT_EQ(Lines(dbCross->RowFields()), drop.Rows);
        }
        // A double click edits the entry in the expression editor; Cancel there keeps it.
        for (const char* answer : {"<Sales.\"Year\"> + 1", ""}) {
            qorSetModalFormHook([answer](TCommonCustomForm& shown) {
                auto& editor = static_cast<TqorExprEditorForm&>(shown);
                editor.ExprMemo->SetText(QString::fromLatin1(answer));
                editor.SetModalResult(*answer ? mrOk : mrCancel);
            });
            form->RowsLB->SetItemIndex(1);
            form->LBDblClick(form->RowsLB);
            EXPECT_EQ(Lines(dbCross->RowFields()), QStringList({"Amount", "<Sales.\"Year\"> + 1", "Region"}));
        }
        // Another dataset empties the lists and every level.
        form->DatasetCB->SetItemIndex(form->DatasetCB->Items()->IndexOf(QStringLiteral("Staff")));
        EXPECT_EQ(Lines(form->FieldsLB->Items()), QStringList({"Name", "Dept"}));
        EXPECT_TRUE(Lines(form->RowsLB->Items()).isEmpty());
        EXPECT_EQ(dbCross->DataSet(), staff);
        EXPECT_EQ(dbCross->RowLevels(), 0);
        EXPECT_EQ(dbCross->ColumnLevels(), 0);
        EXPECT_EQ(dbCross->CellLevels(), 0);
        form->OkB->Click();
    });
}

// Cancel after changes of every kind gives back the template exactly, for both classes, and
// reading the backup back reports nothing.
TEST_F(CrossEditorTest, CancelGivesBackTheCrossTabExactly) {
    // The starting template has fields on every axis, a link to Cross2, and a nested memo in a
    // cell, all of which Cancel must bring back.
    dbCross->SetDataSet(sales);
    dbCross->RowFields()->SetText(QStringLiteral("Region\r\n"));
    dbCross->ColumnFields()->SetText(QStringLiteral("Year\r\n"));
    dbCross->CellFields()->SetText(QStringLiteral("Amount\r\n"));
    dbCross->SetNextCross(scriptCross);
    auto* nested = Construct<TqorMemoView>(nullptr);
    nested->SetParent(dbCross->CellMemos(0));
    nested->SetName(QStringLiteral("Cross1Object1"));
    nested->SetTag(1);
    nested->SetText(QStringLiteral("kept"));
    // The saved report is the reference that each cancelled edit is compared against line by line.
    const QByteArray before = Save();

    const struct {
        const char* Cross;
        TqorCustomCrossView* Object;
        std::function<void()> Changes;
    } cases[] = {
        {"dataset", dbCross,
         [&] {
             Drag(form->FieldsLB, "Amount", form->CellsLB);
             Drag(form->FieldsLB, "Year", form->RowsLB);
             Drag(form->FieldsLB, "Region", form->RowsLB);
             // x 125 is the row list's total zone and x 190 its sort zone, as the press-zone test
             // shows.
             Press(form->RowsLB, 0, 125);
             Press(form->RowsLB, 1, 190);
             form->SortMI[1]->Click();
             Press(form->CellsLB, 1, 190);
             form->FuncMI[5]->Click();
             form->SwapB->Click();
             form->DatasetCB->SetItemIndex(form->DatasetCB->Items()->IndexOf(QStringLiteral("Staff")));
             form->PlainCB->SetIsChecked(true);
             PickStyle(QStringLiteral("Gray and Orange"));
         }},
        {"script", scriptCross,
         [&] {
             // New level counts are typed into the boxes; the later presses then aim at entries
             // that exist only with these counts.
             for (auto [box, text] :
                  {std::pair{form->RowsE, "3"}, {form->ColumnsE, "2"}, {form->CellsE, "4"}}) {
                 box->SetText(QString::fromLatin1(text));
             }
             Press(form->ColumnsLB, -1, 120);
             Press(form->RowsLB, 2, 190);
             form->SortMI[2]->Click();
             Press(form->CellsLB, 3, 190);
             form->FuncMI[0]->Click();
             form->BorderCB->SetIsChecked(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cross);
        const bool ok = Edit(c.Object, [&] {
            c.Changes();
            form->CancelB->Click();
        });
        EXPECT_FALSE(ok);
        // Any line that differs from the saved report is printed with the failure; no differences
        // and no recorded errors mean the backup was read back intact.
        const std::string different = DifferentLines(before, Save());
        EXPECT_TRUE(different.empty()) << different;
        EXPECT_EQ(report->Errors()->Count(), 0);
    }
    EXPECT_EQ(dbCross->DataSet(), sales);
    EXPECT_EQ(dbCross->NextCross(), scriptCross);
    // The memos were made anew; a selection that held one holds the cross-tab instead.
    designer->SelectedObjects() = {dbCross, dbCross->CellMemos(0)->Objects()[0], dbCross->CornerMemos(1)};
    // Opened here without a menu and cancelled through the modal hook, with a selection that holds
    // replaced memos.
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(dbCross, designer.get(), nullptr));
    qorSetModalFormHook([](TCommonCustomForm& shown) { shown.SetModalResult(mrCancel); });
    EXPECT_FALSE(editor->Edit());
    EXPECT_EQ(designer->SelectedObjects(), QList<TqorComponent*>{dbCross});
    // The sort orders and functions changed in both cases are back at their starting values.
    EXPECT_EQ(dbCross->RowSort(1), soAscending);
    EXPECT_EQ(dbCross->CellFunctions(1), cfSum);
    EXPECT_EQ(scriptCross->RowSort(2), soAscending);
    EXPECT_EQ(scriptCross->CellFunctions(3), cfSum);
    // The nested memo is back under its old name, in the new cell memo.
    ASSERT_EQ(dbCross->CellMemos(0)->Objects().size(), 1);
    EXPECT_EQ(dbCross->CellMemos(0)->Objects()[0]->Name(), u"Cross1Object1");
}

TEST_F(CrossEditorTest, ScriptCrossTabTakesWholeLevelsInRange) {
    Edit(scriptCross, [&] {
        // A script cross-tab shows the level-count boxes and has no dataset or swap controls.
        EXPECT_TRUE(form->DimensionsL->Visible());
        EXPECT_FALSE(form->DatasetL->Visible());
        EXPECT_FALSE(form->SwapB->Visible());
        EXPECT_EQ(form->RowsE->Text(), u"1");
        // Rows accept 0 to 32, while 33, empty and -1 are refused. Cells refuse 0 and text that is
        // not a number. Each refusal throws EConvertError and keeps the level in force.
        const struct {
            TEdit* Box;
            const char* Text;
            bool Taken;
            int Rows, Cells;
        } inputs[] = {
            {form->RowsE, "2", true, 2, 1},   {form->RowsE, "0", true, 0, 1},
            {form->RowsE, "32", true, 32, 1}, {form->RowsE, "33", false, 32, 1},
            {form->RowsE, "", false, 32, 1},  {form->RowsE, "-1", false, 32, 1},
            {form->RowsE, "2", true, 2, 1},   {form->CellsE, "0", false, 2, 1},
            {form->CellsE, "x", false, 2, 1}, {form->CellsE, "3", true, 2, 3},
        };
        for (const auto& input : inputs) {
            SCOPED_TRACE(std::string(input.Text));
            // The box reports its change as the user leaves it.
            if (input.Taken)
                input.Box->SetText(QString::fromLatin1(input.Text));
            else
                EXPECT_THROW(input.Box->SetText(QString::fromLatin1(input.Text)), EConvertError);
            EXPECT_EQ(scriptCross->RowLevels(), input.Rows);
            EXPECT_EQ(scriptCross->CellLevels(), input.Cells);
            // A refused text gives way to the level in force.
            const int shown = input.Box == form->RowsE ? input.Rows : input.Cells;
            EXPECT_EQ(input.Box->Text(), QString::number(shown));
        }
        // Levels set by number get default names such as Row1 and Cell1, and the corner memo shows
        // them.
        EXPECT_EQ(Lines(form->RowsLB->Items()), QStringList({"Row1", "Row2"}));
        EXPECT_EQ(Lines(form->CellsLB->Items()), QStringList({"Cell1", "Cell2", "Cell3"}));
        EXPECT_EQ(scriptCross->CornerMemos(3)->Text(), u"Row1\r\n");
        // The level setter names the fields: no dragging into a script cross-tab.
        TDragOperation operation = TDragOperation::Move;
        form->LBDragOver(form->ColumnsLB, TDragObject(form->RowsLB), TPointF(5, 5), operation);
        EXPECT_EQ(operation, TDragOperation::None);
        form->OkB->Click();
    });
    // The levels typed in the dialog remain after OK, and a script cross-tab still has no dataset.
    EXPECT_EQ(scriptCross->RowLevels(), 2);
    EXPECT_EQ(scriptCross->CellLevels(), 3);
    EXPECT_EQ(scriptCross->DataSet(), nullptr);
}

TEST_F(CrossEditorTest, PressZonesToggleSubtotalsAndPickOrders) {
    scriptCross->SetRowLevels(2);
    Edit(scriptCross, [&] {
        // A press with no entry selected aims at the grand total, whose flag the picture takes
        // from the Row grand total option; the subtotal presses leave it alone.
        TqorCustomMemoView* grand = scriptCross->RowTotalMemos(0);
        TqorCustomMemoView* subtotal = scriptCross->RowTotalMemos(1);
        const struct {
            const char* Press;
            int Entry;
            float X;
            bool Subtotal;
        } presses[] = {
            {"first level: its subtotal", 0, 125, false}, {"innermost level: none", 1, 125, false},
            {"left of the zone", 0, 118, false},          {"right of the zone", 0, 133, false},
            {"first level again", 0, 119, true},
        };
        for (const auto& press : presses) {
            SCOPED_TRACE(press.Press);
            Press(form->RowsLB, press.Entry, press.X);
            EXPECT_TRUE(grand->Visible());
            EXPECT_EQ(subtotal->Visible(), press.Subtotal);
            EXPECT_EQ(form->CurList(), form->RowsLB);
        }
        // The sort zone checks the level's order; the fourth entry has a text of its own.
        EXPECT_EQ(form->SortMI[3]->Text(), u"Grouping");
        // Setting No Sort directly is reflected in the menu as soon as the sort zone is pressed.
        scriptCross->SetRowSort(1, soNone);
        Press(form->RowsLB, 1, 190);
        EXPECT_EQ(CheckedItem(form->SortPopup), u"No Sort");
        form->SortMI[1]->Click();
        EXPECT_EQ(scriptCross->RowSort(1), soDescending);
        // With no entry selected, no menu entry is checked.
        Press(form->RowsLB, -1, 190);
        EXPECT_EQ(CheckedItem(form->SortPopup), u"");
        form->SortMI[0]->Click();
        EXPECT_EQ(scriptCross->RowSort(0), soAscending);
        // Functions: the zone of the cell list only.
        Press(form->CellsLB, 0, 183);
        form->FuncMI[3]->Click();
        EXPECT_EQ(scriptCross->CellFunctions(0), cfMax);

        // The entries show what the zones hold.
        scriptCross->SetRowSort(0, soGrouping);
        const struct {
            TListBox* List;
            int Entry;
            bool HasTotal, TotalVisible;
            const char* Choice;
        } marks[] = {{form->RowsLB, 0, true, true, "Grouping"},
                     {form->RowsLB, 1, false, false, "Z-A"},
                     {form->ColumnsLB, 0, false, false, "A-Z"},
                     {form->CellsLB, 0, false, false, "Max"},
                     {form->RowsLB, 2, false, false, ""}};
        // EntryMarks reports, for each entry, whether it has a total zone, whether that total
        // shows, and the chosen order or function. Row entry 2 does not exist with two levels, so
        // every mark is empty.
        for (const auto& m : marks) {
            const TqorCrossEditorForm::TEntryMarks shown = form->EntryMarks(m.List, m.Entry);
            EXPECT_EQ(shown.HasTotal, m.HasTotal) << m.Choice;
            EXPECT_EQ(shown.TotalVisible, m.TotalVisible) << m.Choice;
            EXPECT_EQ(shown.Choice, QString::fromLatin1(m.Choice));
        }
        form->OkB->Click();
    });
}

TEST_F(CrossEditorTest, StylesDressTheMemosAndTheLookSavesAsAStyle) {
    QTemporaryDir folder;
    // The styles file sits in a temporary folder, and saving is checked by whether that file
    // exists.
    const QString path = qorCrossStylesPath(folder.path());
    Edit(dbCross, [&] {
        form->LoadStyles(path);
        const QStringList entries = MenuTexts(form->StylePopup);
        // Ten styles plus the save entry; after a save the new style comes before the save entry.
        ASSERT_EQ(entries.size(), 11);
        EXPECT_EQ(entries.mid(0, 3), QStringList({"White", "Gray", "Orange"}));
        EXPECT_EQ(entries.last(), u"Save current style...");
        PickStyle(QStringLiteral("Gray"));
        EXPECT_EQ(dbCross->CellMemos(0)->Color(), qorColorFromOlderForm(15790320));
        EXPECT_EQ(dbCross->ColumnMemos(0)->Color(), qorColorFromOlderForm(14211288));
        // This colour differs from the picked style's, so the saved style can be told apart when
        // read back.
        dbCross->CellMemos(0)->SetColor(0xFF123456);

        // Cancel at the prompt, or no name, saves nothing; a name saves the look in the file.
        for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
            interaction->QueueInput(answer);
            form->SaveStyleMI->Click();
            EXPECT_FALSE(QFile::exists(path));
        }
        interaction->QueueInput(QStringLiteral("Mine"));
        form->SaveStyleMI->Click();
        EXPECT_EQ(interaction->Requests().back().Prompt, u"Enter the style name:");
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(MenuTexts(form->StylePopup).mid(10), QStringList({"Mine", "Save current style..."}));
        form->OkB->Click();
    });
    // The next dialog reads the file.
    Edit(dbCross, [&] {
        form->LoadStyles(path);
        // The sheet read from the file holds the ten styles plus Mine, whose cell colour is the
        // one set before saving.
        ASSERT_EQ(form->StyleSheet()->Count(), 11);
        EXPECT_EQ(form->StyleSheet()->Items(10)->Find(QStringLiteral("cell"))->Color(), 0xFF123456u);
        form->CancelB->Click();
    });
}

TEST_F(CrossEditorTest, ComponentEditorAndDotMatrix) {
    auto* dmpPage = Construct<TqorDMPPage>(report.get());
    auto* dmpBand = Construct<TqorMasterData>(dmpPage);
    auto* dmpCross = Construct<TqorCrossView>(dmpBand);
    dmpCross->SetName(QStringLiteral("Cross3"));
    TObjectPtr<TPopupMenu> menu(Construct<TPopupMenu>(nullptr));
    // The same editor class serves the cross-tab on a normal page and the one on a dot-matrix
    // page.
    for (TqorCustomCrossView* cross : std::initializer_list<TqorCustomCrossView*>{dbCross, dmpCross}) {
        std::unique_ptr<TqorComponentEditor> editor(
            qorComponentEditors()->GetComponentEditor(cross, designer.get(), menu.get()));
        ASSERT_NE(dynamic_cast<TqorCrossEditor*>(editor.get()), nullptr);
    }
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(dbCross, designer.get(), menu.get()));
    // With a menu given, the editor adds four entries, the first tagged 50.
    editor->GetMenuItems();
    ASSERT_EQ(menu->ItemsCount(), 4);
    EXPECT_EQ(menu->Items(0)->Tag(), 50);

    // Starting true means only a hidden style button makes the check pass.
    bool styles = true;
    Edit(dmpCross, [&] {
        styles = form->StyleB->Visible();
        form->OkB->Click();
    });
    EXPECT_FALSE(styles);
}

} // namespace
