// The showcase program: the report pack's start-up, the main window and the data module, then
// the event loop until the main window closes.
#include "demo/VitrineStartup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return qorVitrineRun();
}
