// The chart editor in a designer window: series added from the gallery, bound through the data
// panel and deleted; the panel's rows by series kind; a refused TopN; OK taking the working
// copy over and Cancel leaving the chart as it was; the context-menu commands.
#include "chart_report_fixture.h"
#include "common/WindowGeometry.h"
#include "designer/qorDesgn.h"
#include "designer/qorDesignerInit.h"
#include "designer/qorInsp.h"
#include "designer_fixture.h"
#include "foundation/qorRes.h"
#include "objects/chart/ChartStandardSeries.h"
#include "objects/qorChartEditor.h"
#include "objects/qorChartGallery.h"
#include "platform/Interaction.h"
#include "report/qorModalForm.h"
#include "resources/qorrcInit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

class ChartEditorTest : public ChartReportTest {
protected:
    static void SetUpTestSuite() {
        ChartReportTest::SetUpTestSuite();
        qorDesignerInitialize();
        qorResourcesInitialize();
    }

    void SetUp() override {
        ChartReportTest::SetUp();
        AddSales({{"a", "X", 1}, {"b", "X", 2}, {"c", "Y", 3}});
        BuildGroupedReport();
    }

    void TearDown() override {
        qorSetModalFormHook({});
        form = nullptr;
        owned.reset();
        designer.reset();
        ChartReportTest::TearDown();
    }

    void OpenDesigner() {
        designer.reset(static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), false)));
        report->Designer = designer.get();
    }

    // The editor window on a copy of Chart1, shown as the component editor shows it.
    void Open() {
        if (!designer) OpenDesigner();
        owned.reset(Construct<TqorChartEditorForm>(designer.get()));
        form = owned.get();
        qorAssignChart(*form->Chart(), *chart);
        form->FormShow();
    }

    // Opens the window through the chart's component editor; `user` works in it while it shows.
    bool EditWithEditor(const std::function<void()>& user) {
        return EditInDesigner<TqorChartEditor>(chart, designer.get(), form, user);
    }

    // The inspector's rows.
    QStringList RowNames() const {
        QStringList names;
        for (int i = 0; i < form->Inspector()->Count(); ++i)
            names.append(form->Inspector()->GetItem(i)->Editor()->GetName());
        return names;
    }

    // Adds a series of the gallery's kind `index` (0 line ... 5 pie ...) through the "+" button.
    void AddFromGallery(int index) {
        qorSetModalFormHook([index](TCommonCustomForm& shown) {
            auto& gallery = static_cast<TqorChartGalleryForm&>(shown);
            gallery.GetGallery()->SetItemIndex(index);
            gallery.Button1->Click();
        });
        form->AddB->Click();
        qorSetModalFormHook({});
    }

    QStringList TreeTexts() const {
        QStringList texts;
        TTreeViewItem* root = form->ChartTree->Items(0);
        for (int i = 0; i < root->Count(); ++i)
            texts << root->Items(i)->Text();
        return texts;
    }

    // Clicks tree item `index` (-1: the root).
    void ClickTree(int index) {
        TTreeViewItem* root = form->ChartTree->Items(0);
        form->ChartTree->SetSelected(index < 0 ? root : root->Items(index));
        form->ChartTreeClick(form->ChartTree);
    }

    // A click of the mouse on series `index`'s row of the tree, as the user picks a series.
    void ClickTreeRow(int index) {
        auto* tree = static_cast<QTreeWidget*>(form->ChartTree->Widget());
        QCoreApplication::processEvents();
        const QPoint at = tree->visualItemRect(form->ChartTree->Items(0)->Items(index)->Node()).center();
        QWidget* viewport = tree->viewport();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
    }

    // What value row `row` (0 the first) shows.
    QString RowText(int row) const {
        return static_cast<QComboBox*>(form->ValuesCB[size_t(row)]->Widget())->currentText();
    }

    template <class T>
    T* Control(const QString& name) const {
        auto* control = ObjectAs<T>(form->FindComponent(name));
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    HeadlessInteractionScope interaction;
    TObjectPtr<TqorDesignerForm> designer;
    TObjectPtr<TqorChartEditorForm> owned;
    TqorChartEditorForm* form = nullptr; // the window being worked in
};

TEST_F(ChartEditorTest, EmptyChartShowsTheRootAndTheHint) {
    Open();
    EXPECT_EQ(form->Caption(), u"Chart Editor");
    ASSERT_EQ(form->ChartTree->Count(), 1);
    EXPECT_EQ(form->ChartTree->Items(0)->Text(), u"Root");
    EXPECT_EQ(form->ChartTree->Items(0)->Count(), 0);
    EXPECT_TRUE(form->HintL->Visible());
    EXPECT_EQ(form->HintL->Text(), u"Select the chart series or add a new one.");
    EXPECT_FALSE(form->SourcePanel->Visible());
    EXPECT_FALSE(form->DeleteB->Visible());
    // The working copy belongs to no report: its name never meets the report's.
    EXPECT_EQ(form->Chart()->Report(), nullptr);
    EXPECT_FALSE(report->AllObjects().contains(form->Chart()));
    // The data bands of the page and the report's datasets are offered.
    EXPECT_EQ(form->DatabandsCB->Items()->Text().trimmed(), u"MasterData1");
    EXPECT_EQ(form->DatasetsCB->Items()->Strings(0), u"Sales");
}

TEST_F(ChartEditorTest, AddingSeriesSwitchesTheViewAndTheValueRows) {
    Open();
    TCustomChart* c = form->Chart()->Chart();
    const float fullHeight = form->ValuesGB->Height();
    struct TCase {
        int Gallery;
        bool Orthogonal;
        int Rows;
    };
    // Pie, then bar, then pie again.
    const TCase cases[] = {{5, false, 3}, {3, true, 4}, {5, false, 3}};
    int count = 0;
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Gallery);
        AddFromGallery(k.Gallery);
        ++count;
        ASSERT_EQ(c->SeriesCount(), count);
        ASSERT_EQ(form->Chart()->SeriesData()->Count(), count);
        EXPECT_EQ(c->View3DOptions()->Orthogonal, k.Orthogonal);
        EXPECT_EQ(c->AxisVisible, k.Orthogonal);
        EXPECT_EQ(c->View3DWalls, k.Orthogonal);
        // The new series is shown.
        EXPECT_EQ(form->CurSeries(), form->Chart()->SeriesData()->Items(count - 1));
        EXPECT_TRUE(form->SourcePanel->Visible());
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(Control<TComboBox>(QStringLiteral("Values%1CB").arg(row))->Visible(), row <= k.Rows)
                << row;
        EXPECT_EQ(Control<TLabel>(QStringLiteral("Values%1L").arg(k.Rows))->Text(), u"Color (optional)");
        EXPECT_EQ(Control<TLabel>(QStringLiteral("Values2L"))->Text(), k.Rows == 3 ? u"Pie" : u"Y");
        const float shrunk = (6 - k.Rows) * (form->ValuesCB[0]->Height() + 4);
        EXPECT_FLOAT_EQ(form->ValuesGB->Height(), fullHeight - shrunk);
        EXPECT_FLOAT_EQ(form->OptionsGB->Position()->Y(),
                        form->ValuesGB->Position()->Y() + form->ValuesGB->Height() + 8);
    }
    EXPECT_EQ(TreeTexts(), QStringList({"Pie - Series1", "Bar - Series2", "Pie - Series3"}));
    // The first series cannot move up, the last not down.
    EXPECT_FALSE(form->DownB->Enabled());
    EXPECT_TRUE(form->UPB->Enabled());
    ClickTree(0);
    EXPECT_FALSE(form->UPB->Enabled());
    EXPECT_TRUE(form->DownB->Enabled());

    // A gallery closed with Cancel adds nothing.
    qorSetModalFormHook([](TCommonCustomForm& shown) { shown.SetModalResult(mrCancel); });
    form->AddBClick(nullptr);
    EXPECT_EQ(c->SeriesCount(), 3);
}

// The component editor's way: a copy edited in the window, taken over on OK only.
TEST_F(ChartEditorTest, BindingThroughThePanelReachesTheChartOnOk) {
    OpenDesigner();
    chart->Chart()->View3DOptions()->Elevation = 300;
    // Unchanged, the copy goes back as it came.
    const QString original = chart->AllDiff(nullptr);
    EXPECT_TRUE(EditWithEditor([this] { form->OkB->Click(); }));
    EXPECT_EQ(chart->AllDiff(nullptr), original);

    EXPECT_TRUE(EditWithEditor([this] {
        AddFromGallery(3); // bars
        form->BandSourceRB->SetIsChecked(true);
        form->DatabandsCB->SetItemIndex(form->DatabandsCB->Items()->IndexOf(QStringLiteral("MasterData1")));
        // The band's dataset fills the value lists.
        ASSERT_EQ(form->ValuesCB[0]->Items()->Strings(0), u"Sales.\"Name\"");
        form->ValuesCB[0]->SetItemIndex(0);
        form->ValuesCB[1]->SetItemIndex(
            form->ValuesCB[1]->Items()->IndexOf(QStringLiteral("Sales.\"Amount\"")));
        form->TopNE->SetText(QStringLiteral("2"));
        form->TopNCaptionE->SetText(QStringLiteral("Rest"));
        form->SortCB->SetItemIndex(int(soAscending));
        EXPECT_TRUE(form->Modified());
        // The series' own settings in the inspector; a value still being typed counts on OK.
        const int row = int(RowNames().indexOf(QStringLiteral("Title")));
        ASSERT_GE(row, 0);
        form->Inspector()->SetItemIndex(row);
        form->Inspector()->Edit1->SetText(QStringLiteral("Sales"));
        // Nothing reaches the edited chart before OK.
        EXPECT_EQ(chart->Chart()->SeriesCount(), 0);
        form->OkB->Click();
    }));
    ASSERT_EQ(chart->Chart()->SeriesCount(), 1);
    auto* bars = ObjectAs<TBarSeries>(chart->Chart()->Series(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->Title, u"Sales");
    ASSERT_EQ(chart->SeriesData()->Count(), 1);
    const TqorSeriesItem* item = chart->SeriesData()->Items(0);
    EXPECT_EQ(item->DataType(), dtBandData);
    EXPECT_EQ(item->DataBand(), masterData);
    EXPECT_EQ(item->Source(0), u"Sales.\"Name\"");
    EXPECT_EQ(item->Source(1), u"Sales.\"Amount\"");
    EXPECT_EQ(item->TopN(), 2);
    EXPECT_EQ(item->TopNCaption(), u"Rest");
    EXPECT_EQ(item->SortOrder(), soAscending);
    EXPECT_EQ(chart->Name(), u"Chart1");
    EXPECT_EQ(chart->Chart()->View3DOptions()->Elevation, 300);
    // The bound chart collects its band's records.
    // The open designer shows these very objects: the template is kept, not read back.
    report->EngineOptions()->SetDestroyForms(false);
    ASSERT_TRUE(Prepare()) << report->Errors()->Text().toStdString();
    EXPECT_EQ(PreparedValues(1), QStringList({";1;2", ";3"}));

    // Cancel leaves the chart exactly as it was, whatever was done in the window.
    const QString before = chart->AllDiff(nullptr);
    EXPECT_FALSE(EditWithEditor([this] {
        ClickTree(0);
        form->DBSourceRB->SetIsChecked(true);
        form->DatasetsCB->SetItemIndex(0);
        form->TopNE->SetText(QStringLiteral("7"));
        ClickTree(-1);
        form->Chart()->Chart()->Title()->Text = QStringLiteral("Changed");
        AddFromGallery(0);
        form->CancelB->Click();
    }));
    EXPECT_EQ(chart->AllDiff(nullptr), before);
    EXPECT_EQ(chart->SeriesData()->Items(0)->DataBand(), masterData);
}

TEST_F(ChartEditorTest, PanelIsStoredWhenAnotherSeriesIsPicked) {
    chart->AddSeries(csLine);
    chart->AddSeries(csPie);
    Open();
    ClickTree(0);
    form->DBSourceRB->SetIsChecked(true);
    form->DatasetsCB->SetItemIndex(0);
    form->ValuesCB[1]->SetItemIndex(2); // Sales."Amount"
    form->XTypeCB->SetItemIndex(int(xtNumber));
    ClickTree(1);
    const TqorSeriesItem* first = form->Chart()->SeriesData()->Items(0);
    EXPECT_EQ(first->DataSet(), salesSet);
    EXPECT_EQ(first->DataSetName(), u"Sales");
    EXPECT_EQ(first->Source(1), u"Sales.\"Amount\"");
    EXPECT_EQ(first->XType(), xtNumber);
    EXPECT_FALSE(form->Modified());
    // Showing a binding selects what it holds.
    ClickTree(0);
    EXPECT_TRUE(form->DBSourceRB->IsChecked());
    EXPECT_EQ(form->DatasetsCB->ItemIndex(), 0);
    EXPECT_EQ(form->ValuesCB[1]->ItemIndex(), 2);
    EXPECT_EQ(form->XTypeCB->ItemIndex(), int(xtNumber));
    EXPECT_FALSE(form->Modified());
    // The inspector shows the series, and the chart when the root is picked, without the
    // properties the editor hides.
    EXPECT_TRUE(RowNames().contains(QStringLiteral("Active")));
    EXPECT_FALSE(RowNames().contains(QStringLiteral("Name")));
    ClickTree(-1);
    EXPECT_EQ(form->CurSeries(), nullptr);
    EXPECT_TRUE(RowNames().contains(QStringLiteral("View3D")));
    EXPECT_FALSE(RowNames().contains(QStringLiteral("MarginLeft")));
}

// A source that is no field of the dataset (an expression, fixed data) shows in its row and
// comes back unchanged.
TEST_F(ChartEditorTest, SourcesThatAreNoFieldsShowInTheirRows) {
    const QString millions = QStringLiteral("<Sales.\"Amount\"> / 1000000");
    chart->AddSeries(csHorizBar);
    TqorSeriesItem* fromTable = chart->SeriesData()->Items(0);
    fromTable->SetDataType(dtDBData);
    fromTable->SetDataSetName(QStringLiteral("Sales"));
    fromTable->SetSource(0, QStringLiteral("Sales.\"Name\""));
    fromTable->SetSource(1, millions);
    chart->AddSeries(csPie);
    TqorSeriesItem* fixed = chart->SeriesData()->Items(1);
    fixed->SetDataType(dtFixedData);
    fixed->SetSource(0, QStringLiteral("North;South"));
    fixed->SetSource(1, QStringLiteral("38;27"));
    OpenDesigner();
    EXPECT_TRUE(EditWithEditor([&] {
        ClickTreeRow(0);
        ASSERT_EQ(form->CurSeries(), form->Chart()->SeriesData()->Items(0));
        EXPECT_EQ(RowText(0), u"Sales.\"Name\"");
        EXPECT_EQ(RowText(1), millions);
        // The dataset's fields are still offered beside it.
        EXPECT_GE(form->ValuesCB[1]->Items()->IndexOf(QStringLiteral("Sales.\"Amount\"")), 0);
        EXPECT_EQ(RowText(2), QString());
        // Another label stores the panel: the expression stays as it was.
        form->ValuesCB[0]->SetItemIndex(
            form->ValuesCB[0]->Items()->IndexOf(QStringLiteral("Sales.\"Country\"")));
        ClickTreeRow(1);
        EXPECT_EQ(RowText(0), u"North;South");
        EXPECT_EQ(RowText(1), u"38;27");
        form->OkB->Click();
    }));
    EXPECT_EQ(chart->SeriesData()->Items(0)->Source(0), u"Sales.\"Country\"");
    EXPECT_EQ(chart->SeriesData()->Items(0)->Source(1), millions);
    EXPECT_EQ(chart->SeriesData()->Items(1)->Source(1), u"38;27");
}

// At the application's font and a quarter larger, the data panel of a series of either kind shows
// every row whole inside its group, and the window holds the panel.
TEST_F(ChartEditorTest, DataPanelShowsEveryRowWholeAtTwoFontSizes) {
    chart->AddSeries(csBar);
    chart->AddSeries(csPie);
    OpenDesigner();
    qortest::GeometryCheck check;
    check.Name = [](const QWidget* widget) {
        const TControl* control = ControlOfWidget(widget);
        return control ? control->Name() : QString();
    };
    // The bindings have no data yet: nothing to pick.
    check.EmptyCombosAllowed = {QStringLiteral("DatasetsCB"), QStringLiteral("DatabandsCB")};
    for (int row = 1; row <= 6; ++row)
        check.EmptyCombosAllowed.append(QStringLiteral("Values%1CB").arg(row));
    for (const qreal scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        const qortest::ApplicationFontScope font(scale);
        EditWithEditor([&] {
            for (const int series : {0, 1}) {
                ClickTreeRow(series);
                ASSERT_TRUE(form->SourcePanel->Visible());
                const QStringList faults = check.Faults(form->SourcePanel->Widget());
                EXPECT_TRUE(faults.isEmpty()) << series << ":\n" << faults.join(u'\n').toStdString();
                const QWidget* panel = form->SourcePanel->Widget();
                EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry()));
            }
            form->CancelB->Click();
        });
    }
}

TEST_F(ChartEditorTest, RefusedTopNStoresNothingAndKeepsTheWindowOpen) {
    chart->AddSeries(csBar);
    chart->AddSeries(csLine);
    Open();
    ClickTree(0);
    form->BandSourceRB->SetIsChecked(true);
    form->TopNE->SetText(QStringLiteral("many"));
    const TqorSeriesItem* first = form->Chart()->SeriesData()->Items(0);
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { ClickTree(1); }, [&] { form->AddBClick(nullptr); }, [&] { form->OkB->Click(); }}) {
        interaction->ClearRequests();
        action();
        ASSERT_EQ(interaction->Requests().size(), 1u);
        EXPECT_EQ(interaction->Requests()[0].Message.Type, mtError);
        EXPECT_EQ(first->DataType(), dtDBData);
        EXPECT_EQ(form->CurSeries(), first);
        EXPECT_EQ(form->ChartTree->Selected(), form->ChartTree->Items(0)->Items(0));
        EXPECT_EQ(form->ModalResult(), mrNone);
        EXPECT_EQ(form->Chart()->Chart()->SeriesCount(), 2);
    }
    form->TopNE->SetText(QStringLiteral("4"));
    form->OkB->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(first->DataType(), dtBandData);
    EXPECT_EQ(first->TopN(), 4);
}

TEST_F(ChartEditorTest, DeletingAndMovingKeepTreeSeriesAndBindingsInStep) {
    for (TqorChartSeries kind : {csLine, csBar, csArea})
        chart->AddSeries(kind);
    for (int i = 0; i < 3; ++i)
        chart->SeriesData()->Items(i)->SetTopN(10 + i);
    Open();
    // Per series: its kind, its binding's TopN, and whether its tree item names it.
    const auto kinds = [this] {
        QStringList out;
        TCustomChart* c = form->Chart()->Chart();
        for (int i = 0; i < c->SeriesCount(); ++i) {
            const QString name = GetGallerySeriesName(c->Series(i));
            const bool named = form->ChartTree->Items(0)->Items(i)->Text() ==
                               name + QStringLiteral(" - ") + c->Series(i)->Name();
            out << QStringLiteral("%1/%2%3")
                       .arg(name)
                       .arg(form->Chart()->SeriesData()->Items(i)->TopN())
                       .arg(named ? QString() : QStringLiteral("/unnamed"));
        }
        return out;
    };
    ClickTree(1);
    form->TopNE->SetText(QStringLiteral("99")); // dropped with the series
    form->DeleteBClick(nullptr);
    EXPECT_EQ(kinds(), QStringList({"Line/10", "Area/12"}));
    EXPECT_EQ(form->CurSeries(), nullptr);
    EXPECT_EQ(form->ChartTree->Selected(), form->ChartTree->Items(0));
    EXPECT_FALSE(form->Modified());

    ClickTree(1);
    form->UPBClick(nullptr);
    EXPECT_EQ(kinds(), QStringList({"Area/12", "Line/10"}));
    EXPECT_EQ(form->CurSeries(), form->Chart()->SeriesData()->Items(0));
    form->DownBClick(nullptr);
    EXPECT_EQ(kinds(), QStringList({"Line/10", "Area/12"}));
}

TEST_F(ChartEditorTest, InspectorGoesWithTheWindow) {
    Open();
    TqorObjectInspector* inspector = form->Inspector();
    EXPECT_EQ(inspector->Owner(), designer.get());
    EXPECT_EQ(inspector->Box->Parent(), form->InspSite);
    const int handle = inspector->ObjectHandle();
    form = nullptr;
    owned.reset();
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);
}

TEST_F(ChartEditorTest, MenuCommandsActOnEveryModifiableChart) {
    OpenDesigner();
    auto* other = Construct<TqorChartView>(chart->Parent());
    other->SetName(QStringLiteral("Chart2"));
    other->SetRestrictions(TqorRestrictions{rfDontModify});
    designer->SelectedObjects() = {chart, other};
    TObjectPtr<TPopupMenu> menu(Construct<TPopupMenu>(nullptr));
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(chart, designer.get(), menu.get()));
    editor->GetMenuItems();
    ASSERT_GE(menu->ItemsCount(), 2);
    EXPECT_EQ(menu->Items(0)->Text(), u"3D View");
    EXPECT_EQ(menu->Items(0)->Tag(), 1);
    EXPECT_TRUE(menu->Items(0)->IsChecked());
    EXPECT_EQ(menu->Items(1)->Text(), u"Show Axis");
    EXPECT_EQ(menu->Items(1)->Tag(), 2);

    EXPECT_TRUE(editor->Execute(1, false));
    EXPECT_FALSE(chart->Chart()->View3D);
    EXPECT_TRUE(other->Chart()->View3D);
    EXPECT_TRUE(editor->Execute(2, false));
    EXPECT_FALSE(chart->Chart()->AxisVisible);
    EXPECT_TRUE(other->Chart()->AxisVisible);
    designer->SelectedObjects() = {other};
    EXPECT_FALSE(editor->Execute(1, true));
}

TEST_F(ChartEditorTest, ViewCommandsFollowTheChartCommands) {
    OpenDesigner();
    auto* other = Construct<TqorChartView>(chart->Parent());
    other->SetName(QStringLiteral("Chart2"));
    other->SetRestrictions(TqorRestrictions{rfDontModify});
    chart->SetShiftMode(smWhenOverlapped);
    chart->SetPrintable(false);
    designer->SelectedObjects() = {chart, other};
    TObjectPtr<TPopupMenu> menu(Construct<TPopupMenu>(nullptr));
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(chart, designer.get(), menu.get()));
    editor->GetMenuItems();
    ASSERT_EQ(menu->ItemsCount(), 6);
    const struct {
        int Tag;
        bool Checked;
    } items[] = {{50, false}, {51, true}, {52, true}, {53, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->Items(i + 2)->Tag(), items[i].Tag);
        EXPECT_EQ(menu->Items(i + 2)->IsChecked(), items[i].Checked) << items[i].Tag;
    }

    // Each command reaches the chart that may be modified and leaves the other alone.
    const struct {
        int Tag;
        bool Checked;
        std::function<bool(TqorChartView*)> Took;
    } commands[] = {
        {50, true, [](TqorChartView* c) { return c->ShiftMode() == smAlways; }},
        {51, false, [](TqorChartView* c) { return c->ShiftMode() == smDontShift; }},
        {52, false, [](TqorChartView* c) { return !c->Visible(); }},
        {53, true, [](TqorChartView* c) { return c->Printable(); }},
    };
    other->SetPrintable(false);
    for (const auto& command : commands) {
        EXPECT_TRUE(editor->Execute(command.Tag, command.Checked)) << command.Tag;
        EXPECT_TRUE(command.Took(chart)) << command.Tag;
    }
    EXPECT_EQ(other->ShiftMode(), smAlways);
    EXPECT_TRUE(other->Visible());
    EXPECT_FALSE(other->Printable());
    // The chart's own settings stay as they were.
    EXPECT_TRUE(chart->Chart()->View3D);
    EXPECT_TRUE(chart->Chart()->AxisVisible);
}

} // namespace
