#pragma once
// The system's printers over Qt's print support: `TqorPrinter`, one print target, and
// `TqorPrinters`, the list of them, which `qorPrinters()` makes by default: the system's
// printers, then the PDF file printer (`PdfFilePrinterName()`), which every system has.
//
// A printer draws through a TCanvas on its QPrinter. With a `FileName` set, the job becomes a
// PDF file: it is drawn into a scratch file next to its target and written to the target
// (as every file is written) when the job ends, so an aborted or failed job leaves any earlier
// file in place. A printer whose name the system does not know prints to files only. A page
// without a size of its own (none, or not positive) is printed on the printer's own paper.
#include "report/qorPrinter.h"

#include <memory>

class QPrinter;
class QTemporaryFile;

class TqorPrinter : public TPublished<TqorPrinter, TqorCustomPrinter> {
public:
    static void DeclareClass(TDeclare& c);
    TqorPrinter(const QString& name, const QString& port);
    ~TqorPrinter() override;

    // The device's paper, orientation, resolution and margins; the table number of its paper
    // (256 when the table has none); the table sizes it supports in Papers.
    void Init() override;
    // The job ends and its file (if any) is dropped.
    void Abort() override;
    // Opens the job and its first sheet. Raises when the device cannot print.
    void BeginDoc() override;
    // Every sheet after the first starts here.
    void BeginPage() override;
    void EndDoc() override;
    void EndPage() override {}
    // A table size in the orientation given, any other number a custom size of the given
    // dimensions; the device takes it and reports back its sheet and margins.
    void SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                       TPrinterOrientation orientation) override;
    // SetViewParams, the source and duplex mode (kept), and the copies (before the job).
    void SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                        TPrinterOrientation orientation, int bin, int duplex, int copies) override;

    QPrinter* Device() const { return FDevice.get(); }

private:
    void MakeDevice();
    void UpdateDeviceCaps();
    void ApplyPaper(int paperSize, long double paperWidth, long double paperHeight,
                    TPrinterOrientation orientation);
    // Back to the printer after a job to a file.
    void EndJob();

    std::unique_ptr<QPrinter> FDevice;
    TObjectPtr<TCanvas> FOwnCanvas;
    std::unique_ptr<QTemporaryFile> FJobFile;
    bool FIsFirst = false;
    // The system knows no device of this name: jobs go to files only.
    bool FFileOnly = false;
};

class TqorPrinters : public TPublished<TqorPrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    QString GetDefaultPrinter() override;
    void FillPrinters() override;
};
