#include "demo/VitrineStartup.h"

#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "designer/qorDesignerInit.h"
#include "engine/qorEngineInit.h"
#include "foundation/qorCtrls.h"
#include "foundation/qorFMX.h"
#include "objects/qorObjectsInit.h"
#include "report/qorClass.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

#include <QApplication>
#include <QTimer>

void qorVitrineInitialize() {
    static const bool done = [] {
        vukInitialize();
        qorResourcesInitialize();
        qorFMXInitialize();
        qorCtrlsInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        qorDesignerInitialize();
        qorObjectsInitialize();
        return true;
    }();
    (void)done;
}

int qorVitrineRun() {
    qorVitrineInitialize();
    Form2 = Construct<TForm2>(Application());
    DataModule3 = Construct<TDataModule3>(Application());
    // The main window is the program's main form: once it has agreed to close, the program
    // ends, modal windows included. Its own close only hides it, which would leave the
    // program running with no window.
    Form2->OnClose = TCloseEvent([](TObject*, TCloseAction& action) {
        if (action != caNone) Application()->Terminate();
    });
    Form2->Show();
    QTimer::singleShot(0, Form2->Widget(), [] {
        if (TTreeViewItem* item = Form2->FindSample(QStringLiteral("Simple list"))) {
            item->ParentItem()->SetIsExpanded(true);
            Form2->TreeView1->SetSelected(item);
        }
    });
    QObject::connect(Form2->Widget(), &QObject::destroyed, qApp, &QCoreApplication::quit);
    const int result = QApplication::exec();
    // The application object lives until the process ends; what it owns goes now, the last
    // made first, as the platform frees its forms.
    Application()->DestroyComponents();
    Form2 = nullptr;
    DataModule3 = nullptr;
    return result;
}
