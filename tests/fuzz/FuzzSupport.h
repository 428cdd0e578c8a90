#pragma once
// What the fuzz targets share: the one-time start-up (an offscreen application, the script
// languages), the input as bytes or text, and checks that stop the run when a property fails.
//
// A target is one file, fuzz_<name>.cpp, holding LLVMFuzzerTestOneInput:
//
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//         FuzzInitialize();
//         try { Parse(FuzzBytes(data, size)); } catch (const Exception&) {} // refused: fine
//         return 0;
//     }
//
// An error the reader raises on purpose is caught; anything else (a crash, a sanitizer report,
// an exception of another kind, a failed FuzzCheck) is a fault.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Starts an offscreen application once; later calls do nothing.
void FuzzInitialize();
// FuzzInitialize, and the four script languages with the built-in library as the only binding
// module: fuzzed scripts reach no file, form or dialog class.
void FuzzInitializeScripts();

// The input without a copy; valid while the input is.
QByteArray FuzzBytes(const uint8_t* data, size_t size);
// The input decoded from UTF-8.
QString FuzzText(const uint8_t* data, size_t size);

// Stops the run with `what` when `ok` is false.
void FuzzCheck(bool ok, const char* what);
void FuzzCheckEqual(const QByteArray& a, const QByteArray& b, const char* what);
void FuzzCheckEqual(const QString& a, const QString& b, const char* what);
