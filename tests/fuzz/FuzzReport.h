#pragma once
// What the template fuzz targets share: the report layer's start-up and a report saved to and
// loaded from bytes.
#include "FuzzSupport.h"

#include "foundation/qorFMX.h"
#include "platform/Streams.h"
#include "report/qorClass.h"

// FuzzInitialize, then the report layer (with the converter of older templates), once.
inline void FuzzInitializeReports() {
    FuzzInitialize();
    static const bool initialized = [] {
        qorFMXInitialize();
        qorReportComponentInitialize();
        return true;
    }();
    (void)initialized;
}

inline QByteArray FuzzSaveReport(TqorReport& report) {
    TMemoryStream stream;
    report.SaveToStream(stream);
    return stream.Bytes();
}

inline void FuzzLoadReport(TqorReport& report, const QByteArray& bytes) {
    TBytesStream stream(bytes);
    report.LoadFromStream(stream);
}

// What was loaded saves as a template that loads without errors; from there on, loading and
// saving change nothing (the first load may still add a data page or refuse a password).
inline void FuzzCheckSavedTemplateSettles(TqorReport& report) {
    FuzzLoadReport(report, FuzzSaveReport(report));
    FuzzCheck(report.Errors()->Count() == 0, "a saved template loads without errors");
    const QByteArray saved = FuzzSaveReport(report);
    FuzzLoadReport(report, saved);
    FuzzCheckEqual(FuzzSaveReport(report), saved, "load then save settles");
}
