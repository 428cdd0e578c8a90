// Every window and dialog the program can show, opened the way a user opens it, looked at at the
// application's font and again with that font a quarter larger: nothing overlaps, nothing is cut
// off, every box shows its value, the texts that follow the application font really grew, and the
// window fits a screen of 1280 x 800. The object inspector, in the designer and in the chart
// editor, shows every property name whole or in a tool tip.
// QOR_SAVE_SCREENSHOTS keeps pictures of a few of them at both sizes in the tests' data (the larger
// ones named "_125"), and the designer's at the default font in the docs.
#include "common/TestSupport.h"
#include "common/WindowGeometry.h"
#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "demo/vitrine_fixture.h"
#include "designer/qorDesgn.h"
#include "designer/qorDesgnEditors_dialogs.h"
#include "designer/qorDesgn_docks.h"
#include "designer/qorEditMemo.h"
#include "designer/qorInsp.h"
#include "designer/qorWatchForm.h"
#include "designer/vuk_synmemo.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_form.h"
#include "objects/qorChartEditor.h"
#include "platform/ControlsTabs.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_page_base.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorClass_picture.h"
#include "report/qorClass_report.h"
#include "report/qorDsgnIntf.h"
#include "report/qorDsgnIntf_props.h"
#include "report/qorInheritError.h"
#include "report/qorModalForm.h"
#include "report/qorPassw.h"
#include "report/qorProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using vitrinetest::SampleFolder;

// A laptop's screen; 1600 x 1000 at a scale of 125 % is as small.
constexpr QSize SmallScreen(1280, 800);

// A control's name, else its class.
QString ControlName(const QWidget* widget) {
    const TControl* control = ControlOfWidget(widget);
    if (!control) return QString();
    return control->Name().isEmpty() ? control->ClassName() : control->Name();
}

// Looks at a window while it shows.
using Look = std::function<void(TCommonCustomForm& window)>;

class WindowGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        VitrineAppDir() = SampleFolder();
        data.reset(Construct<TDataModule3>());
        vitrine.reset(Construct<TForm2>());
        vitrine->FReport->EngineOptions()->SetNewSilentMode(simSilent);
    }
    void TearDown() override {
        qorSetModalFormHook({});
        if (designer) designer->Hide();
        designer.reset();
        vitrine.reset();
        data.reset();
    }

public:
    TqorReport* Report() { return vitrine->FReport; }

    void Load(int sample) {
        ASSERT_TRUE(Report()->LoadFromFile(SampleFolder() + QStringLiteral("%1.qo3").arg(sample)));
    }

    // The designer window on sample `sample`, shown.
    TqorDesignerForm* Designer(int sample) {
        if (designer) designer->Hide();
        designer.reset();
        Report()->Designer = nullptr;
        Load(sample);
        designer.reset(static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, Report(), false)));
        Report()->Designer = designer.get();
        designer->Show();
        QCoreApplication::processEvents();
        return designer.get();
    }

    // The first object of class T (or of that class name) of the report open in the designer,
    // selected on its page.
    template <class T = TqorComponent>
    T* Select(const QString& className = QString()) {
        for (TqorComponent* object : Report()->AllObjects()) {
            auto* found = ObjectAs<T>(object);
            if (!found || (!className.isEmpty() && object->ClassName() != className)) continue;
            designer->SetPage(ObjectAs<TqorPage>(found->Page()));
            designer->SelectedObjects() = {found};
            return found;
        }
        ADD_FAILURE() << "no " << T::StaticClass()->ClassName().toStdString() << " "
                      << className.toStdString() << " in the sample";
        return nullptr;
    }

    // Runs `open`, which shows a modal window: `look` sees it, then it is cancelled.
    static void Modal(const Look& look, const std::function<void()>& open) {
        bool shown = false;
        qorSetModalFormHook([&](TCommonCustomForm& form) {
            // A window the looked-at one opens in turn is left to its own row.
            if (shown) return form.SetModalResult(mrCancel);
            shown = true;
            QCoreApplication::processEvents();
            look(form);
            form.SetModalResult(mrCancel);
        });
        open();
        qorSetModalFormHook({});
        EXPECT_TRUE(shown) << "the window did not show";
    }

    // The component editor of `object` in the designer, editing it.
    void EditObject(TqorComponent* object) {
        TObjectPtr<TPopupMenu> menu(Construct<TPopupMenu>(nullptr));
        std::unique_ptr<TqorComponentEditor> editor(
            qorComponentEditors()->GetComponentEditor(object, designer.get(), menu.get()));
        ASSERT_TRUE(editor && editor->HasEditor());
        editor->Edit();
    }

    // The property editor of `property` of `object`, editing it.
    void EditProperty(TPersistent* object, const QString& property) {
        TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({object}, designer.get());
        for (int i = 0; i < list->Count(); ++i)
            if (list->Items(i)->Editor()->GetName() == property) {
                list->Items(i)->Editor()->Edit();
                return;
            }
        ADD_FAILURE() << "no property " << property.toStdString();
    }

    void Click(const char* menuItem) {
        auto* item = ObjectAs<TMenuItem>(designer->FindControl(QString::fromLatin1(menuItem)));
        ASSERT_NE(item, nullptr) << menuItem;
        item->Click();
    }

    // A window shown without waiting, looked at and hidden.
    static void Shown(TCommonCustomForm& window, const Look& look) {
        window.Show();
        QCoreApplication::processEvents();
        look(window);
        window.Hide();
    }

    // An export dialog on the sample's prepared pages.
    template <class Filter>
    void Export(const Look& look) {
        Load(2);
        ASSERT_TRUE(Report()->PrepareReport(true));
        TObjectPtr<Filter> filter(Construct<Filter>(nullptr));
        filter->Report = Report();
        Modal(look, [&] { filter->ShowModal(); });
    }

    HeadlessInteractionScope headless;
    TObjectPtr<TDataModule3> data;
    TObjectPtr<TForm2> vitrine;
    TObjectPtr<TqorDesignerForm> designer;
};

struct WindowCase {
    const char* Name;
    std::function<void(WindowGeometryTest&, const Look&)> Open;
    // Combo boxes that rightly show nothing in this window.
    QStringList EmptyCombos = {};
    // The picture kept of it, when kept.
    const char* Screenshot = nullptr;
};

const std::vector<WindowCase>& Windows() {
    using T = WindowGeometryTest;
    static const std::vector<WindowCase> windows = {
        {"Vitrine",
         [](T& t, const Look& look) {
             TTreeViewItem* simple = t.vitrine->FindSample(QStringLiteral("Simple list"));
             simple->ParentItem()->SetIsExpanded(true);
             t.vitrine->TreeView1->SetSelected(simple);
             T::Shown(*t.vitrine, look);
         }},
        {"preview window",
         [](T& t, const Look& look) {
             t.Load(2);
             ASSERT_TRUE(t.Report()->PrepareReport(true));
             t.vitrine->PreviewClick(nullptr);
             auto* window = ObjectAs<TqorPreviewForm>(t.Report()->PreviewForm);
             ASSERT_NE(window, nullptr);
             QCoreApplication::processEvents();
             look(*window);
             window->Close();
             QCoreApplication::processEvents();
         },
         {},
         "preview_window.png"},
        {"page settings",
         [](T& t, const Look& look) {
             t.Load(2);
             ASSERT_TRUE(t.Report()->PrepareReport(true));
             T::Modal(look, [&] { t.vitrine->FPreview->PageSetupDlg(); });
         },
         {},
         "page_settings.png"},
        {"HTML export", [](T& t, const Look& look) { t.Export<TqorHTMLExport>(look); }},
        {"text export", [](T& t, const Look& look) { t.Export<TqorSimpleTextExport>(look); }},
        {"BMP export", [](T& t, const Look& look) { t.Export<TqorBMPExport>(look); }},
        {"JPEG export", [](T& t, const Look& look) { t.Export<TqorJPEGExport>(look); }},
        {"TIFF export", [](T& t, const Look& look) { t.Export<TqorTIFFExport>(look); }},
        {"GIF export", [](T& t, const Look& look) { t.Export<TqorGIFExport>(look); }},
        {"PNG export", [](T& t, const Look& look) { t.Export<TqorPNGExport>(look); }},
        {"designer, report page", [](T& t, const Look& look) { look(*t.Designer(2)); }, {}, "designer.png"},
        {"designer, dialog page",
         [](T& t, const Look& look) {
             t.Designer(43);
             t.Select<TqorDialogPage>();
             look(*t.designer);
         },
         // Known: the font-name box lists only some fonts, not the dialog's own yet.
         {QStringLiteral("FontNameCB")}},
        {"designer, data page",
         [](T& t, const Look& look) {
             t.Designer(2);
             t.Select<TqorDataPage>();
             look(*t.designer);
         }},
        {"designer, code page",
         [](T& t, const Look& look) {
             t.Designer(43)->SwitchToCodeWindow();
             look(*t.designer);
         }},
        {"memo editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             auto* memo = t.Select<TqorMemoView>();
             T::Modal(look, [&] { t.EditObject(memo); });
         },
         {},
         "memo_editor.png"},
        {"system text editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             auto* memo = Construct<TqorSysMemoView>(t.Select<TqorBand>());
             memo->SetText(QStringLiteral("[PAGE#]"));
             T::Modal(look, [&] { t.EditObject(memo); });
         },
         // The aggregate's parts are the user's to choose; a system variable is chosen.
         {QStringLiteral("FunctionCB"), QStringLiteral("DataBandCB"), QStringLiteral("DataSetCB"),
          QStringLiteral("DataFieldCB")}},
        {"format editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             auto* memo = t.Select<TqorMemoView>();
             T::Modal(look, [&] { t.EditProperty(memo, QStringLiteral("DisplayFormat")); });
         }},
        {"frame editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             auto* memo = t.Select<TqorMemoView>();
             T::Modal(look, [&] { t.EditProperty(memo, QStringLiteral("Frame")); });
         }},
        {"picture editor",
         [](T& t, const Look& look) {
             t.Designer(8);
             auto* picture = t.Select<TqorPictureView>();
             T::Modal(look, [&] { t.EditObject(picture); });
         }},
        {"strings editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look,
                      [&] { t.EditProperty(t.Report()->ReportOptions(), QStringLiteral("Description")); });
         }},
        {"page editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.EditObject(t.Select<TqorReportPage>()); });
         }},
        {"data band editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.EditObject(t.Select<TqorMasterData>()); });
         }},
        {"group editor",
         [](T& t, const Look& look) {
             t.Designer(3);
             T::Modal(look, [&] { t.EditObject(t.Select<TqorGroupHeader>()); });
         }},
        {"expression editor",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.designer->InsertExpression(QString()); });
         }},
        {"report options",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("ReportSettingsMI"); });
         }},
        {"report data",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("ReportDataMI"); });
         }},
        {"variables",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("VariablesMI"); });
         }},
        {"styles",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("ReportStylesMI"); });
         }},
        {"designer options",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("OptionsMI"); });
         },
         // Known: the font and size lists of the text editors are not filled yet.
         {QStringLiteral("CodeWindowFontCB"), QStringLiteral("CodeWindowSizeCB"),
          QStringLiteral("MemoEditorFontCB"), QStringLiteral("MemoEditorSizeCB")},
         "designer_options.png"},
        {"tab order",
         [](T& t, const Look& look) {
             t.Designer(43);
             t.Select<TqorDialogPage>();
             T::Modal(look, [&] { t.Click("TabOrderMI"); });
         }},
        {"search",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("FindMI"); });
         }},
        {"replace",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("ReplaceMI"); });
         }},
        {"code search",
         [](T&, const Look& look) {
             TObjectPtr<TvukSynMemoSearch> search(Construct<TvukSynMemoSearch>(nullptr));
             T::Shown(*search, look);
         }},
        {"about",
         [](T& t, const Look& look) {
             t.Designer(2);
             T::Modal(look, [&] { t.Click("AboutMI"); });
         }},
        {"evaluate",
         [](T& t, const Look& look) {
             t.Designer(43)->SwitchToCodeWindow();
             T::Modal(look, [&] { TqorDesignerDocks::Evaluate(*t.designer, QStringLiteral("1 + 2")); });
         }},
        {"watch",
         [](T& t, const Look& look) {
             t.Designer(43)->SwitchToCodeWindow();
             TqorWatchForm* watches = nullptr;
             for (int i = 0; i < t.designer->ComponentCount() && !watches; ++i)
                 watches = ObjectAs<TqorWatchForm>(t.designer->Components(i));
             ASSERT_NE(watches, nullptr);
             T::Modal(look, [&] { watches->AddBClick(nullptr); });
         }},
        {"cross-tab editor",
         [](T& t, const Look& look) {
             t.Designer(63);
             T::Modal(look, [&] { t.EditObject(t.Select(QStringLiteral("TqorDBCrossView"))); });
         },
         {},
         "cross_editor.png"},
        {"chart editor",
         [](T& t, const Look& look) {
             t.Designer(24);
             T::Modal(look, [&] { t.EditObject(t.Select(QStringLiteral("TqorChartView"))); });
         },
         {},
         "chart_editor.png"},
        {"progress",
         [](T&, const Look& look) {
             TObjectPtr<TqorProgress> progress(Construct<TqorProgress>(nullptr));
             progress->Execute(10, QStringLiteral("Page 1"), true, true);
             QCoreApplication::processEvents();
             look(*progress);
             progress->Hide();
         }},
        {"password",
         [](T&, const Look& look) {
             TObjectPtr<TqorPasswordForm> password(Construct<TqorPasswordForm>(nullptr));
             T::Shown(*password, look);
         }},
        {"inheritance error",
         [](T&, const Look& look) {
             TObjectPtr<TqorInheritErrorForm> question(Construct<TqorInheritErrorForm>(nullptr));
             T::Shown(*question, look);
         }},
    };
    return windows;
}

// The faults of `form` with each page of each of its tab controls shown in turn.
QStringList FaultsOnEveryTab(const qortest::GeometryCheck& check, TCommonCustomForm& form) {
    QStringList faults = check.Faults(form.Widget());
    ForEachControl<TTabControl>(&form, [&](TTabControl* tabs) {
        const int shown = tabs->TabIndex();
        for (int i = 0; i < tabs->TabCount(); ++i) {
            if (i == shown || !tabs->Widget()->isVisibleTo(form.Widget())) continue;
            tabs->SetTabIndex(i);
            QCoreApplication::processEvents();
            for (const QString& fault : check.Faults(form.Widget()))
                if (!faults.contains(fault)) faults.append(fault);
        }
        tabs->SetTabIndex(shown);
    });
    return faults;
}

// The pixel sizes the shown text controls of `form` draw at, where their fonts give no size of
// their own: what the application font decides.
std::vector<int> FollowingFontSizes(TCommonCustomForm& form) {
    std::vector<int> sizes;
    ForEachControl<TTextControl>(&form, [&](TTextControl* text) {
        if (text->Widget()->isVisibleTo(form.Widget()) && !text->Font()->GivenParts().Contains(fpSize))
            sizes.push_back(QFontInfo(text->Widget()->font()).pixelSize());
    });
    return sizes;
}

TEST_F(WindowGeometryTest, EveryWindowFitsItsTextsAtTwoFontSizes) {
    const QByteArray keep = qgetenv("QOR_SAVE_SCREENSHOTS");
    std::map<std::string, std::vector<int>> defaultSizes;
    for (const qreal scale : {1.0, 1.25}) {
        const qortest::ApplicationFontScope font(scale);
        for (const WindowCase& window : Windows()) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 %")
                             .arg(QString::fromLatin1(window.Name))
                             .arg(scale * 100)
                             .toStdString());
            TearDown();
            SetUp();
            qortest::GeometryCheck check;
            check.Name = ControlName;
            check.EmptyCombosAllowed = window.EmptyCombos;
            check.OverlapsAllowed = {
                // The inspector's in-place editors ride over the row they edit.
                {QStringLiteral("PB"), QStringLiteral("Edit1")},
                {QStringLiteral("PB"), QStringLiteral("EditPanel")},
                {QStringLiteral("PB"), QStringLiteral("ComboPanel")},
                // The design workspace lies over the printable part of the paper it edits.
                {QStringLiteral("TMarginsPanel"), QStringLiteral("TDesignerWorkspace")},
            };
            window.Open(*this, [&](TCommonCustomForm& form) {
                const QStringList faults = FaultsOnEveryTab(check, form);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                // It needs no more than a small screen, frame included.
                const QSize outer = form.Widget()->frameGeometry().size();
                EXPECT_LE(outer.width(), SmallScreen.width());
                EXPECT_LE(outer.height(), SmallScreen.height());
                // The larger pass is no pass unless the texts really grew.
                const std::vector<int> sizes = FollowingFontSizes(form);
                std::vector<int>& atDefault = defaultSizes[window.Name];
                if (scale == 1.0) {
                    atDefault = sizes;
                    EXPECT_FALSE(sizes.empty()) << "no text follows the application font";
                } else {
                    ASSERT_EQ(sizes.size(), atDefault.size());
                    for (size_t i = 0; i < sizes.size(); ++i)
                        EXPECT_GT(sizes[i], atDefault[i]) << i;
                }
                if (keep.isEmpty() || !window.Screenshot) return;
                QString name = QString::fromLatin1(window.Screenshot);
                if (scale != 1.0) name.replace(QStringLiteral(".png"), QStringLiteral("_125.png"));
                EXPECT_TRUE(qortest::SaveSmallScreenshot(
                    form.Widget(), QStringLiteral(QOR_TEST_DATA_DIR "/demo/screenshots/") + name));
                if (name == u"designer.png") {
                    EXPECT_TRUE(qortest::SaveSmallScreenshot(
                        form.Widget(), QStringLiteral(QOR_TEST_DATA_DIR "/../../docs/designer.png")));
                }
            });
        }
    }
}

// Hovers over the name of each row of the inspector's grid: a name its cell cuts shows whole in
// a tip.
void ExpectCutNamesInTips(TqorObjectInspector& inspector) {
    QWidget* grid = inspector.PB->Widget();
    for (int i = 0; i < inspector.Count(); ++i) {
        const QString name = inspector.GetItem(i)->Editor()->GetName();
        const QPoint at = QPointF(15, (i + 0.5) * inspector.RowHeight()).toPoint();
        QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QCoreApplication::sendEvent(grid, &help);
        QRectF cell;
        if (inspector.CutTextAt(QPointF(at), cell).isEmpty()) continue;
        EXPECT_TRUE(QToolTip::isVisible()) << name.toStdString();
        EXPECT_EQ(QToolTip::text(), name);
    }
}

TEST_F(WindowGeometryTest, TheInspectorShowsEveryNameWholeOrInATip) {
    const qortest::ApplicationFontScope font(1.25);
    // The designer's, on a report page.
    Designer(24);
    Select<TqorReportPage>();
    TqorObjectInspector* inspector = designer->Inspector();
    inspector->UpdateProperties();
    QCoreApplication::processEvents();
    ASSERT_GT(inspector->Count(), 20);
    ExpectCutNamesInTips(*inspector);

    // The chart editor's, on the chart.
    Modal(
        [&](TCommonCustomForm& form) {
            auto* editor = ObjectAs<TqorChartEditorForm>(&form);
            ASSERT_NE(editor, nullptr);
            TqorObjectInspector* chart = editor->Inspector();
            QCoreApplication::processEvents();
            ASSERT_GT(chart->Count(), 10);
            // The names' column widened for them beyond the half it was given.
            EXPECT_GT(chart->SplitterPos(), chart->PB->Width() / 2);
            ExpectCutNamesInTips(*chart);
        },
        [&] { EditObject(Select(QStringLiteral("TqorChartView"))); });
}

} // namespace
