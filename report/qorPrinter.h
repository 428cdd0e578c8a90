#pragma once
// Printers: the printer abstraction `TqorCustomPrinter`, the process-wide printer list
// `qorPrinters()` and the table of standard paper sizes with `qorGetPaperDimensions`.
//
// The list holds one printer object per print target the system offers (`TqorPrinter`, over
// Qt's QPrinter: the system's printers, then PDF files), or, when a list finds none, a single
// `TqorVirtualPrinter` that gives A4 portrait defaults and prints nothing;
// `HasPhysicalPrinters` tells the two cases apart. A printer is
// made uninitialized and fills its defaults (`Init`) once, when it first becomes the current
// one. A print job runs `BeginDoc`, then per sheet `BeginPage` ... `EndPage`, then `EndDoc` or
// `Abort`; `SetPrintParams` may come before `BeginDoc` and between sheets.
//
//     TqorCustomPrinter* printer = qorPrinters()->Printer();
//     printer->SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
//     printer->BeginDoc();
//     printer->BeginPage();
//     ... draw on printer->Canvas(), DPI() dots per inch, margins in millimetres ...
//     printer->EndPage();
//     printer->EndDoc();
//
// Paper sizes are in millimetres, paper numbers those of the paper table (1 to 68), 256 being
// a custom size. Bins (paper sources) are numbered as the printer reports them, 7 standing for
// the default source.
#include "platform/Objects.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class TCanvas;

enum TPrinterOrientation { poPortrait, poLandscape };
template <>
const TTypeInfo* TypeInfoOf<TPrinterOrientation>();

// The number of a custom paper size, and of the default paper source.
constexpr int qorCustomPaper = 256;
constexpr int qorDefaultBin = 7;

// A paper size or paper source of a printer: its display name and its number.
struct TqorPrinterItem {
    QString Name;
    int Number = 0;
};

class TqorCustomPrinter : public TPublished<TqorCustomPrinter, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    // Bins start with "Default" (7) and Papers with "Custom" (256).
    TqorCustomPrinter(const QString& name, const QString& port);
    ~TqorCustomPrinter() override;

    // Fills the defaults; later calls do nothing.
    virtual void Init() = 0;
    virtual void Abort() = 0;
    virtual void BeginDoc() = 0;
    virtual void BeginPage() = 0;
    // Raw documents (bytes sent to the device as they are) are no printer's here: nothing.
    virtual void BeginRAWDoc() {}
    virtual void EndDoc() = 0;
    virtual void EndPage() = 0;
    virtual void EndRAWDoc() {}
    virtual void WriteRAWDoc(const QByteArray&) {}
    // The paper shown for the printer (page settings): size and orientation.
    virtual void SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                               TPrinterOrientation orientation) = 0;
    // The paper, source, duplex mode and copies of the next sheets.
    virtual void SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                                TPrinterOrientation orientation, int bin, int duplex, int copies) = 0;
    // No printer here has a settings window of its own: nothing, and False.
    virtual void PropertiesDlg() {}
    virtual bool ShowPrintDialog() { return false; }

    // The index of the first paper source / paper size with that number; -1 when none.
    int BinIndex(int bin) const;
    int PaperIndex(int paper) const;
    // The number of the entry with that name (case ignored); else the first entry's number.
    int BinNameToNumber(const QString& bin) const;
    int PaperNameToNumber(const QString& paper) const;

    int Bin() const { return FBin; }
    int Duplex() const { return FDuplex; }
    const QList<TqorPrinterItem>& Bins() const { return FBins; }
    const QList<TqorPrinterItem>& Papers() const { return FPapers; }
    TCanvas* Canvas() const { return FCanvas; }
    TPrinterOrientation DefOrientation() const { return FDefOrientation; }
    int DefPaper() const { return FDefPaper; }
    long double DefPaperHeight() const { return FDefPaperHeight; }
    long double DefPaperWidth() const { return FDefPaperWidth; }
    int DefDuplex() const { return FDefDuplex; }
    int DefBin() const { return FDefBin; }
    // Dots per inch of the device, across and down.
    QPoint DPI() const { return FDPI; }
    // Where the job goes instead of the printer (a PDF file here); empty for the printer.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    bool Initialized() const { return FInitialized; }
    const QString& Name() const { return FName; }
    int Paper() const { return FPaper; }
    long double PaperHeight() const { return FPaperHeight; }
    long double PaperWidth() const { return FPaperWidth; }
    // The parts of the sheet the device cannot print on, in millimetres from each edge.
    long double LeftMargin() const { return FLeftMargin; }
    long double TopMargin() const { return FTopMargin; }
    long double RightMargin() const { return FRightMargin; }
    long double BottomMargin() const { return FBottomMargin; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    const QString& Port() const { return FPort; }
    bool Printing() const { return FPrinting; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& value) { FTitle = value; }

protected:
    // Adds every size of the paper table to Papers (a device that takes any paper).
    void AddPaperTable();

    int FBin = -1;
    int FDuplex = -1;
    QList<TqorPrinterItem> FBins;
    QList<TqorPrinterItem> FPapers;
    TCanvas* FCanvas = nullptr;
    TPrinterOrientation FDefOrientation = poPortrait;
    int FDefPaper = 0;
    long double FDefPaperHeight = 0;
    long double FDefPaperWidth = 0;
    int FDefDuplex = 0;
    int FDefBin = 0;
    QPoint FDPI;
    QString FFileName;
    bool FInitialized = false;
    QString FName;
    int FPaper = 0;
    long double FPaperHeight = 0;
    long double FPaperWidth = 0;
    long double FLeftMargin = 0;
    long double FTopMargin = 0;
    long double FRightMargin = 0;
    long double FBottomMargin = 0;
    TPrinterOrientation FOrientation = poPortrait;
    QString FPort;
    bool FPrinting = false;
    QString FTitle;
};

// Stands in when the system has no printer: A4 portrait at 600 dpi, 5 mm margins; every job
// operation does nothing.
class TqorVirtualPrinter : public TPublished<TqorVirtualPrinter, TqorCustomPrinter> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    // A4 portrait, 600 x 600 dpi, every size of the paper table in Papers.
    void Init() override;
    void Abort() override {}
    void BeginDoc() override {}
    void BeginPage() override {}
    void EndDoc() override {}
    void EndPage() override {}
    // A table size in the orientation given; any other number is the custom size (256) of the
    // given dimensions.
    void SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                       TPrinterOrientation orientation) override;
    // SetViewParams, and the source; duplex mode and copies are ignored.
    void SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                        TPrinterOrientation orientation, int bin, int duplex, int copies) override;
};

// The printer list.
class TqorCustomPrinters : public TPublished<TqorCustomPrinters, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    TqorCustomPrinters();
    ~TqorCustomPrinters() override;
    // Fills the list (FillPrinters); with nothing found, the virtual printer stands in.
    void AfterConstruction() override;

    // The name of the system's default printer; "" when unknown.
    virtual QString GetDefaultPrinter() { return QString(); }
    // Lists the system's printers (Items and Printers); the base finds none.
    virtual void FillPrinters() {}

    // The index of the first printer of that name (case ignored); -1 when none.
    int IndexOf(const QString& name) const;
    // Frees every printer and empties both lists; no printer is current then.
    void Clear();
    // Nullptr for a negative index; EListError beyond the list.
    TqorCustomPrinter* GetItem(int index) const;
    int Count() const { return static_cast<int>(FPrinterList.size()); }

    int PrinterIndex() const { return FPrinterIndex; }
    // -1, or any index outside the list, selects the default printer (none when the list does
    // not know it). The selected printer is initialized (once).
    void SetPrinterIndex(int value);
    // The current printer; nullptr when none is selected.
    TqorCustomPrinter* GetCurrentPrinter() const { return GetItem(FPrinterIndex); }
    TqorCustomPrinter* Printer() const { return GetCurrentPrinter(); }
    bool HasPhysicalPrinters() const { return FHasPhysicalPrinters; }
    // The names of the printers found (empty while only the virtual printer is listed).
    const QStringList& Printers() const { return FPrinters; }

protected:
    // Takes the printer over and lists its name.
    void AddPrinter(TqorCustomPrinter* printer);

private:
    bool FHasPhysicalPrinters = false;
    QStringList FPrinters;
    int FPrinterIndex = -1;
    std::vector<TObjectPtr<TqorCustomPrinter>> FPrinterList;
};

// The process-wide printer list, made on first use with ActualqorPrinterClass.
TqorCustomPrinters* qorPrinters();
// Makes the list of the system's printers (the Qt printer list).
using TqorPrintersFactory = TqorCustomPrinters* (*)();
extern TqorPrintersFactory ActualqorPrinterClass;
// Replaces the process-wide list (frees the old one); a host or a test that must not see the
// machine's printers installs a list of its own. Nullptr drops the list: the next use makes
// a new one.
void qorSetPrinters(TqorCustomPrinters* printers);

// The size of a paper of the paper table, in millimetres and portrait; False (and the sizes
// unchanged) for a number the table does not know.
bool qorGetPaperDimensions(int paperSize, long double& width, long double& height);

// One row of the paper table: number, name, width and height in tenths of a millimetre.
struct TPaperInfo {
    int Typ;
    const char16_t* Name;
    int X;
    int Y;
};
// The 66 rows in table order.
std::span<const TPaperInfo> qorPaperTable();
