// The designer's object palette with the add-in objects registered: every object and category
// it offers shows a picture of its own, drawn for it rather than the plain object's, and the
// buttons a kind of page shows stand one below the other inside the palette.
#include "common/ButtonPictures.h"
#include "designer/qorDesgn.h"
#include "designer/qorDesgn_icons.h"
#include "designer_fixture.h"
#include "platform/Interaction.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"

namespace {

class PaletteTest : public CrossDesignerTest {
protected:
    void TearDown() override {
        report->Designer = nullptr;
        form.reset();
        CrossDesignerTest::TearDown();
    }
    void Open() {
        form.reset(static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), false)));
        report->Designer = form.get();
    }

    HeadlessInteractionScope interaction;
    TObjectPtr<TqorDesignerForm> form;
};

TEST_F(PaletteTest, EveryObjectOnThePaletteIsToldApartAtAGlance) {
    Open();
    qortest::ExpectButtonsHaveOwnPictures(*form);
    QStringList offered;
    for (int i = 0; i < qorObjects()->Count(); ++i) {
        const TqorObjectItem* entry = qorObjects()->Items(i);
        const auto* button =
            form->Find<TToolButton>(QStringLiteral("ObjectButton%1").arg(i).toLatin1().constData());
        if (!button) continue; // a class offered in its category's menu
        offered << (entry->ClassRef ? entry->ClassRef->ClassName() : entry->CategoryName);
        EXPECT_NE(button->IconName(), qorDesignerArtwork("object")) << offered.last().toStdString();
    }
    for (const char* addIn : {"TqorCrossView", "TqorDBCrossView", "TqorChartView", "TqorGradientView",
                              "TqorComboBoxControl", "TqorDateEditControl", "TqorImageControl"})
        EXPECT_TRUE(offered.contains(QLatin1String(addIn))) << addIn;
    EXPECT_EQ(offered.size(), 24);
}

TEST_F(PaletteTest, ShownButtonsStandOneBelowTheOtherOnEveryKindOfPage) {
    auto* dialog = Construct<TqorDialogPage>(report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    auto* dotMatrix = Construct<TqorDMPPage>(report.get());
    dotMatrix->SetName(QStringLiteral("DotMatrix1"));
    Open();
    const struct {
        TqorPage* Page;
        int Shown; // the tools and the band button where they apply, and the page's objects
    } pages[] = {{page, 6 + 9}, {dialog, 1 + 12}, {dotMatrix, 6 + 6}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.Page->Name().toStdString());
        form->SetPage(c.Page);
        float bottom = 0;
        int shown = 0;
        for (TFmxObject* child : form->ObjectsTB1->ChildList()) {
            const auto* button = ObjectAs<TToolButton>(child);
            if (!button || !button->Visible()) continue;
            ++shown;
            EXPECT_GE(button->Position()->Y(), bottom) << button->Name().toStdString();
            bottom = button->Position()->Y() + button->Height();
        }
        EXPECT_EQ(shown, c.Shown);
        EXPECT_LE(bottom, form->ObjectsTB1->Height());
    }
}

} // namespace
