/*
 * Holds process-wide setup and helpers for the fuzz targets. It creates one offscreen QApplication
 * and registers the script languages and the system function module once. It also turns raw input
 * into bytes or UTF-8 text, and provides checks that print and abort on failure. The initializers
 * use function-local statics, so calling them on every input runs the setup only the first time.
 * FuzzInitializeScripts calls FuzzInitialize itself, so either order works.
 */
#include "FuzzSupport.h"

#include "script/vuk_ibasic.h"
#include "script/vuk_icpp.h"
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_ijs.h"
#include "script/vuk_ipascal.h"
#include "script/vuk_isysrtti.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// Fontconfig keeps its caches until the process ends, which the leak checker would take for a
// leak of whichever target first measured a text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

void FuzzInitialize() {
    static QApplication* application = [] {
        // The platform plugin is chosen when QApplication is built, so the variable must be set
        // first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static to outlive it.
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv); // lives as long as the process
    }();
    (void)application;
}

void FuzzInitializeScripts() {
    static const bool initialized = [] {
        FuzzInitialize();
        vukCreateRTTIModules();
        vukRegisterZidadoZurivo();
        vukRegisterZppOzerer();
        vukRegisterDirazOzirez();
        vukRegisterJScript();
        vukRTTIModules()->Add(vukModuleClass<TvukSysFunctions>());
        return true;
    }();
    (void)initialized;
}

QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    // fromRawData does not copy, so the array is valid only while the caller's input buffer is.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString FuzzText(const uint8_t* data, size_t size) {
    // fromUtf8 replaces invalid byte sequences with U+FFFD, so any input gives some text.
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Aborting turns a failed check into a crash, which marks the input as a finding.
    std::abort();
}

void FuzzCheckEqual(const QByteArray& a, const QByteArray& b, const char* what) {
    if (a == b) return;
    std::fprintf(stderr, "fuzz check failed: %s\n--- first\n%s\n--- second\n%s\n", what, a.constData(),
                 b.constData());
    std::abort();
}

void FuzzCheckEqual(const QString& a, const QString& b, const char* what) {
    // Comparing as UTF-8 reuses the byte overload, which prints both values.
    FuzzCheckEqual(a.toUtf8(), b.toUtf8(), what);
}
