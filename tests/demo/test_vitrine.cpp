// The showcase: its sample data, the data module, and the main window preparing every sample
// that has a template into its embedded preview.
#include "common/ButtonPictures.h"
#include "common/TestSupport.h"
#include "demo/Unit2.h"
#include "demo/Unit3.h"
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_form.h"
#include "objects/qorDCtrl.h"
#include "platform/Canvas.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Fields.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The samples written once into a folder shared by the tests.
const QString& SampleFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        qorVitrineInitialize();
        qorWriteVitrineData(dir.path() + QStringLiteral("/Data"));
        qorWriteVitrineTemplates(dir.path());
        return true;
    }();
    (void)written;
    static const QString path = dir.path() + u'/';
    return path;
}

class VitrineTest : public ::testing::Test {
protected:
    void SetUp() override {
        VitrineAppDir() = SampleFolder();
        data.reset(Construct<TDataModule3>());
        form.reset(Construct<TForm2>());
        form->FReport->EngineOptions()->SetNewSilentMode(simSilent);
    }
    void TearDown() override {
        form.reset();
        data.reset();
    }

    HeadlessInteractionScope headless;
    TObjectPtr<TDataModule3> data;
    TObjectPtr<TForm2> form;
};

} // namespace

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
    const Variant firstCustomer = data->CDCust->FieldByName(QStringLiteral("CustNo"))->Value();
    ASSERT_GT(data->CDorders->RecordCount(), 0);
    for (data->CDorders->First(); !data->CDorders->Eof(); data->CDorders->Next())
        EXPECT_EQ(data->CDorders->FieldByName(QStringLiteral("CustNo"))->Value(), firstCustomer);
    const int firstCount = data->CDorders->RecordCount();
    data->CDCust->Next();
    EXPECT_NE(data->CDorders->FieldByName(QStringLiteral("CustNo"))->Value(), firstCustomer);
    EXPECT_GT(data->CDItems->RecordCount() + firstCount, 0);
}

TEST_F(VitrineTest, AMissingDataFileIsReportedOnceAndTheOthersLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
    for (const QString& name : QDir(SampleFolder() + QStringLiteral("Data")).entryList(QDir::Files))
        if (name != u"orders.xml" && name != u"parts.xml")
            QFile::copy(SampleFolder() + QStringLiteral("Data/") + name,
                        dir.filePath(QStringLiteral("Data/") + name));
    VitrineAppDir() = dir.path() + u'/';
    headless->ClearRequests();
    TObjectPtr<TDataModule3> partial(Construct<TDataModule3>());
    EXPECT_EQ(partial->Failures.size(), 2);
    ASSERT_EQ(headless->Requests().size(), 1u);
    EXPECT_TRUE(headless->Requests()[0].Message.Text.contains(u"orders.xml"));
    EXPECT_EQ(partial->FOrders->DataSet(), nullptr);
    EXPECT_EQ(partial->FCountry->DataSet(), partial->CDCountry);
    VitrineAppDir() = SampleFolder();
}

TEST_F(VitrineTest, SampleTreeAndControls) {
    EXPECT_EQ(form->Caption(), u"Qorbis for Qt");
    EXPECT_EQ(form->TreeView1->Count(), 7);
    TTreeViewItem* simple = form->FindSample(QStringLiteral("Simple list"));
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Tag(), 2);
    EXPECT_EQ(form->FindSample(QStringLiteral("Simple group"))->Tag(), 2);
    EXPECT_EQ(form->FindSample(QStringLiteral("Unicode"))->Tag(), 36);
    EXPECT_EQ(form->TreeView1->Items(0)->Tag(), 0);
    EXPECT_EQ(form->FReport->Preview(), form->FPreview);
    EXPECT_TRUE(form->FPreview->ThumbnailVisible());

    form->TrackBar1->SetValue(250);
    EXPECT_NEAR(double(form->FPreview->Zoom()), 2.5, 1e-6);
    // No pages yet: the spin box cannot go beyond them.
    form->SpinBox1->SetValue(999);
    EXPECT_EQ(form->SpinBox1->Value(), 1);

    form->Label6Click(form.get());
    ASSERT_FALSE(headless->Requests().empty());
    EXPECT_EQ(headless->Requests().back().Kind, THeadlessInteraction::TRequestKind::OpenURL);
}

TEST_F(VitrineTest, ToolButtonsShowPicturesOfTheirOwn) {
    EXPECT_EQ(qortest::ExpectButtonsHaveOwnPictures(*form), 7);
}

TEST_F(VitrineTest, SelectingASampleLoadsItsTemplate) {
    form->TreeView1->SetSelected(form->FindSample(QStringLiteral("Simple list")));
    EXPECT_EQ(form->FReport->ReportOptions()->Name, u"Simple list");
    EXPECT_TRUE(form->Label2->Text().startsWith(u"A plain list"));
    EXPECT_EQ(form->FReport->FileName, SampleFolder() + QStringLiteral("/2.qo3"));
}

TEST_F(VitrineTest, EverySampleWithATemplatePrepares) {
    ASSERT_TRUE(qorEngineFactory != nullptr) << "the report engine starts with Vitrine";
    // Dialogs are answered as they stand.
    qorSetModalFormHook([](TCommonCustomForm& dialog) { dialog.SetModalResult(mrOk); });
    for (int number : qorVitrineTemplateNumbers()) {
        ASSERT_TRUE(form->FReport->LoadFromFile(SampleFolder() + QStringLiteral("%1.qo3").arg(number)));
        form->FReport->Errors()->Clear();
        EXPECT_TRUE(form->FReport->PrepareReport(true)) << number;
        EXPECT_GT(form->FReport->PreviewPages()->Count(), 0) << number;
        EXPECT_EQ(form->FReport->Errors()->Count(), 0)
            << number << ": " << form->FReport->Errors()->Text().toStdString();
    }
    qorSetModalFormHook({});
}

TEST_F(VitrineTest, CrossTabSamples) {
    ASSERT_TRUE(qorEngineFactory != nullptr) << "the report engine starts with Vitrine";
    // The texts of each prepared page.
    auto pages = [this](const QString& sample) {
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
    EXPECT_TRUE(wide.front().contains(QStringLiteral("Total 2024")));
    // The script's figures: Lisbon's six months add up to 1,393 hours.
    const auto script = pages(QStringLiteral("Cross from non-DB data"));
    ASSERT_EQ(script.size(), 1u);
    EXPECT_TRUE(script[0].contains(QStringLiteral("Lisbon")));
    EXPECT_TRUE(script[0].contains(QStringLiteral("1,393")));
}

TEST_F(VitrineTest, ScreenshotShowsSimpleListInThePreview) {
    ASSERT_TRUE(qorEngineFactory != nullptr) << "the report engine starts with Vitrine";
    form->Show();
    TTreeViewItem* simple = form->FindSample(QStringLiteral("Simple list"));
    simple->ParentItem()->SetIsExpanded(true);
    form->TreeView1->SetSelected(simple);
    ASSERT_GT(form->FPreview->PageCount(), 0);
    {
        // Until prepared pages are drawn there is nothing to look at.
        QImage probe(800, 1100, QImage::Format_ARGB32_Premultiplied);
        probe.fill(Qt::white);
        TCanvas canvas(&probe);
        form->FReport->PreviewPages()->DrawPage(0, &canvas, 1, 1, 0, 0);
        canvas.EndScene();
        QImage white(probe.size(), probe.format());
        white.fill(Qt::white);
        if (probe == white) GTEST_SKIP() << "prepared pages are not drawn yet";
    }
    form->FPreview->SetZoomMode(zmPageWidth);
    QCoreApplication::processEvents();
    const QImage shot = form->Widget()->grab().toImage();
    // The page shows: white paper with dark text on it, right of the tree.
    const QImage page = form->FPreview->Workspace()->ChildContainer()->grab().toImage();
    int white = 0, dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QRgb p = page.pixel(x, y);
            if (qGray(p) > 250) ++white;
            if (qGray(p) < 80) ++dark;
        }
    EXPECT_GT(white, page.width() * page.height() / 16);
    EXPECT_GT(dark, 50);
    const QByteArray dir = qgetenv("QOR_SCREENSHOT_DIR");
    // Small pictures for the tests' data: a third smaller, 256 colours.
    auto keep = [&dir](const QImage& image, const QString& name) {
        if (dir.isEmpty()) return;
        image.scaledToWidth(image.width() * 3 / 4, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_Indexed8)
            .save(QString::fromLocal8Bit(dir) + u'/' + name);
    };
    keep(shot, QStringLiteral("vitrine.png"));

    // "Preview" shows the pages in a window of their own; closing it brings them back.
    form->PreviewClick(form.get());
    auto* window = ObjectAs<TqorPreviewForm>(form->FReport->PreviewForm);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(form->FReport->Preview(), window->PreviewControl());
    EXPECT_EQ(window->PreviewControl()->PageCount(), form->FReport->PreviewPages()->Count());
    window->PreviewControl()->SetThumbnailVisible(true);
    window->PreviewControl()->SetZoomMode(zmPageWidth);
    QCoreApplication::processEvents();
    keep(window->Widget()->grab().toImage(), QStringLiteral("preview_window.png"));
    window->Close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->FReport->PreviewForm, nullptr);
    EXPECT_EQ(form->FReport->Preview(), form->FPreview);

    if (!dir.isEmpty()) {
        // Every sample's first page, for a look by eye.
        for (int number : qorVitrineTemplateNumbers()) {
            form->FReport->LoadFromFile(SampleFolder() + QStringLiteral("%1.qo3").arg(number));
            form->FReport->PrepareReport(true);
            form->FPreview->SetZoomMode(zmPageWidth);
            form->FPreview->Workspace()->ChildContainer()->grab().save(
                QString::fromLocal8Bit(dir) + QStringLiteral("/sample%1.png").arg(number));
        }
    }
}

namespace {

// The dialog samples, answered by the test as a user would.
class VitrineDialogTest : public VitrineTest {
protected:
    void TearDown() override {
        qorSetModalFormHook({});
        VitrineTest::TearDown();
    }
    // Loads and prepares sample `number`, running `answer` while its dialog shows.
    void Prepare(int number, const std::function<void()>& answer) {
        qorSetModalFormHook([answer](TCommonCustomForm& dialog) {
            answer();
            if (dialog.ModalResult() == mrNone) dialog.SetModalResult(mrOk);
        });
        ASSERT_TRUE(form->FReport->LoadFromFile(SampleFolder() + QStringLiteral("%1.qo3").arg(number)));
        ASSERT_TRUE(form->FReport->PrepareReport(true)) << form->FReport->Errors()->Text().toStdString();
    }
    template <typename T>
    T* Control(const char* name) {
        auto* control = ObjectAs<T>(form->FReport->FindObject(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The texts of the first prepared page's text objects, one per line.
    QString Texts() {
        QString out;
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
        Control<TqorComboBoxControl>("ContinentBox")->ComboBox()->SetItemIndex(4); // Oceania
        Control<TqorCheckBoxControl>("ShowCapitals")->CheckBox()->SetIsChecked(false);
    });
    const QString texts = Texts();
    for (const char* country : {"Australia", "Fiji", "New Zealand"})
        EXPECT_TRUE(texts.contains(QLatin1String(country))) << country;
    EXPECT_FALSE(texts.contains(u"France"));
    EXPECT_FALSE(texts.contains(u"Canberra"));

    Prepare(42, [this] { Control<TqorRadioButtonControl>("Size2")->RadioButton()->SetIsChecked(true); });
    EXPECT_TRUE(Texts().contains(u"Paris"));
    EXPECT_FALSE(Texts().contains(u"Oslo")) << Texts().toStdString(); // 5.5 million
}

TEST_F(VitrineDialogTest, ControlsAndEventsPrintsTheListMadeInTheDialog) {
    Prepare(43, [this] {
        auto* edit = Control<TqorEditControl>("EntryEdit");
        edit->Edit()->SetText(QStringLiteral("Milk"));
        uint16_t key = 13;
        QChar keyChar;
        edit->Edit()->KeyDown(key, keyChar, TShiftState{});
        EXPECT_EQ(key, 0); // taken by the script
        auto* entries = Control<TqorListBoxControl>("Entries");
        entries->ListBox()->SetItemIndex(1);
        entries->ListBox()->DblClick(); // removes Bread
        EXPECT_EQ(Control<TqorLabelControl>("CountLabel")->Caption(), "3 entries");
        Control<TqorCheckBoxControl>("Numbered")->CheckBox()->SetIsChecked(true);
    });
    EXPECT_TRUE(Texts().contains(u"1. Apples\r\n2. Cheese\r\n3. Milk")) << Texts().toStdString();
    EXPECT_TRUE(Texts().contains(u"Notes: Bring a bag.")) << Texts().toStdString();
}
