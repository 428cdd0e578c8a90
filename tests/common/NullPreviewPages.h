/*
 * Gives TqorCustomPreviewPages a do-nothing implementation, declared under the class name
 * TNullPreviewPages. Page counts, positions, logical page numbers and GetLastY all answer zero.
 * GetPage gives null, GetPageSize a default point, and BandExists false. The only answers that
 * differ are the ones for printing and exporting.
 */
#pragma once
// A prepared-pages store stand-in for tests: every operation does nothing and every query
// answers empty, so a test double overrides only the few members it watches or fakes.
#include "report/qorClass.h"

class TNullPreviewPages : public TPublished<TNullPreviewPages, TqorCustomPreviewPages> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TNullPreviewPages"); }
    using TPublished::TPublished;
    int GetCount() override { return 0; }
    TqorReportPage* GetPage(int) override { return nullptr; }
    TPointF GetPageSize(int) override { return {}; }
    void Clear() override {}
    void Initialize() override {}
    void AddObject(TqorComponent*) override {}
    void AddPage(TqorReportPage*) override {}
    void AddSourcePage(TqorReportPage*) override {}
    void AddToSourcePage(TqorComponent*) override {}
    void BeginPass() override {}
    void ClearFirstPassPages() override {}
    void CutObjects(int) override {}
    void Finish() override {}
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(long double, long double) override {}
    void ShiftAnchors(int, int) override {}
    void AddPicture(TqorPictureView*) override {}
    bool BandExists(TqorBand*) override { return false; }
    int GetCurPosition() override { return 0; }
    int GetAnchorCurPosition() override { return 0; }
    // The Y argument is ignored.
    long double GetLastY(long double) override { return 0; }
    int GetLogicalPageNo() override { return 0; }
    int GetLogicalTotalPages() override { return 0; }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, TqorReportPage*) override {}
    void DrawPage(int, TCanvas*, long double, long double, long double, long double) override {}
    void ObjectOver(int, int, int, TMouseButton, TShiftState, long double, long double, long double, bool,
                    TCursor&, bool) override {}
    void AddFrom(TqorReport*) override {}
    void LoadFromStream(TStream&, bool) override {}
    void SaveToStream(TStream&) override {}
    // Loading always reports failure, so a caller sees that no pages were read.
    bool LoadFromFile(const QString&, bool) override { return false; }
    void SaveToFile(const QString&) override {}
    // Print and Export report success without printing or exporting anything, so callers go on as
    // after a finished job.
    bool Print() override { return true; }
    bool Export(TqorCustomExportFilter*) override { return true; }
};
