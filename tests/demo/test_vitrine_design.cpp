// Vitrine's Design button: the chosen sample's template opens in the designer window, and the
// main window's report is the one designed.
#include "common/TestSupport.h"
#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "designer/qorDesgn.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(VitrineDesign, DesignButtonOpensTheDesignerOnTheSample) {
    // The headless service stands in for the desktop for the whole test. Data and templates are
    // written into a fresh folder that the test points the application at.
    HeadlessInteractionScope headless;
    QTemporaryDir dir;
    qorVitrineInitialize();
    qorWriteVitrineData(dir.path() + QStringLiteral("/Data"));
    qorWriteVitrineTemplates(dir.path());
    VitrineAppDir() = dir.path() + u'/';
    TObjectPtr<TDataModule3> data(Construct<TDataModule3>());
    TObjectPtr<TForm2> form(Construct<TForm2>());
    // Silent mode keeps the engine from showing messages.
    form->FReport->EngineOptions()->SetNewSilentMode(simSilent);
    TTreeViewItem* simple = form->FindSample(QStringLiteral("Simple list"));
    simple->ParentItem()->SetIsExpanded(true);
    form->TreeView1->SetSelected(simple);

    QString caption;
    QString page;
    // The designer runs modally, so Button2Click returns only once it closes. This timer fires
    // inside that loop every 10 ms. When it finds the designer visible it records the caption and
    // page name, then closes it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* designer = ObjectAs<TqorDesignerForm>(form->FReport->Designer);
        if (!designer || !designer->Visible()) return;
        caption = designer->Caption();
        if (designer->Page()) page = designer->Page()->Name();
        designer->Close();
    });
    closer.start();
    form->Button2Click(form->Button2);
    closer.stop();
    // The caption names the sample's file, 2.qo3.
    EXPECT_EQ(caption, QStringLiteral("Qorbis - 2.qo3"));
    EXPECT_EQ(page, QStringLiteral("Page1"));
    // After closing, the report no longer holds a designer. The report is not marked modified,
    // since nothing was changed.
    EXPECT_EQ(form->FReport->Designer, nullptr);
    EXPECT_FALSE(form->FReport->Modified);
}

} // namespace
