// The cross-tab object: a new object's state, the level setters and their memo lists, the
// field lists of the script-filled class, the per-level arrays, references, naming memos for
// a run, the registration, and filling through the object.
#include "addin_support.h"

#include "foundation/qorRes.h"
#include "objects/qorCross.h"
#include "report/ConverterQO3toQOFMX.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "report/qorDMPClass.h"
#include "report/qorDsgnIntf.h"
#include "script/vuk_iinterpreter.h"

#include <vector>

using namespace addintest;

namespace {

using Kind = TqorCrossMemoKind;

// Each test gets a fresh page named "Page1" that holds a master-data band named "MasterData1", and
// every cross in these tests is built on that band.
class CrossObjectTest : public AddInTest {
protected:
    void SetUp() override {
        // The base setup runs first because the page is constructed on report.
        AddInTest::SetUp();
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
    }
    // The default name "Cross1" is the prefix that the naming tests expect, as in "Cross1Cell0".
    // The level table passes QString() instead, so the crosses it builds have no name.
    TqorCrossView* NewCross(const QString& name = QStringLiteral("Cross1")) {
        auto* cross = Construct<TqorCrossView>(band);
        cross->SetName(name);
        return cross;
    }
    TqorReportPage* page = nullptr;
    TqorMasterData* band = nullptr;
};

// The lengths of the seven lists: cell, cell header, column, column total, corner, row, row total.
std::vector<int> Counts(const TqorCustomCrossView& cross) {
    // Walks the kinds 0 to 6 by casting each int to the enum. The order of the counts therefore
    // follows the enum's order, which the comment above gives as cell through row total.
    std::vector<int> counts;
    for (int kind = 0; kind < 7; ++kind)
        counts.push_back(static_cast<int>(cross.MemoList(static_cast<Kind>(kind)).size()));
    return counts;
}

// Copies the TStrings into a QStringList so the tests can compare whole lists with one EXPECT_EQ.
QStringList Lines(TStrings* list) {
    QStringList lines;
    for (int i = 0; i < list->Count(); ++i)
        lines.append(list->Strings(i));
    return lines;
}

TEST_F(CrossObjectTest, NewObjectStartsWithItsDocumentedState) {
    TqorCrossView* cross = NewCross();
    EXPECT_EQ(cross->CellLevels(), 1);
    EXPECT_EQ(cross->ColumnLevels(), 1);
    EXPECT_EQ(cross->RowLevels(), 1);
    EXPECT_EQ(cross->GapX, 3);
    EXPECT_EQ(cross->GapY, 3);
    EXPECT_EQ(cross->MaxWidth, 200);
    EXPECT_EQ(cross->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(cross->Frame()->Typ(), (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(cross->qoComponentStyle(), (TqorComponentStyle{csContainer, csDefaultDiff}));
    EXPECT_FALSE(cross->DotMatrix());
    // All 32 per-level slots are checked, which is the same range the array test later treats as
    // valid.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(cross->CellFunctions(i), cfSum);
        EXPECT_EQ(cross->ColumnSort(i), soAscending);
        EXPECT_EQ(cross->RowSort(i), soAscending);
    }
    // With one level of each kind, a new cross has 4 cell memos, 2 cell-header memos and 4 corner
    // memos, and one memo in each of the other lists.
    EXPECT_EQ(Counts(*cross), (std::vector<int>{4, 2, 1, 1, 4, 1, 1}));

    // The look of each list's first memo.
    struct TLook {
        Kind List;
        TqorHAlign HAlign;
        bool AllowExpressions;
        QString Text;
        bool Bold;
        TqorRestrictions Restrictions;
    };
    // Only the first column memo and the first row memo also forbid editing. Only the two total
    // lists start with bold "Grand Total" text and with expressions allowed.
    const std::vector<TLook> looks = {
        {Kind::Cell, haRight, false, "", false, {rfDontDelete}},
        {Kind::CellHeader, haLeft, false, "", false, {rfDontDelete}},
        {Kind::Column, haCenter, false, "", false, {rfDontDelete, rfDontEdit}},
        {Kind::ColumnTotal, haCenter, true, "Grand Total\r\n", true, {rfDontDelete}},
        {Kind::Corner, haCenter, false, "", false, {rfDontDelete}},
        {Kind::Row, haCenter, false, "", false, {rfDontDelete, rfDontEdit}},
        {Kind::RowTotal, haCenter, true, "Grand Total\r\n", true, {rfDontDelete}},
    };
    for (const TLook& look : looks) {
        SCOPED_TRACE(static_cast<int>(look.List));
        // Only the first memo of each list is checked here.
        TqorCustomMemoView* memo = cross->MemoList(look.List).front();
        EXPECT_TRUE(memo->InheritsFrom<TqorMemoView>());
        // Template memos are expected to have no owner, even though the cross holds them.
        EXPECT_EQ(memo->Owner(), nullptr);
        EXPECT_EQ(memo->HAlign(), look.HAlign);
        EXPECT_EQ(memo->VAlign(), vaCenter);
        EXPECT_EQ(memo->AllowExpressions(), look.AllowExpressions);
        EXPECT_EQ(memo->Text(), look.Text);
        EXPECT_EQ(memo->Font()->Style().Contains(fsBold), look.Bold);
        EXPECT_EQ(memo->Restrictions(), look.Restrictions);
        EXPECT_EQ(memo->Frame()->Typ(), (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    }
}

TEST_F(CrossObjectTest, OnADotMatrixPageTheGapsAreZeroAndMemosDotMatrix) {
    auto* dmp = Construct<TqorDMPPage>(report.get());
    auto* dmpBand = Construct<TqorMasterData>(dmp);
    // The dataset class is used here, so the dot-matrix defaults are checked on that class rather
    // than on TqorCrossView.
    auto* cross = Construct<TqorDBCrossView>(dmpBand);
    EXPECT_TRUE(cross->DotMatrix());
    EXPECT_EQ(cross->GapX, 0);
    EXPECT_EQ(cross->GapY, 0);
    EXPECT_TRUE(cross->CellMemos(0)->InheritsFrom<TqorDMPMemoView>());
    // A memo made later through CreateMemo also takes the dot-matrix class, not just the memos
    // that were built with the cross.
    EXPECT_TRUE(cross->CreateMemo(nullptr)->InheritsFrom<TqorDMPMemoView>());
}

TEST_F(CrossObjectTest, LevelSettersOnlyEverGrowTheMemoLists) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<char, int>> Steps; // 'r', 'c', 'n' (cells) and the value set
        std::vector<int> Counts;
    };
    // The expected counts come from the table itself. "rows up and down" ends with 3 row memos and
    // 8 cell memos, the same as setting 3 alone, because the later 1 does not shrink anything. The
    // corner count is the row levels plus three in every row, so 1 gives 4, 2 gives 5, 3 gives 6
    // and 32 gives 35. A value of 40 is held at 32.
    const std::vector<TCase> cases = {
        {"rows up and down", {{'r', 3}, {'r', 1}}, {8, 4, 1, 1, 6, 3, 3}},
        {"no columns", {{'c', 0}}, {4, 2, 1, 1, 4, 1, 1}},
        {"rows then cells", {{'r', 2}, {'n', 2}}, {12, 6, 1, 1, 5, 2, 2}},
        {"cells then rows", {{'n', 2}, {'r', 2}}, {12, 6, 1, 1, 5, 2, 2}},
        {"columns 3 then 1", {{'c', 3}, {'c', 1}}, {8, 4, 3, 3, 4, 1, 1}},
        {"above 32 is 32", {{'r', 40}}, {66, 33, 1, 1, 35, 32, 32}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TqorCrossView* cross = NewCross(QString());
        // The steps run in order, and the character picks the setter. "rows then cells" and "cells
        // then rows" reach the same counts.
        for (auto [which, value] : c.Steps) {
            if (which == 'r') cross->SetRowLevels(value);
            if (which == 'c') cross->SetColumnLevels(value);
            if (which == 'n') cross->SetCellLevels(value);
        }
        EXPECT_EQ(Counts(*cross), c.Counts);
        EXPECT_LE(cross->RowLevels(), 32);
        // Each case is freed so that the next one starts from a new cross with default levels.
        FreeObject(cross);
    }
    // Totals appended later say "Total"; the grand total stays first.
    TqorCrossView* cross = NewCross();
    // Three column levels give the column list the indices 0 to 2. That is why ColumnMemos(3) is
    // expected to throw.
    cross->SetColumnLevels(3);
    EXPECT_EQ(cross->ColumnTotalMemos(0)->Text(), "Grand Total\r\n");
    EXPECT_EQ(cross->ColumnTotalMemos(2)->Text(), "Total\r\n");
    EXPECT_THROW(cross->ColumnMemos(3), EListError);
}

TEST_F(CrossObjectTest, ScriptFilledFieldListsFollowTheLevels) {
    TqorCrossView* cross = NewCross();
    EXPECT_EQ(Lines(cross->CellFields()), QStringList{"Cell"});
    EXPECT_EQ(Lines(cross->ColumnFields()), QStringList{"Column"});
    EXPECT_EQ(Lines(cross->RowFields()), QStringList{"Row"});
    cross->SetRowLevels(3);
    EXPECT_EQ(Lines(cross->RowFields()), (QStringList{"Row1", "Row2", "Row3"}));
    // Row levels of 0 empty the row fields but leave the cross valid. Cell levels of 0 make it
    // invalid, and after that AddValue throws.
    cross->SetRowLevels(0);
    EXPECT_TRUE(Lines(cross->RowFields()).isEmpty());
    EXPECT_TRUE(cross->IsCrossValid());
    cross->SetCellLevels(0);
    EXPECT_FALSE(cross->IsCrossValid());
    EXPECT_THROW(cross->AddValue({}, {}, {}), Exception);

    // The dataset class starts with empty lists and needs a dataset and matching lines.
    auto* db = Construct<TqorDBCrossView>(band);
    EXPECT_EQ(db->RowFields()->Count(), 0);
    EXPECT_FALSE(db->IsCrossValid());
}

TEST_F(CrossObjectTest, PerLevelArraysHoldThirtyTwoEntries) {
    TqorCrossView* cross = NewCross();
    // Indices 0 to 31 are valid in each per-level array. Index 32 and index -1 raise EListError,
    // for both reads and writes.
    cross->SetCellFunctions(31, cfAvg);
    cross->SetRowSort(5, soGrouping);
    cross->SetColumnSort(0, soNone);
    EXPECT_EQ(cross->CellFunctions(31), cfAvg);
    EXPECT_EQ(cross->RowSort(5), soGrouping);
    EXPECT_EQ(cross->ColumnSort(0), soNone);
    EXPECT_THROW(cross->CellFunctions(32), EListError);
    EXPECT_THROW(cross->SetRowSort(-1, soNone), EListError);
}

TEST_F(CrossObjectTest, RemovingTheNextCrossClearsTheReference) {
    TqorCrossView* first = NewCross();
    TqorCrossView* second = NewCross(QStringLiteral("Cross2"));
    first->SetNextCross(second);
    // Freeing the second cross has to reset the first cross's NextCross to null, so that no freed
    // object is left behind in it.
    FreeObject(second);
    EXPECT_EQ(first->NextCross(), nullptr);
}

TEST_F(CrossObjectTest, InitMemosNamesEveryMemoAndNestedObject) {
    TqorCrossView* cross = NewCross();
    // This memo is nested inside the first cell memo with tag 1. InitMemos is expected to name it
    // "Cross1Object1" and to report it as the cross's only nested object.
    auto* picture = Construct<TqorMemoView>(cross->CellMemos(0));
    picture->SetTag(1);
    // InitMemos copies GapX to the memos, so corner 2 reads 5 afterwards. Hiding the column total
    // and corner 3 first shows which visibility survives the call.
    cross->GapX = 5;
    cross->ColumnTotalMemos(0)->SetVisible(false);
    cross->CornerMemos(3)->SetVisible(false);

    // The call with false names the memos, but the script does not find them by those names
    // afterwards. The call with true makes them findable through report->Script().
    cross->InitMemos(false);
    QStringList names;
    for (TqorCustomMemoView* memo : cross->MemoList(Kind::Cell))
        names.append(memo->Name());
    EXPECT_EQ(names, (QStringList{"Cross1Cell0", "Cross1Cell1", "Cross1Cell2", "Cross1Cell3"}));
    EXPECT_EQ(cross->CellHeaderMemos(1)->Name(), "Cross1CellHeader1");
    EXPECT_EQ(cross->ColumnTotalMemos(0)->Name(), "Cross1ColumnTotal0");
    EXPECT_EQ(cross->RowTotalMemos(0)->Name(), "Cross1RowTotal0");
    EXPECT_EQ(cross->CornerMemos(3)->Name(), "Cross1Corner3");
    EXPECT_EQ(picture->Name(), "Cross1Object1");
    EXPECT_EQ(cross->CornerMemos(2)->GapX(), 5);
    // Totals lose their expressions and keep their visibility; corners from 3 on are shown.
    EXPECT_FALSE(cross->ColumnTotalMemos(0)->AllowExpressions());
    EXPECT_FALSE(cross->ColumnTotalMemos(0)->Visible());
    EXPECT_TRUE(cross->CornerMemos(3)->Visible());
    EXPECT_EQ(cross->GetNestedObjects(), QList<TqorComponent*>{picture});
    EXPECT_EQ(report->Script()->Find(QStringLiteral("Cross1Cell0")), nullptr);

    // For a run the script knows them by name.
    cross->InitMemos(true);
    EXPECT_NE(report->Script()->Find(QStringLiteral("Cross1Cell0")), nullptr);
    EXPECT_NE(report->Script()->Find(QStringLiteral("Cross1Object1")), nullptr);
}

TEST_F(CrossObjectTest, ScriptsInEveryLanguageReachTheTemplateMemos) {
    struct TCase {
        const char* Language;
        const char* Text;
    };
    const TCase cases[] = {
        {"ZidadoZurivo",
         "begin Cross1Cell1.Visible := False; Report.Variables['Name'] := Cross1Corner3.Name; end."},
        {"Z++Ozerer", "{ Cross1Cell1.Visible = False; Report.Variables[\"Name\"] = Cross1Corner3.Name; }"},
        {"DirazOzirez", "Cross1Cell1.Visible = False : Report.Variables[\"Name\"] = Cross1Corner3.Name"},
        {"JScript", "Cross1Cell1.Visible = false; Report.Variables[\"Name\"] = Cross1Corner3.Name;"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        // SetUp is called again in each pass, so each language starts with a new report, page and
        // band. The cross is also named Cross1 again each time.
        SetUp();
        TqorCrossView* cross = NewCross();
        // Each script hides Cross1Cell1 and stores Cross1Corner3's name in the report variable
        // "Name". Both effects are checked after PrepareReport(true).
        report->SetScriptLanguage(QString::fromLatin1(c.Language));
        report->ScriptText()->SetText(QString::fromLatin1(c.Text));
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        EXPECT_FALSE(cross->CellMemos(1)->Visible());
        EXPECT_EQ(report->Variables()->GetVariable("Name").AsString(), "Cross1Corner3");
    }
}

TEST_F(CrossObjectTest, BothClassesAreRegisteredWithTheirTexts) {
    TqorObjectCollection* objects = qorObjects();
    struct TEntry {
        const TClass* Class;
        int ImageIndex;
        const char* Description;
    };
    for (const TEntry& entry : {TEntry{TqorCrossView::StaticClass(), 127, "Cross-tab object"},
                                TEntry{TqorDBCrossView::StaticClass(), 122, "DB Cross-tab object"}}) {
        SCOPED_TRACE(entry.Description);
        int found = -1;
        // A linear scan of the registered objects, where a later match overwrites an earlier one.
        for (int i = 0; i < objects->Count(); ++i)
            if (objects->Items(i)->ClassRef == entry.Class) found = i;
        ASSERT_GE(found, 0);
        EXPECT_EQ(objects->Items(found)->ButtonImageIndex, entry.ImageIndex);
        EXPECT_EQ(objects->Items(found)->Category, (TqorObjectCategories{ctReport, ctDMP}));
        // An instance is created with a null owner, and TObjectPtr holds it, only to read its
        // description.
        TObjectPtr<TqorComponent> object(static_cast<TqorComponent*>(entry.Class->Create(nullptr)));
        EXPECT_EQ(object->GetDescription(), entry.Description);
    }
    // The resource holds one "language=signature" line for each of the four script languages,
    // separated by CRLF. Each of the other three event resources must also split into four lines.
    const QStringList width = qorResources()->Get(QStringLiteral("TqorCalcWidthEvent")).split("\r\n");
    EXPECT_EQ(width,
              (QStringList{"ZidadoZurivo=(ColumnIndex: Integer; ColumnValues: Variant; var Width: Extended);",
                           "Z++Ozerer=(int ColumnIndex, variant ColumnValues, float &Width)",
                           "DirazOzirez=(ColumnIndex, ColumnValues, byref Width)",
                           "JScript=(ColumnIndex, ColumnValues, &Width)"}));
    for (const char* key : {"TqorPrintCellEvent", "TqorPrintHeaderEvent", "TqorCalcHeightEvent"})
        EXPECT_EQ(qorResources()->Get(QString::fromLatin1(key)).split("\r\n").size(), 4) << key;
}

TEST_F(CrossObjectTest, TheOlderTemplateConverterReachesTheMemosAndWhatTheyHold) {
    TqorCrossView* cross = NewCross();
    // Two row levels give the converter lists of 6, 3, 1, 1, 5, 2 and 2 memos. These are the same
    // counts the level setters produce for two rows, in the same kind order.
    cross->SetRowLevels(2);
    auto* nested = Construct<TqorMemoView>(cross->RowTotalMemos(1));
    TqorCrossTabParts parts;
    ASSERT_TRUE(qorConverterAddIns().CrossTab(cross, parts));
    EXPECT_EQ(parts.NestedObjects, QList<TqorComponent*>{nested});
    // Cell, cell header, column, column total, corner, row, row total.
    std::vector<int> counts;
    for (const QList<TqorComponent*>& list : parts.MemoLists)
        counts.push_back(static_cast<int>(list.size()));
    EXPECT_EQ(counts, (std::vector<int>{6, 3, 1, 1, 5, 2, 2}));
    // List 6 is the row-total list, and its second entry must be the very memo that holds the
    // nested object.
    EXPECT_EQ(parts.MemoLists[6][1], cross->RowTotalMemos(1));
    // A band is not a cross-tab, so the converter returns false for it.
    EXPECT_FALSE(qorConverterAddIns().CrossTab(band, parts));
}

TEST_F(CrossObjectTest, FillsThroughTheObjectAndAnswersWithoutAMatrix) {
    TqorCrossView* cross = NewCross();
    // Nothing begun: queries answer empty and AddValue does nothing.
    EXPECT_EQ(cross->ColCount(), 0);
    EXPECT_FALSE(cross->IsTotalRow(0));
    EXPECT_TRUE(cross->GetValue(0, 0, 0).IsNull());
    cross->AddValue(TqorVariantArray{"a"}, TqorVariantArray{"x"}, TqorVariantArray{1});
    cross->EndMatrix();

    // With cfMax the two values for a,x (1 and 4) give 4. The grand total at row 2, column 2 is
    // the largest of all four values, so it is 4 too. Row b's total column holds its only value,
    // 2.
    cross->SetCellFunctions(0, cfMax);
    cross->BeginMatrix();
    for (auto [row, column, value] : {std::tuple{"a", "x", 1}, {"a", "x", 4}, {"b", "x", 2}, {"a", "y", 3}})
        cross->AddValue(TqorVariantArray{row}, TqorVariantArray{column}, TqorVariantArray{value});
    cross->EndMatrix();
    // Rows a, b, grand total; columns x, y, grand total.
    ASSERT_EQ(cross->RowCount(), 3);
    ASSERT_EQ(cross->ColCount(), 3);
    EXPECT_EQ(cross->GetValue(0, 0, 0), Variant(4));
    EXPECT_EQ(cross->GetValue(2, 2, 0), Variant(4));
    EXPECT_EQ(cross->GetValue(1, 2, 0), Variant(2));
    EXPECT_TRUE(cross->IsGrandTotalRow(2));
    EXPECT_TRUE(cross->IsTotalColumn(2));
    EXPECT_FALSE(cross->IsTotalColumn(1));
    // Row index 1 holds the key "b", because rows a and b come before the grand total.
    EXPECT_EQ(VarArrayGet(cross->GetRowIndexes(1), {0}), Variant("b"));
    EXPECT_GT(cross->ColumnHeaderHeight(), 0);
    EXPECT_GT(cross->RowHeaderWidth(), 0);

    // Without row levels the row header takes no width.
    cross->SetRowLevels(0);
    cross->BeginMatrix();
    cross->AddValue({}, TqorVariantArray{"x"}, TqorVariantArray{1});
    cross->EndMatrix();
    EXPECT_TRUE(cross->NoRows());
    EXPECT_EQ(cross->RowHeaderWidth(), 0);
}

} // namespace
