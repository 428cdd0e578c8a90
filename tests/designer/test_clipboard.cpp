// The designer's object clipboard: the exact text of a copy, where pasted objects go, which
// objects a page refuses, names and groups of pasted objects, pictures through the cache, and
// clipboard text from elsewhere.
#include "designer/qorDesgnCtrls_clipboard.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "test_clipboard_support.h"

namespace {

// A dialog control without a platform control of its own.
class TTestControl : public TPublished<TTestControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestControl"); }
    using TPublished::TPublished;
    void Draw(TCanvas*, long double, long double, long double, long double) override {}
};

// The clipboard text begins with this header. The PasteAvailable test shows that a leading space
// or a shortened header is rejected, and paste reads nothing without it.
const QString Header = QStringLiteral("#QO3 clipboard#\n\r");

class ClipboardTest : public DesignerReportTest {
protected:
    // Starts the shared report layer once, then registers TTestControl so that clipboard text
    // naming it can create it. This runs before any test of the suite.
    static void SetUpTestSuite() {
        DesignerReportTest::SetUpTestSuite();
        RegisterClass(TTestControl::StaticClass());
    }
    // Each test gets a fresh source report from BuildReport, a cache filled with its pictures, a
    // designer on its page and a clipboard bound to that designer. The clipboard is given the
    // cache, and copies write pictures into the text only as an ImageIndex, so pastes can only
    // resolve them through this same cache.
    void SetUp() override {
        source.reset(Construct<TqorReport>());
        sourcePage = BuildReport(source.get());
        FillCache(cache, source.get());
        designer = Designer(source.get(), sourcePage);
        clipboard = std::make_unique<TqorClipboard>(designer.get());
        clipboard->SetPictureCache(&cache);
    }
    // Pastes land on the page set here, so the target page is chosen by SetPage.
    static TObjectPtr<TNullDesigner> Designer(TqorReport* report, TqorPage* page) {
        TObjectPtr<TNullDesigner> out(Construct<TNullDesigner>(nullptr, report, false));
        out->SetPage(page);
        return out;
    }
    // Replaces the designer's selection with the named source objects in the order given.
    // TextOfACopy relies on this, for example selecting Memo1 before its band.
    void Select(std::initializer_list<const char*> names) {
        designer->SelectedObjects().clear();
        for (const char* name : names)
            designer->SelectedObjects().append(source->FindObject(QString::fromLatin1(name)));
    }
    // Pastes the clipboard into `page` of `report` through a designer of its own.
    QList<TqorComponent*> PasteInto(TqorReport* report, TqorPage* page) {
        // A designer and clipboard of the target's own share the source's picture cache, since the
        // copied text only refers to pictures by index. The returned selection is what was pasted,
        // or the page alone when nothing was accepted.
        TObjectPtr<TNullDesigner> target = Designer(report, page);
        TqorClipboard other(target.get());
        other.SetPictureCache(&cache);
        other.Paste();
        return target->SelectedObjects();
    }
    static QStringList Names(const QList<TqorComponent*>& objects) {
        QStringList out;
        for (TqorComponent* object : objects)
            out.append(object->Name());
        return out;
    }

    TqorPictureCache cache;
    TObjectPtr<TqorReport> source;
    TqorReportPage* sourcePage = nullptr;
    TObjectPtr<TNullDesigner> designer;
    std::unique_ptr<TqorClipboard> clipboard;
};

// The memo's Left and Top are left as %1 and %2, so each case fills in where the memo is expected
// to appear.
TEST_F(ClipboardTest, TextOfACopy) {
    const QString memo =
        QStringLiteral(R"(<TqorMemoView Name="Memo1" Left="%1" Top="%2" Width="200" Height="20" )"
                       R"(BrushStyle="bkNone" Text="Hello"/>)");
    const QString picture =
        QStringLiteral(R"(<TqorPictureView Name="Picture1" Left="320" Top="5" Width="40" )"
                       R"(Height="40" BrushStyle="bkNone" ImageIndex="1"/>)");
    const QString band = QStringLiteral(R"(<TqorMasterData Name="MasterData1" Height="60" Left="0" Top="0" )"
                                        R"(Width="700" ColumnWidth="0" ColumnGap="0" RowCount="0"/>)");

    // A band alone brings its children, at their places inside it.
    Select({"MasterData1"});
    // The band, at Top 40 on the page, is written at Top 0: the copied group is shifted to start
    // at 0, 0. Its children keep their places inside it (100, 10), and the picture appears as an
    // ImageIndex rather than picture data.
    clipboard->Copy();
    EXPECT_EQ(ClipboardText(), Header + band + memo.arg(100).arg(10) + picture);

    // With one child selected, only that child.
    Select({"Memo1", "MasterData1"});
    // Because Memo1 is selected with its band, the band is written with that child only, and
    // Picture1 is left out.
    clipboard->Copy();
    EXPECT_EQ(ClipboardText(), Header + band + memo.arg(100).arg(10));

    // One object of a band: the group starts at 0, 0.
    Select({"Memo1"});
    clipboard->Copy();
    // Without its band, the memo's place 100, 10 becomes the group origin 0, 0.
    EXPECT_EQ(ClipboardText(), Header + memo.arg(0).arg(0));
    EXPECT_TRUE(clipboard->PasteAvailable());

    // However far out the group lies.
    source->FindObject(QStringLiteral("Memo1"))->SetLeft(250000);
    // After Memo1 is moved to Left 250000 the text is unchanged, so the shift subtracts the
    // group's own left and top without any limit.
    clipboard->Copy();
    EXPECT_EQ(ClipboardText(), Header + memo.arg(0).arg(0));

    // Copying left the source as it was.
    auto* sourcePicture = static_cast<TqorPictureView*>(source->FindObject(QStringLiteral("Picture1")));
    // The source picture still stores its picture and no image index, so the index exists only in
    // the clipboard text.
    EXPECT_TRUE(sourcePicture->IsPictureStored());
    EXPECT_FALSE(sourcePicture->IsImageIndexStored());
    // Band, memo and picture: copying added nothing to the page.
    EXPECT_EQ(sourcePage->AllObjects().size(), 3);
}

TEST_F(ClipboardTest, ABandComesBackWithItsChildrenInPlace) {
    static_cast<TqorPictureView*>(source->FindObject(QStringLiteral("Picture1")))->SetGroupIndex(4);
    Select({"MasterData1"});
    clipboard->Copy();

    // Another report: the names are free and kept.
    TObjectPtr<TqorReport> target(Construct<TqorReport>());
    // A new report's page has no clashing names, so MasterData1, Memo1 and Picture1 are kept.
    auto* page = Construct<TqorReportPage>(target.get());
    const QList<TqorComponent*> selected = PasteInto(target.get(), page);
    EXPECT_EQ(Names(selected), QStringList{QStringLiteral("MasterData1")});
    TqorComponent* band = selected.value(0);
    ASSERT_TRUE(ObjectAs<TqorMasterData>(band));
    EXPECT_EQ(band->Parent(), page);
    EXPECT_EQ(Names(band->Objects()), (QStringList{"Memo1", "Picture1"}));
    TqorComponent* memo = band->Objects().value(0);
    // The band's children come back at their band-relative places, 100, 10.
    EXPECT_EQ(memo->Left(), 100);
    EXPECT_EQ(memo->Top(), 10);
    TqorComponent* picture = band->Objects().value(1);
    // The red set in BuildReport is recovered through the shared cache from the index in the text.
    EXPECT_EQ(ColorOf(picture), 0xFFFF0000);
    // The group index 4 set at the start of the test comes back as 0.
    EXPECT_EQ(picture->GroupIndex(), 0);

    // The same report: the old names are taken.
    const QList<TqorComponent*> again = PasteInto(source.get(), sourcePage);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0]->Name(), QStringLiteral("MasterData2"));
    EXPECT_EQ(Names(again[0]->Objects()), (QStringList{"Memo2", "Picture2"}));
}

TEST_F(ClipboardTest, AnEditedPictureIsPastedAsItIsNow) {
    auto* picture = static_cast<TqorPictureView*>(source->FindObject(QStringLiteral("Picture1")));
    // The colour is changed after FillCache, yet the paste shows green, so the copy carries the
    // picture as it is at Copy time.
    SetColor(picture, 0xFF00FF00);
    Select({"Picture1"});
    clipboard->Copy();
    const QList<TqorComponent*> pasted = PasteInto(source.get(), sourcePage);
    ASSERT_EQ(pasted.size(), 1);
    // Without a band, the object is pasted directly on the page at the group origin 0, 0.
    EXPECT_EQ(pasted[0]->Parent(), sourcePage);
    EXPECT_EQ(pasted[0]->Left(), 0);
    EXPECT_EQ(pasted[0]->Top(), 0);
    EXPECT_EQ(ColorOf(pasted[0]), 0xFF00FF00);
}

TEST_F(ClipboardTest, APageKeepsOneOfEachSingleBand) {
    auto* header = Construct<TqorPageHeader>(sourcePage);
    header->SetName(QStringLiteral("PageHeader1"));
    header->SetBounds(0, 0, 700, 30);
    Select({"PageHeader1", "MasterData1"});
    clipboard->Copy();
    // The page already holds PageHeader1, so the copied page header is dropped while the data band
    // is pasted as MasterData2.
    const QList<TqorComponent*> pasted = PasteInto(source.get(), sourcePage);
    EXPECT_EQ(Names(pasted), (QStringList{"MasterData2"}));
    int headers = 0;
    for (TqorComponent* child : sourcePage->Objects())
        headers += ObjectAs<TqorPageHeader>(child) ? 1 : 0;
    EXPECT_EQ(headers, 1);
}

TEST_F(ClipboardTest, EachKindOfPageTakesItsOwnObjects) {
    // One case per row: the page class, the class named in the clipboard text, and whether that
    // page accepts it.
    struct TCase {
        const TClass* PageClass;
        const char* ClassName;
        bool Pasted;
    };
    const TCase cases[] = {
        {TqorReportPage::StaticClass(), "TqorMemoView", true},
        {TqorReportPage::StaticClass(), "TqorUserDataSet", true},
        {TqorReportPage::StaticClass(), "TTestControl", false},
        {TqorReportPage::StaticClass(), "TqorDMPMemoView", false},
        {TqorDialogPage::StaticClass(), "TTestControl", true},
        {TqorDialogPage::StaticClass(), "TqorUserDataSet", true},
        {TqorDialogPage::StaticClass(), "TqorMemoView", false},
        {TqorDialogPage::StaticClass(), "TqorMasterData", false},
        {TqorDMPPage::StaticClass(), "TqorDMPMemoView", true},
        {TqorDMPPage::StaticClass(), "TqorMasterData", true},
        {TqorDMPPage::StaticClass(), "TqorMemoView", false},
        {TqorDataPage::StaticClass(), "TqorMemoView", true},
        {TqorDataPage::StaticClass(), "TqorUserDataSet", true},
        {TqorDataPage::StaticClass(), "TqorPictureView", false},
    };
    for (const TCase& c : cases) {
        TObjectPtr<TqorReport> target(Construct<TqorReport>());
        // The page is created through its class, owned by the target report.
        auto* page = static_cast<TqorPage*>(c.PageClass->Create(target.get()));
        // The clipboard text is the header followed by one element, such as <TqorMemoView
        // Name="Object1"/>.
        SetClipboardText(Header + u'<' + QString::fromLatin1(c.ClassName) +
                         QStringLiteral(R"( Name="Object1"/>)"));
        const QList<TqorComponent*> selected = PasteInto(target.get(), page);
        // A paste counts as accepted only when exactly one object is selected and it is not the
        // page. A refused paste leaves the page selected and empty.
        const bool pasted = selected.size() == 1 && selected[0] != page;
        EXPECT_EQ(pasted, c.Pasted) << c.PageClass->ClassName().toStdString() << " " << c.ClassName;
        EXPECT_EQ(page->Objects().size(), c.Pasted ? 1 : 0) << c.ClassName;
        if (!pasted) {
            EXPECT_EQ(selected, QList<TqorComponent*>{page});
        }
    }
}

TEST_F(ClipboardTest, ForeignTextPastesWhatCameBeforeTheFault) {
    const QString memo = QStringLiteral(R"(<TqorMemoView Name="Memo9" Left="5" Top="6"/>)");
    // Each fault sits between two copies of the memo. Only the first memo is pasted, so reading
    // stops at the fault and drops everything after it, including a second valid element.
    const char* faults[] = {
        R"(<TqorReport Name="Report9"/>)",
        R"(<TqorReportPage Name="Page9"/>)",
        R"(<TNoSuchClass Name="X"/>)",
        R"(<TStringList Name="X"/>)",
        R"(<TqorMemoView Name="Broken" Left=")",
        R"(</TqorMemoView>)",
        R"(<)",
    };
    for (const char* fault : faults) {
        TObjectPtr<TqorReport> target(Construct<TqorReport>());
        auto* page = Construct<TqorReportPage>(target.get());
        const int components = target->ComponentCount();
        SetClipboardText(Header + memo + QString::fromLatin1(fault) + memo);
        const QList<TqorComponent*> selected = PasteInto(target.get(), page);
        EXPECT_EQ(Names(selected), QStringList{QStringLiteral("Memo9")}) << fault;
        // Exactly one component is added, the memo: a report or page element in the text creates
        // nothing.
        EXPECT_EQ(target->ComponentCount(), components + 1) << fault;
        EXPECT_EQ(target->Pages(0), page) << fault;
    }

    // Without the header nothing is read.
    TObjectPtr<TqorReport> target(Construct<TqorReport>());
    auto* page = Construct<TqorReportPage>(target.get());
    // The header is not at the start of the text, so nothing is read: the page stays selected and
    // empty.
    SetClipboardText(QStringLiteral("hello\n") + memo);
    EXPECT_EQ(PasteInto(target.get(), page), QList<TqorComponent*>{page});
    EXPECT_TRUE(page->Objects().isEmpty());
}

TEST_F(ClipboardTest, NamesStayUniqueOverThePasteAndTheReport) {
    // The report holds Memo1; a name is kept while no object of the report or of the paste so
    // far has it, in any case, else the object takes the next free number.
    QString text = Header;
    // Traced in order: Memo1 is taken by the report, so it becomes Memo2. The second Memo1 finds
    // Memo2 taken by the paste and becomes Memo3. Memo3 is now taken and becomes Memo4. Free is
    // kept. free clashes with Free regardless of case and becomes Memo5.
    for (const char* name : {"Memo1", "Memo1", "Memo3", "Free", "free", ""})
        text += QStringLiteral(R"(<TqorMemoView Name="%1" Left="0" Top="0"/>)").arg(QLatin1String(name));
    SetClipboardText(text);
    EXPECT_EQ(Names(PasteInto(source.get(), sourcePage)),
              (QStringList{"Memo2", "Memo3", "Memo4", "Free", "Memo5", "Memo6"}));
}

TEST_F(ClipboardTest, PasteAvailableOnlyForDesignerObjects) {
    // Only text starting with the whole header is available; anything after the header is not
    // needed.
    const std::pair<const char*, bool> texts[] = {
        {"", false},
        {"hello", false},
        {" #QO3 clipboard#", false},
        {"#QO3 clipboar", false},
        {"#QO3 clipboard#", true},
        {"#QO3 clipboard#\n\r<TqorMemoView/>", true},
    };
    for (const auto& [text, available] : texts) {
        SetClipboardText(QString::fromLatin1(text));
        EXPECT_EQ(clipboard->PasteAvailable(), available) << text;
    }
}

} // namespace
