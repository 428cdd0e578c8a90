// The cross-tab in templates: the "Memos" document it writes, round trips of cross-tabs with
// several levels, and how stored documents with missing, short or bad parts read back.
#include "addin_support.h"

#include "objects/qorCross.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"

#include <QRegularExpression>

using namespace addintest;

namespace {

using Kind = TqorCrossMemoKind;

// Each test works on a page with a master data band holding a dataset cross-tab named Cross1. Save
// and Reload write and read the template, after which objects must be found again by name.
class CrossStorageTest : public AddInTest {
protected:
    void SetUp() override {
        AddInTest::SetUp();
        Build();
    }
    // Called again after NewReport in the case loop, so every case gets the same fresh objects.
    void Build() {
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        cross = Construct<TqorDBCrossView>(band);
        cross->SetName(QStringLiteral("Cross1"));
    }
    // The loaded report's cross-tab.
    TqorDBCrossView* Loaded() {
        // After Reload, the old pointers no longer reach the loaded objects, so the cross-tab is
        // looked up by its name.
        return ObjectAs<TqorDBCrossView>(report->FindObject(QStringLiteral("Cross1")));
    }

    // The "Memos" document that the cross-tab writes.
    QByteArray MemosDocument() {
        // Only the cross-tab's own DefineProperties writes to this stream.
        TMemoryStream stream;
        TWriter writer(stream);
        static_cast<TPersistent*>(cross)->DefineProperties(&writer);
        const QByteArray bytes = stream.Bytes();
        const qsizetype from = bytes.indexOf("<?xml"), to = bytes.indexOf("</cross>");
        // The bytes around the XML are cut off by keeping "<?xml" through the end of "</cross>" (8
        // bytes); if either mark is missing, the result is an empty array.
        return from < 0 || to < 0 ? QByteArray() : bytes.mid(from, to + 8 - from);
    }

    // The saved template with Cross1's "Memos" replaced by `document`, loaded back.
    void ReloadWithMemos(const QByteArray& document) {
        // The binary "Memos" property is written alone into a fresh stream and hex-encoded, then
        // put into the saved template in place of the cross-tab element's PropData digits.
        TMemoryStream stream;
        TWriter writer(stream);
        writer.DefineBinaryProperty(
            QStringLiteral("Memos"), nullptr, [&](TStream& out) { out.WriteBuffer(document); }, true);
        const QString hex = qorBytesToHex(stream.Bytes());
        QString text = QString::fromUtf8(Save());
        static const QRegularExpression propData(
            QStringLiteral("(<TqorDBCrossView [^>]*PropData=\")[0-9A-F]*\""));
        // The template must hold such an attribute; otherwise the replace would change nothing,
        // and the case would test the untouched template.
        ASSERT_TRUE(text.contains(propData));
        // Capture 1 keeps the element's start up to PropData=", so only the hex digits change.
        text.replace(propData, QStringLiteral("\\1") + hex + QStringLiteral("\""));
        Reload(text.toUtf8());
    }

    TqorMasterData* band = nullptr;
    TqorDBCrossView* cross = nullptr;
};

QByteArray Header() {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>");
}

TEST_F(CrossStorageTest, NewCrossTabWritesTenSectionsWithOrdinalItems) {
    const QByteArray document = MemosDocument();
    ASSERT_FALSE(document.isEmpty());
    // Section names in order, with the number of memo elements in each.
    static const QRegularExpression sections(QStringLiteral("<([a-z]+)>"));
    QStringList names;
    for (const QRegularExpressionMatch& m : sections.globalMatch(QString::fromUtf8(document)))
        names.append(m.captured(1));
    EXPECT_EQ(names, (QStringList{"cross", "cellmemos", "cellheadermemos", "columnmemos", "columntotalmemos",
                                  "cornermemos", "rowmemos", "rowtotalmemos", "cellfunctions", "columnsort",
                                  "rowsort"}));
    // 14 memo elements, in section order: 4 cell, 2 cell header, 1 column, 1 column total, 4
    // corner, 1 row and 1 row total.
    EXPECT_EQ(document.count("<TqorMemoView"), 4 + 2 + 1 + 1 + 4 + 1 + 1);
    // Functions and sorts are written as ordinal numbers: 1 for the constructor's cell function
    // cfSum, and 0 for each sort.
    EXPECT_TRUE(document.endsWith("<cellfunctions><item 1/></cellfunctions><columnsort><item 0/></columnsort>"
                                  "<rowsort><item 0/></rowsort></cross>"))
        << document.right(200).toStdString();
}

TEST_F(CrossStorageTest, SeveralLevelsRoundTripAndSettle) {
    cross->SetRowLevels(2);
    cross->SetColumnLevels(3);
    cross->SetCellLevels(2);
    cross->SetCellFunctions(0, cfAvg);
    cross->SetCellFunctions(1, cfCount);
    cross->SetRowSort(1, soDescending);
    cross->SetColumnSort(0, soNone);
    cross->SetColumnSort(2, soGrouping);
    cross->RowFields()->SetText(QStringLiteral("Region\r\nCity\r\n"));
    cross->ColumnFields()->SetText(QStringLiteral("Year\r\nQuarter\r\nMonth\r\n"));
    cross->CellFields()->SetText(QStringLiteral("Amount\r\n[Price * 2]\r\n"));
    cross->AutoSize = false;
    cross->MaxWidth = 150;
    cross->AddWidth = 2.5;
    cross->ShowTitle = false;
    cross->OnCalcWidth = QStringLiteral("Cross1CalcWidth");
    // Memo changes away from their creation look, including back to a stored default.
    cross->CellMemos(0)->SetVAlign(vaTop);
    cross->CellMemos(5)->SetColor(0xFF00FF00);
    cross->ColumnTotalMemos(2)->SetText(QStringLiteral("Sum of [VALUE]"));
    cross->CornerMemos(4)->SetText(QStringLiteral("City"));
    auto* nested = Construct<TqorMemoView>(cross->CellMemos(1));
    nested->SetName(QStringLiteral("Inner"));
    nested->SetText(QStringLiteral("inside"));
    // Cross2 is a plain cross-tab in the same band; the link must come back as a reference to the
    // loaded Cross2.
    auto* other = Construct<TqorCrossView>(band);
    other->SetName(QStringLiteral("Cross2"));
    cross->SetNextCross(other);

    const QByteArray saved = Save();
    Reload(saved);
    TqorDBCrossView* loaded = Loaded();
    ASSERT_NE(loaded, nullptr);
    // The round trip must report no errors.
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    EXPECT_EQ(loaded->RowLevels(), 2);
    EXPECT_EQ(loaded->ColumnLevels(), 3);
    EXPECT_EQ(loaded->CellLevels(), 2);
    EXPECT_EQ(loaded->CellFunctions(0), cfAvg);
    EXPECT_EQ(loaded->CellFunctions(1), cfCount);
    EXPECT_EQ(loaded->RowSort(1), soDescending);
    EXPECT_EQ(loaded->ColumnSort(0), soNone);
    EXPECT_EQ(loaded->ColumnSort(2), soGrouping);
    EXPECT_EQ(loaded->ColumnFields()->Text(), "Year\r\nQuarter\r\nMonth\r\n");
    EXPECT_EQ(loaded->CellFields()->Strings(1), "[Price * 2]");
    EXPECT_FALSE(loaded->AutoSize);
    EXPECT_EQ(loaded->MaxWidth, 150);
    EXPECT_EQ(loaded->AddWidth, 2.5L);
    EXPECT_FALSE(loaded->ShowTitle);
    EXPECT_EQ(loaded->OnCalcWidth, "Cross1CalcWidth");
    EXPECT_EQ(loaded->NextCross(), report->FindObject(QStringLiteral("Cross2")));
    EXPECT_EQ(loaded->CellMemos(0)->VAlign(), vaTop);
    // Cell memo 1 was never changed and reads back with its creation look.
    EXPECT_EQ(loaded->CellMemos(1)->VAlign(), vaCenter);
    EXPECT_EQ(loaded->CellMemos(1)->HAlign(), haRight);
    EXPECT_EQ(loaded->CellMemos(5)->Color(), 0xFF00FF00u);
    // Memo texts read back with a trailing "\r\n".
    EXPECT_EQ(loaded->ColumnTotalMemos(2)->Text(), "Sum of [VALUE]\r\n");
    // The column total memo keeps its bold font after its text changed.
    EXPECT_TRUE(loaded->ColumnTotalMemos(2)->Font()->Style().Contains(fsBold));
    EXPECT_EQ(loaded->CornerMemos(4)->Text(), "City\r\n");
    EXPECT_EQ(loaded->CornerMemos(0)->Frame()->Typ(), (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    // The memo placed inside cell memo 1 comes back as one nested object.
    ASSERT_EQ(loaded->GetNestedObjects().size(), 1);
    EXPECT_EQ(ObjectAs<TqorMemoView>(loaded->GetNestedObjects()[0])->Text(), "inside\r\n");

    // Saving what was loaded settles, and copying a cross-tab onto itself does not double the
    // objects in its memos.
    const QByteArray again = Save();
    // Saving, reloading and saving again must give the same lines.
    Reload(again);
    EXPECT_EQ(DifferentLines(again, Save()), "");
    loaded = Loaded();
    // Assigning the cross-tab to itself must leave exactly one nested object.
    loaded->Assign(loaded);
    EXPECT_EQ(loaded->GetNestedObjects().size(), 1);
}

// A plain cross-tab with three row levels and no cell levels. On load, its row fields are rebuilt
// as Row1 to Row3, it has no cell fields, and it has three row memos.
TEST_F(CrossStorageTest, ScriptFilledCrossTabRebuildsItsFieldsOnLoad) {
    auto* scripted = Construct<TqorCrossView>(band);
    scripted->SetName(QStringLiteral("Cross2"));
    scripted->SetRowLevels(3);
    scripted->SetCellLevels(0);
    Reload(Save());
    auto* loaded = ObjectAs<TqorCrossView>(report->FindObject(QStringLiteral("Cross2")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->RowFields()->Text(), "Row1\r\nRow2\r\nRow3\r\n");
    EXPECT_EQ(loaded->CellFields()->Count(), 0);
    EXPECT_EQ(loaded->MemoList(Kind::Row).size(), 3u);
}

TEST_F(CrossStorageTest, StoredDocumentsWithMissingOrBadPartsReadSoundly) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        TqorCrossFunction Function0;
        TqorCrossSortOrder RowSort0;
        TqorVAlign Cell0VAlign;
        TqorHAlign Cell1HAlign;
        bool ReportsError;
    };
    // This list is shorter than the four cell memos. The first entry reads vaBottom, and the
    // second has no attribute and reads haLeft. Cell memo 3, which no entry reaches, keeps
    // haRight.
    const QByteArray twoCells = "<cellmemos><TqorMemoView VAlign=\"vaBottom\"/><TqorMemoView/></cellmemos>";
    // Worked: 260 is 256 + 4, so its low byte 4 reads as cfAvg. 9 and 7 lie outside their
    // enumerations and read as cfNone and soAscending, with an error. A non-number stops reading
    // and keeps cfSum, whereas an empty document reads cfNone.
    const std::vector<TCase> cases = {
        // A missing section reads as zeros: cfNone, not the constructor's cfSum.
        {"empty document", "", cfNone, soAscending, vaCenter, haRight, false},
        // Entries read into the memos they reach; the memos after them keep their creation look.
        {"short cell list", twoCells, cfNone, soAscending, vaBottom, haLeft, false},
        {"functions and sorts", "<cellfunctions><item 3/></cellfunctions><rowsort><item 1/></rowsort>", cfMax,
         soDescending, vaCenter, haRight, false},
        // The low byte counts; outside the enumeration it reads as the first value, reported.
        {"function 260 is 4", "<cellfunctions><item 260/></cellfunctions>", cfAvg, soAscending, vaCenter,
         haRight, false},
        {"function out of range", "<cellfunctions><item 9/></cellfunctions>", cfNone, soAscending, vaCenter,
         haRight, true},
        {"sort out of range", "<rowsort><item 7/></rowsort>", cfNone, soAscending, vaCenter, haRight, true},
        {"alignment out of range", "<cellmemos><TqorMemoView/><TqorMemoView HAlign=\"9\"/></cellmemos>",
         cfNone, soAscending, vaTop, haLeft, true},
        // Reading stops there: the function keeps what it had, nothing after it is read.
        {"function not a number", "<cellfunctions><item x/></cellfunctions><rowsort><item 1/></rowsort>",
         cfSum, soAscending, vaCenter, haRight, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh report and fresh objects, so nothing read in one case reaches the
        // next.
        NewReport();
        Build();
        // The body goes between the XML header and the cross element.
        ReloadWithMemos(Header() + "<cross>" + c.Body + "</cross>");
        TqorDBCrossView* loaded = Loaded();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->CellFunctions(0), c.Function0);
        EXPECT_EQ(loaded->RowSort(0), c.RowSort0);
        EXPECT_EQ(loaded->CellMemos(0)->VAlign(), c.Cell0VAlign);
        EXPECT_EQ(loaded->CellMemos(1)->HAlign(), c.Cell1HAlign);
        // No case's body reaches cell memo 3, so it keeps haRight in all of them.
        EXPECT_EQ(loaded->CellMemos(3)->HAlign(), haRight);
        // Only whether an error was reported is compared, not its text.
        EXPECT_EQ(report->Errors()->Count() > 0, c.ReportsError) << report->Errors()->Text().toStdString();
    }
    // Not a document at all: reported, the object keeps what it had.
    NewReport();
    Build();
    // Bytes that are not XML at all.
    ReloadWithMemos("not xml");
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_GT(report->Errors()->Count(), 0);
    // cfSum is the value the cross-tab had before loading.
    EXPECT_EQ(Loaded()->CellFunctions(0), cfSum);
}

} // namespace
