// Vitrine as a program: closing its main window ends the event loop with 0, with a preview
// window or the designer still open, and everything is freed without a crash. Each run ends
// its own process (a death test), since ending the program ends the application for good.
#include "vitrine_fixture.h"

#include "demo/VitrineStartup.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

using namespace vitrinetest;

namespace {

constexpr int StillRunning = 124;

// Runs the program; once "Simple list" shows, the window system's close request reaches the
// main window and `open` runs, so that the request is handled with what it opened still there.
int RunAndCloseTheMainWindow(const std::function<void()>& open) {
    HeadlessInteractionScope headless;
    // A folder of its own, removed before the process ends.
    const QTemporaryDir folder;
    WriteSamples(folder.path());
    VitrineAppDir() = folder.path() + u'/';
    // A program that outlives its main window would keep the test waiting for ever.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    stillRunning.setInterval(60000);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { std::_Exit(StillRunning); });
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!Form2 || !Form2->Visible() || Form2->Preparing() ||
            Form2->FReport->ReportOptions()->Name != u"Simple list")
            return;
        driver.stop();
        stillRunning.start();
        QCoreApplication::postEvent(Form2->Widget()->windowHandle(), new QCloseEvent);
        open();
    });
    driver.start();
    return qorVitrineRun();
}

TEST(VitrineRun, ClosingTheMainWindowEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"nothing else open", [] {}},
        {"the preview window open", [] { PressButton(Form2->Button1); }},
        // Modal: the close arrives while the designer's own loop runs.
        {"the designer open", [] { PressButton(Form2->Button2); }},
    };
    for (const auto& [what, open] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EXIT(std::_Exit(RunAndCloseTheMainWindow(open)), testing::ExitedWithCode(0), "");
    }
}

} // namespace
