/*
 * Shared fixture for the add-in tests. StartUp runs each layer's initializer once per process, and
 * SetUp then gives every test a fresh silent report. Save and Reload carry that report through
 * template text in memory. DifferentLines compares saved texts, and Blank makes a transparent
 * target to draw on.
 */
#include "addin_support.h"

#include "engine/qorEngineInit.h"
#include "foundation/qorCtrls.h"
#include "objects/qorObjectsInit.h"
#include "platform/Streams.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

namespace addintest {

void StartUp() {
    // The static local is initialized only on the first call, so later tests skip the
    // initializers, which run in this order.
    static const bool done = [] {
        vukInitialize();
        qorResourcesInitialize();
        qorFMXInitialize();
        qorCtrlsInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        qorObjectsInitialize();
        return true;
    }();
    (void)done;
}

void AddInTest::SetUp() {
    StartUp();
    NewReport();
}

void AddInTest::NewReport() {
    report.reset(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    // The template keeps what the run's scripts and dialogs did to it, for the tests to see.
    report->EngineOptions()->SetDestroyForms(false);
}

void AddInTest::TearDown() {
    report.reset();
}

QByteArray AddInTest::Save() {
    TMemoryStream stream;
    report->SaveToStream(stream);
    return stream.Bytes();
}

// The report is replaced first, so nothing from the old one carries into the loaded template. The
// stream is set back to 0 after writing; without that, loading would start at its end.
void AddInTest::Reload(const QByteArray& text) {
    NewReport();
    TMemoryStream stream;
    stream.WriteBuffer(text);
    stream.SetPosition(0);
    report->LoadFromStream(stream);
}

std::string DifferentLines(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> a = expected.split('\n'), b = actual.split('\n');
    std::string out;
    // Lines are compared up to the longer text, and QList::value gives an empty array past the
    // end. For example, "a\nb" against "a" yields "- b\n+ \n".
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        if (x != y) out += "- " + x.toStdString() + "\n+ " + y.toStdString() + "\n";
    }
    return out;
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace addintest
