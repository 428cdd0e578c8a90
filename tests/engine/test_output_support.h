#pragma once
// What the tests of drawing, printing and exporting prepared pages share: one log of what
// happened, in order, written by a recording printer, a recording text object and a recording
// export filter, and a fixture that prepares pages of given papers into the real store.
//
// Log lines: "params 9 210x297 P bin 7 duplex 0 copies 1", "begin doc", "page", "end page",
// "end doc", "abort" (printer); "draw p2 copy 1 scale 1 at 0,0" (text objects: their text,
// the copy number, the horizontal scale and offset); the filter's calls by name.
#include "test_previewpages_support.h"

#include "report/qorPrinter.h"

#include <QImage>
#include <QStringList>
#include <ostream>

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

QStringList& OutputLog();
// The PrintScale the last recording text object was drawn with.
long double& LastPrintScale();

// A text object that logs every drawing of itself.
class TRecordingMemo : public TPublished<TRecordingMemo, TqorMemoView> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingMemo"); }
    using TPublished::TPublished;
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
};

// A printer at 96 dpi with the margins given (none unless set), drawing each sheet on an image
// of its own; its papers are those of the virtual printer.
class TRecordingPrinter : public TPublished<TRecordingPrinter, TqorVirtualPrinter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingPrinter"); }
    using TPublished::TPublished;
    void Init() override;
    void Abort() override;
    void BeginDoc() override;
    void BeginPage() override;
    void EndDoc() override;
    void EndPage() override;
    void SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                       TPrinterOrientation orientation) override;
    void SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                        TPrinterOrientation orientation, int bin, int duplex, int copies) override;

    long double Margin = 0;
    std::vector<QImage> Sheets;

private:
    TObjectPtr<TCanvas> FSheetCanvas;
};

// A system whose only printer is a recording printer.
class TRecordingPrinters : public TPublished<TRecordingPrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingPrinters"); }
    using TPublished::TPublished;
    void FillPrinters() override { AddPrinter(Construct<TRecordingPrinter>("Recorder", "")); }
};

class OutputTest : public PreviewPagesTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A report page of that paper (portrait, no margins) with a band holding one recording
    // text object.
    TqorReportPage* AddPaperPage(int paperSize, TPrinterOrientation orientation = poPortrait);
    // Prepared pages, one per entry, each from the template page given, its text "p" and its
    // 1-based number.
    void Prepare(const std::vector<TqorReportPage*>& pages);
    // `count` pages of one A4 template page.
    void PrepareA4(int count);

    TRecordingPrinter* Printer() const;
};
