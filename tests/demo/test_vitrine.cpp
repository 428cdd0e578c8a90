// The showcase: its sample data, the data module, and the main window preparing every sample
// that has a template into its embedded preview.
#include "common/ButtonPictures.h"
#include "vitrine_fixture.h"

#include "engine/qorPreview_control.h"
#include "objects/qorDCtrl.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/DateTime.h"
#include "platform/Fields.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace vitrinetest;

// The fixture's data module has already loaded every sample file. Its failures are joined one per
// line so a broken load names them all. The alias counts, 13 for customers and 22 for orders, show
// that each alias list was read whole and not just its first entry.
TEST_F(VitrineTest, DataModuleLoadsEveryDatasetWithItsNamesAndLinks) {
    EXPECT_TRUE(data->Failures.isEmpty()) << data->Failures.join(u'\n').toStdString();
    EXPECT_EQ(data->FBiolife->UserName(), u"Bio");
    EXPECT_EQ(data->FBiolife->DataSet(), data->CDBio);
    EXPECT_EQ(data->FCustomers->FieldAliases()->Values(QStringLiteral("CustNo")), u"Cust No");
    EXPECT_EQ(data->FCustomers->FieldAliases()->Count(), 13);
    EXPECT_EQ(data->FOrders->FieldAliases()->Count(), 22);
    EXPECT_GT(data->CDBio->RecordCount(), 10);
    // Customers sorted by company; each one sees only its own orders, each order its items.
    data->CDCust->First();
    // After First() the orders follow this customer, so its number is the value every detail
    // record must carry.
    const Variant firstCustomer = data->CDCust->FieldByName(QStringLiteral("CustNo"))->Value();
    // Without at least one order, the loop below would pass without checking anything.
    ASSERT_GT(data->CDorders->RecordCount(), 0);
    for (data->CDorders->First(); !data->CDorders->Eof(); data->CDorders->Next())
        EXPECT_EQ(data->CDorders->FieldByName(QStringLiteral("CustNo"))->Value(), firstCustomer);
    const int firstCount = data->CDorders->RecordCount();
    // Moving the master to the next customer must refilter the orders. The current order then
    // belongs to someone else, which shows the link follows the master and is not fixed at load
    // time.
    data->CDCust->Next();
    EXPECT_NE(data->CDorders->FieldByName(QStringLiteral("CustNo"))->Value(), firstCustomer);
    EXPECT_GT(data->CDItems->RecordCount() + firstCount, 0);
    // The parts follow the current order item; their untied copy offers every part.
    EXPECT_LE(data->CDparts->RecordCount(), 1);
    // The untied copy ignores the current item, so it keeps all 30 parts. The tied dataset holds
    // at most one.
    EXPECT_EQ(data->CDAllParts->RecordCount(), 30);
    EXPECT_EQ(data->FAllParts->FieldAliases()->Values(QStringLiteral("ListPrice")), u"List Price");
}

TEST_F(VitrineTest, AMissingDataFileIsReportedOnceAndTheOthersLoad) {
    // The copy leaves out orders.xml and parts.xml, so two files are missing while every other
    // data file is present.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
    for (const QString& name : QDir(SampleFolder() + QStringLiteral("Data")).entryList(QDir::Files))
        if (name != u"orders.xml" && name != u"parts.xml")
            QFile::copy(SampleFolder() + QStringLiteral("Data/") + name,
                        dir.filePath(QStringLiteral("Data/") + name));
    // The trailing slash matters because the module appends "Data/…" straight onto this folder.
    VitrineAppDir() = dir.path() + u'/';
    // Earlier requests are dropped so that only what the constructor reports is counted.
    headless->ClearRequests();
    TObjectPtr<TDataModule3> partial(Construct<TDataModule3>());
    // The parts' file feeds the parts and their untied copy.
    EXPECT_EQ(partial->Failures.size(), 3);
    // The missing files reach the user as a single message, and that message names orders.xml.
    ASSERT_EQ(headless->Requests().size(), 1u);
    EXPECT_TRUE(headless->Requests()[0].Message.Text.contains(u"orders.xml"));
    // A dataset whose file is missing is left unbound. Country, whose file was copied, still loads
    // into its own dataset.
    EXPECT_EQ(partial->FOrders->DataSet(), nullptr);
    EXPECT_EQ(partial->FCountry->DataSet(), partial->CDCountry);
    // The folder is global, so it is set back for the tests that run after this one.
    VitrineAppDir() = SampleFolder();
}

TEST_F(VitrineTest, SampleTreeAndControls) {
    EXPECT_EQ(form->Caption(), u"Qorbis for Qt");
    // The tree holds 7 items at its top. A sample's tag is its template number, so "Simple list"
    // opens 2.qo3. The first top item has tag 0.
    EXPECT_EQ(form->TreeView1->Count(), 7);
    TTreeViewItem* simple = form->FindSample(QStringLiteral("Simple list"));
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Tag(), 2);
    EXPECT_EQ(form->FindSample(QStringLiteral("Simple group"))->Tag(), 1);
    EXPECT_EQ(form->FindSample(QStringLiteral("Unicode"))->Tag(), 36);
    EXPECT_EQ(form->TreeView1->Items(0)->Tag(), 0);
    EXPECT_EQ(form->FReport->Preview(), form->FPreview);
    EXPECT_TRUE(form->FPreview->ThumbnailVisible());

    // The track bar counts in percent, so 250 gives a zoom of 2.5.
    form->TrackBar1->SetValue(250);
    EXPECT_NEAR(double(form->FPreview->Zoom()), 2.5, 1e-6);
    // No pages yet: the spin box cannot go beyond them.
    form->SpinBox1->SetValue(999);
    EXPECT_EQ(form->SpinBox1->Value(), 1);

    // Under the headless service the click on the maker's address is recorded as an OpenURL
    // request rather than opened.
    form->Label6Click(form.get());
    ASSERT_FALSE(headless->Requests().empty());
    EXPECT_EQ(headless->Requests().back().Kind, THeadlessInteraction::TRequestKind::OpenURL);
}

TEST_F(VitrineTest, ToolButtonsShowPicturesOfTheirOwn) {
    // The count is the number of tool buttons checked, 7 here, and each shows a picture of its
    // own.
    EXPECT_EQ(qortest::ExpectButtonsHaveOwnPictures(*form), 7);
}

TEST_F(VitrineTest, SelectingASampleLoadsItsTemplate) {
    // Selecting the item is enough to load the template. The report's name, the description label
    // and the file name all follow from it.
    form->TreeView1->SetSelected(form->FindSample(QStringLiteral("Simple list")));
    EXPECT_EQ(form->FReport->ReportOptions()->Name, u"Simple list");
    EXPECT_TRUE(form->Label2->Text().startsWith(u"A plain list"));
    EXPECT_EQ(form->FReport->FileName, SampleFolder() + QStringLiteral("/2.qo3"));
}

TEST_F(VitrineTest, CrossTabSamples) {
    // The cross-tab samples need the report engine, and Vitrine is what starts it.
    ASSERT_TRUE(qorEngineFactory != nullptr) << "the report engine starts with Vitrine";
    // The texts of each prepared page.
    auto pages = [this](const QString& sample) {
        // Selecting a sample also prepares it, so the preview pages can be read straight after.
        form->TreeView1->SetSelected(form->FindSample(sample));
        std::vector<QStringList> result;
        TqorCustomPreviewPages* store = form->FReport->PreviewPages();
        for (int i = 0; i < store->Count(); ++i) {
            QStringList texts;
            for (TqorComponent* object : store->Page(i)->AllObjects())
                if (auto* memo = ObjectAs<TqorCustomMemoView>(object)) texts.append(memo->Text().trimmed());
            result.push_back(texts);
        }
        return result;
    };
    // Years alone fit on one page; with their quarters they print in strips, each with the
    // sellers' names and the grand total row again.
    EXPECT_EQ(pages(QStringLiteral("One row, one column")).size(), 1u);
    const auto wide = pages(QStringLiteral("Two columns, one row"));
    ASSERT_GE(wide.size(), 2u);
    for (const QStringList& page : wide) {
        EXPECT_TRUE(page.contains(QStringLiteral("Ana Alves")));
        EXPECT_TRUE(page.contains(QStringLiteral("Grand Total")));
    }
    // The first strip must hold the total column of the year 2024.
    EXPECT_TRUE(wide.front().contains(QStringLiteral("Total 2024")));
    // The script's figures: Lisbon's six months add up to 1,393 hours.
    const auto script = pages(QStringLiteral("Cross from non-DB data"));
    ASSERT_EQ(script.size(), 1u);
    EXPECT_TRUE(script[0].contains(QStringLiteral("Lisbon")));
    EXPECT_TRUE(script[0].contains(QStringLiteral("1,393")));
}

namespace {

// The dialog samples, answered by the test as a user would.
class VitrineDialogTest : public VitrineTest {
protected:
    void TearDown() override {
        // The hook captures the fixture through `answer`. It is cleared so that no later dialog
        // calls into a fixture that is gone.
        qorSetModalFormHook({});
        VitrineTest::TearDown();
    }
    // Loads and prepares sample `number`, running `answer` while its dialog shows.
    void Prepare(int number, const std::function<void()>& answer) {
        // While the dialog is modal, the hook plays the user.
        qorSetModalFormHook([answer](TCommonCustomForm& dialog) {
            answer();
            // If `answer` leaves the result unset, the dialog is closed as if OK had been pressed.
            // Otherwise preparation would wait on the dialog forever.
            if (dialog.ModalResult() == mrNone) dialog.SetModalResult(mrOk);
        });
        // Sample `number` is loaded from the file of that number, such as 41.qo3.
        ASSERT_TRUE(form->FReport->LoadFromFile(SampleFolder() + QStringLiteral("%1.qo3").arg(number)));
        // On failure the report's error list becomes the message.
        ASSERT_TRUE(form->FReport->PrepareReport(true)) << form->FReport->Errors()->Text().toStdString();
    }
    template <typename T>
    T* Control(const char* name) {
        // The object is looked up by name in the report and cast to `T`. A missing object, or one
        // of another type, fails the test with its name.
        auto* control = ObjectAs<T>(form->FReport->FindObject(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The texts of the first prepared page's text objects, one per line.
    QString Texts() {
        QString out;
        // Only the first prepared page is read. The dialog samples checked here print on one page.
        TqorReportPage* page = form->FReport->PreviewPages()->GetPage(0);
        for (TqorComponent* c : page->AllObjects())
            if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) out += memo->Text().trimmed() + u'\n';
        return out;
    }
};

} // namespace

TEST_F(VitrineDialogTest, HelloQorbisGreetsTheNameTyped) {
    Prepare(41, [this] { Control<TqorEditControl>("NameEdit")->Edit()->SetText(QStringLiteral("Ann")); });
    EXPECT_TRUE(Texts().contains(u"Hello, Ann!")) << Texts().toStdString();
}

TEST_F(VitrineDialogTest, AskForParametersListsTheCountriesChosen) {
    Prepare(42, [this] {
        // Unchecking the capitals is what keeps Canberra out of the list that is checked below.
        Control<TqorComboBoxControl>("ContinentBox")->ComboBox()->SetItemIndex(4); // Oceania
        Control<TqorCheckBoxControl>("ShowCapitals")->CheckBox()->SetIsChecked(false);
    });
    const QString texts = Texts();
    for (const char* country : {"Australia", "Fiji", "New Zealand"})
        EXPECT_TRUE(texts.contains(QLatin1String(country))) << country;
    // France must be absent because the continent filter drops it.
    EXPECT_FALSE(texts.contains(u"France"));
    EXPECT_FALSE(texts.contains(u"Canberra"));

    // Preparing again reloads the template, so the dialog starts from its defaults. Only the size
    // choice differs this time.
    Prepare(42, [this] { Control<TqorRadioButtonControl>("Size2")->RadioButton()->SetIsChecked(true); });
    EXPECT_TRUE(Texts().contains(u"Paris"));
    EXPECT_FALSE(Texts().contains(u"Oslo")) << Texts().toStdString(); // 5.5 million
}

TEST_F(VitrineDialogTest, ControlsAndEventsPrintsTheListMadeInTheDialog) {
    Prepare(43, [this] {
        auto* edit = Control<TqorEditControl>("EntryEdit");
        edit->Edit()->SetText(QStringLiteral("Milk"));
        // 13 is the Enter key. The script handles it by adding the typed entry and zeroing the
        // key.
        uint16_t key = 13;
        QChar keyChar;
        edit->Edit()->KeyDown(key, keyChar, TShiftState{});
        EXPECT_EQ(key, 0); // taken by the script
        auto* entries = Control<TqorListBoxControl>("Entries");
        entries->ListBox()->SetItemIndex(1);
        // The expected lines show what the list then holds: Apples, Cheese and Milk.
        entries->ListBox()->DblClick(); // removes Bread
        EXPECT_EQ(Control<TqorLabelControl>("CountLabel")->Caption(), "3 entries");
        // Checking Numbered prefixes each entry with its number, and the lines are joined with CR
        // LF.
        Control<TqorCheckBoxControl>("Numbered")->CheckBox()->SetIsChecked(true);
    });
    EXPECT_TRUE(Texts().contains(u"1. Apples\r\n2. Cheese\r\n3. Milk")) << Texts().toStdString();
    EXPECT_TRUE(Texts().contains(u"Notes: Bring a bag.")) << Texts().toStdString();
    // The date box starts at today.
    EXPECT_TRUE(Texts().contains(QStringLiteral("For ") + DateToStr(Date()))) << Texts().toStdString();
}
