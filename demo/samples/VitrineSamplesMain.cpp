// Writes the showcase's data packets and sample templates into the folder given.
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exactly one argument, the target folder, is required. A wrong count exits with 2. An
    // Exception raised while writing prints its message and exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vitrine_samples <folder>\n");
        return 2;
    }
    try {
        // The report layer must be initialised before any template is written.
        qorVitrineInitialize();
        const QString folder = QString::fromLocal8Bit(argv[1]);
        qorWriteVitrineData(folder + QStringLiteral("/Data"));
        qorWriteVitrineTemplates(folder);
    } catch (const Exception& e) {
        std::fprintf(stderr, "vitrine_samples: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
