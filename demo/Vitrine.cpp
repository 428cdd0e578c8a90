// The showcase program: the report pack's start-up, the main window and the data module, then
// the event loop until the main window closes. "Simple list" is chosen once the window shows.
#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "demo/VitrineStartup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qorVitrineInitialize();
    Form2 = Construct<TForm2>(Application());
    DataModule3 = Construct<TDataModule3>(Application());
    Form2->Show();
    QTimer::singleShot(0, [] {
        if (TTreeViewItem* item = Form2->FindSample(QStringLiteral("Simple list"))) {
            item->ParentItem()->SetIsExpanded(true);
            Form2->TreeView1->SetSelected(item);
        }
    });
    QObject::connect(Form2->Widget(), &QObject::destroyed, &app, &QApplication::quit);
    const int result = app.exec();
    FreeObject(Application());
    return result;
}
