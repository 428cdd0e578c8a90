// Uses the script engine and the report core from an outer project; exits 0 when both work.
#include "report/qorClass.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_init.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vukInitialize();

    TvukScript script;
    const int sum = script.Evaluate(QStringLiteral("20 + 22")).AsInteger();

    TqorComponent view;
    view.SetLeft(15);

    vukFinalize();
    if (sum != 42 || view.AbsLeft() != 15) {
        std::fprintf(stderr, "embedded use failed: sum %d, left %g\n", sum, double(view.AbsLeft()));
        return 1;
    }
    std::puts("embedded use works");
    return 0;
}
