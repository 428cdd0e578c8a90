// The printer list, the virtual printer, the paper table and printing to a file.
#include "test_report_doubles.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "report/qorPrinter.h"
#include "report/qorPrinter_platform.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {

// A printer that counts how often it fills its defaults.
class TCountingPrinter : public TPublished<TCountingPrinter, TqorVirtualPrinter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TCountingPrinter"); }
    using TPublished::TPublished;
    // Inits is raised only when the printer was not yet initialized, so it counts first
    // initializations, not calls.
    void Init() override {
        if (!Initialized()) ++Inits;
        inherited::Init();
    }
    int Inits = 0;
};

// A system with the printers "Office" and "Lab", "Lab" being the default.
class TTwoPrinters : public TPublished<TTwoPrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTwoPrinters"); }
    using TPublished::TPublished;
    // The default is given in lower case; the list still selects "Lab", so the name is matched
    // without regard to case.
    QString GetDefaultPrinter() override { return "lab"; }
    void FillPrinters() override {
        AddPrinter(Construct<TCountingPrinter>("Office", "lpt1"));
        AddPrinter(Construct<TCountingPrinter>("Lab", ""));
    }
};

TCountingPrinter* Counting(TqorCustomPrinter* printer) {
    return ObjectAs<TCountingPrinter>(printer);
}

class PrinterTest : public ReportObjectTest {
protected:
    // The global printer list set by qorSetPrinters is reset so it does not carry over into the
    // next test.
    void TearDown() override { qorSetPrinters(nullptr); }
};

// The table has 66 rows, in millimetres; number 9 is 210x297 and 19 is 98.4x225.4. An unknown
// number returns false and leaves both outputs as they were, which the -1 presets make visible.
TEST_F(PrinterTest, PaperTableGivesMillimetresAndLeavesUnknownNumbersAlone) {
    EXPECT_EQ(qorPaperTable().size(), 66u);
    long double width = -1, height = -1;
    EXPECT_TRUE(qorGetPaperDimensions(9, width, height));
    EXPECT_EQ(width, 210);
    EXPECT_EQ(height, 297);
    EXPECT_TRUE(qorGetPaperDimensions(19, width, height));
    EXPECT_DOUBLE_EQ(double(width), 98.4);
    EXPECT_DOUBLE_EQ(double(height), 225.4);
    for (int unknown : {0, 48, 49, 69, 256}) {
        width = height = -1;
        EXPECT_FALSE(qorGetPaperDimensions(unknown, width, height)) << unknown;
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
    }
    // The rows listed wider than high stay so.
    for (int wide : {4, 35, 39, 46}) {
        ASSERT_TRUE(qorGetPaperDimensions(wide, width, height));
        EXPECT_GT(width, height) << wide;
    }
}

// An empty list falls back to one virtual printer, while the name list stays empty and
// HasPhysicalPrinters stays false. It is initialized, on paper 9 (210x297) in portrait, at 600
// dpi, with bin and duplex -1. Its 67 papers are "Custom" (256) plus the 66 table rows, so entry 9
// is number 9.
TEST_F(PrinterTest, WithoutPrintersTheVirtualA4PrinterStandsIn) {
    TObjectPtr<TqorCustomPrinters> printers(Construct<TqorCustomPrinters>());
    EXPECT_FALSE(printers->HasPhysicalPrinters());
    EXPECT_TRUE(printers->Printers().isEmpty());
    ASSERT_EQ(printers->Count(), 1);
    EXPECT_EQ(printers->PrinterIndex(), 0);
    TqorCustomPrinter* printer = printers->Printer();
    ASSERT_TRUE(ObjectAs<TqorVirtualPrinter>(printer));
    EXPECT_TRUE(printer->Initialized());
    EXPECT_EQ(printer->DefPaper(), 9);
    EXPECT_EQ(printer->DefOrientation(), poPortrait);
    EXPECT_EQ(printer->DefPaperWidth(), 210);
    EXPECT_EQ(printer->DefPaperHeight(), 297);
    EXPECT_EQ(printer->DPI(), QPoint(600, 600));
    EXPECT_EQ(printer->Bin(), -1);
    EXPECT_EQ(printer->Duplex(), -1);
    // "Custom" first, then the whole paper table.
    ASSERT_EQ(printer->Papers().size(), 67);
    EXPECT_EQ(printer->Papers()[0].Number, 256);
    EXPECT_EQ(printer->Papers()[9].Number, 9);
    EXPECT_EQ(printer->Papers()[9].Name, "A4");
    EXPECT_EQ(printer->Bins()[0].Number, 7);
}

// Landscape swaps the table size of paper 9 to 297x210, and the virtual printer has 5 mm margins.
// Number 48 is not in the table, so it becomes custom paper 256 with 120x80 kept as given,
// although the orientation is landscape.
TEST_F(PrinterTest, VirtualPrinterTurnsTablePaperAndKeepsCustomSizes) {
    TObjectPtr<TqorCustomPrinters> printers(Construct<TqorCustomPrinters>());
    TqorCustomPrinter* printer = printers->Printer();
    printer->SetViewParams(9, 0, 0, poLandscape);
    EXPECT_EQ(printer->Paper(), 9);
    EXPECT_EQ(printer->PaperWidth(), 297);
    EXPECT_EQ(printer->PaperHeight(), 210);
    EXPECT_EQ(printer->Orientation(), poLandscape);
    EXPECT_EQ(printer->LeftMargin(), 5);
    EXPECT_EQ(printer->BottomMargin(), 5);
    // An unknown number is a custom size of the given dimensions, in the order given.
    printer->SetPrintParams(48, 120, 80, poLandscape, 3, 2, 4);
    EXPECT_EQ(printer->Paper(), 256);
    EXPECT_EQ(printer->PaperWidth(), 120);
    EXPECT_EQ(printer->PaperHeight(), 80);
    EXPECT_EQ(printer->Bin(), 3);
    printer->SetViewParams(256, 100, 150, poPortrait);
    EXPECT_EQ(printer->Paper(), 256);
    EXPECT_EQ(printer->PaperWidth(), 100);
}

// Paper names match without regard to case. An unknown paper name gives the first entry, 256, and
// an unknown bin name the first bin, 7. PaperIndex and BinIndex give -1 for numbers not in the
// list.
TEST_F(PrinterTest, NamesTurnIntoNumbersWithTheFirstEntryAsFallback) {
    TObjectPtr<TqorCustomPrinters> printers(Construct<TqorCustomPrinters>());
    TqorCustomPrinter* printer = printers->Printer();
    EXPECT_EQ(printer->PaperNameToNumber("a5"), 11);
    EXPECT_EQ(printer->PaperNameToNumber("no such paper"), 256);
    EXPECT_EQ(printer->BinNameToNumber("no such tray"), 7);
    EXPECT_EQ(printer->PaperIndex(9), 9);
    EXPECT_EQ(printer->PaperIndex(48), -1);
    EXPECT_EQ(printer->BinIndex(7), 0);
    EXPECT_EQ(printer->BinIndex(1), -1);
}

// Building the list selects the default "Lab" at index 1 and initializes only it, so "Office"
// still has zero inits. Selecting "Office" twice initializes it once. Index -1, or any index
// outside the list, selects the default again. Clear leaves no printers, not even the virtual one.
TEST_F(PrinterTest, ListSelectsTheDefaultPrinterAndInitializesEachOnce) {
    TObjectPtr<TqorCustomPrinters> printers(Construct<TTwoPrinters>());
    EXPECT_TRUE(printers->HasPhysicalPrinters());
    EXPECT_EQ(printers->Printers(), QStringList({"Office", "Lab"}));
    EXPECT_EQ(printers->PrinterIndex(), 1);
    EXPECT_EQ(printers->IndexOf("OFFICE"), 0);
    EXPECT_EQ(printers->IndexOf("Virtual"), -1);
    EXPECT_EQ(Counting(printers->GetItem(0))->Inits, 0);
    EXPECT_EQ(Counting(printers->GetItem(1))->Inits, 1);

    printers->SetPrinterIndex(0);
    printers->SetPrinterIndex(0);
    EXPECT_EQ(Counting(printers->Printer())->Inits, 1);
    printers->SetPrinterIndex(-1);
    EXPECT_EQ(printers->PrinterIndex(), 1);
    EXPECT_EQ(Counting(printers->Printer())->Inits, 1);

    // Outside the list: the default printer, as -1.
    for (int outside : {2, -5}) {
        printers->SetPrinterIndex(0);
        printers->SetPrinterIndex(outside);
        EXPECT_EQ(printers->PrinterIndex(), 1) << outside;
    }
    EXPECT_EQ(printers->GetItem(-1), nullptr);
    printers->Clear();
    EXPECT_EQ(printers->Count(), 0);
    EXPECT_TRUE(printers->Printers().isEmpty());
}

// The options' name is matched without regard to case, and "Default" leaves the current selection
// at 0 rather than going back to "Lab".
TEST_F(PrinterTest, ReportSelectsThePrinterItsOptionsName) {
    qorSetPrinters(Construct<TTwoPrinters>());
    report->PrintOptions()->Printer = "office";
    report->SelectPrinter();
    EXPECT_EQ(qorPrinters()->PrinterIndex(), 0);
    report->PrintOptions()->Printer = "Default";
    report->SelectPrinter();
    EXPECT_EQ(qorPrinters()->PrinterIndex(), 0);
}

// ---- the Qt printer, printing to PDF files (no printer of this name exists)

constexpr const char* NoSuchPrinter = "qor test printer that does not exist";

// Returns -1 for a file that cannot be read or is no PDF. Otherwise it counts "/Type /Page"
// followed by a newline, carriage return, space or slash, which leaves out "/Type /Pages".
int PageCountOf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = file.readAll();
    if (!data.startsWith("%PDF")) return -1;
    return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                            data.count("/Type /Page ") + data.count("/Type /Page/"));
}

// The printer name matches no system printer, and the job goes to the PDF file. Sizes are compared
// within half a millimetre. After EndDoc the canvas is gone, the file has the three drawn pages,
// and the folder holds only that file, hidden files included.
TEST_F(PrinterTest, PlatformPrinterWritesAJobToAPdfFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("job.pdf");
    TObjectPtr<TqorPrinter> printer(Construct<TqorPrinter>(NoSuchPrinter, ""));
    printer->Init();
    EXPECT_TRUE(printer->Initialized());
    printer->SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    EXPECT_EQ(printer->Paper(), 9);
    EXPECT_NEAR(double(printer->PaperWidth()), 210, 0.5);
    EXPECT_NEAR(double(printer->PaperHeight()), 297, 0.5);
    printer->SetFileName(target);
    printer->SetTitle("Sales");
    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    ASSERT_TRUE(printer->Canvas());
    EXPECT_GT(printer->DPI().x(), 0);
    for (int sheet = 0; sheet < 3; ++sheet) {
        printer->BeginPage();
        printer->Canvas()->Fill()->SetKind(bkSolid);
        printer->Canvas()->Fill()->SetColor(0xFF000000);
        printer->Canvas()->FillRect(TRectF(10, 10, 100, 100), 0, 0, {}, 1);
        printer->EndPage();
    }
    // Nothing reaches the target before the job ends.
    EXPECT_FALSE(QFile::exists(target));
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(printer->Canvas(), nullptr);
    EXPECT_EQ(PageCountOf(target), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Landscape turns paper 9 to 297x210. A custom 150x100 in landscape stays 150x100. Margins here
// are 0, not the virtual printer's 5.
TEST_F(PrinterTest, PlatformPrinterTakesTurnedAndCustomPaper) {
    TObjectPtr<TqorPrinter> printer(Construct<TqorPrinter>(NoSuchPrinter, ""));
    printer->SetViewParams(9, 0, 0, poLandscape);
    EXPECT_EQ(printer->Orientation(), poLandscape);
    EXPECT_NEAR(double(printer->PaperWidth()), 297, 0.5);
    EXPECT_NEAR(double(printer->PaperHeight()), 210, 0.5);
    // A custom size comes in the page's orientation.
    printer->SetViewParams(256, 150, 100, poLandscape);
    EXPECT_EQ(printer->Paper(), 256);
    EXPECT_NEAR(double(printer->PaperWidth()), 150, 0.5);
    EXPECT_NEAR(double(printer->PaperHeight()), 100, 0.5);
    EXPECT_EQ(printer->LeftMargin(), 0);
}

// The target already holds "earlier". Aborting after BeginPage leaves that content untouched and
// no other file in the folder.
TEST_F(PrinterTest, AnAbortedJobLeavesTheEarlierFileInPlace) {
    QTemporaryDir dir;
    const QString target = dir.filePath("kept.pdf");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    TObjectPtr<TqorPrinter> printer(Construct<TqorPrinter>(NoSuchPrinter, ""));
    printer->SetFileName(target);
    printer->BeginDoc();
    printer->BeginPage();
    printer->Abort();
    EXPECT_FALSE(printer->Printing());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The PDF file printer is always appended last, so the system list counts as having physical
// printers and holds one more entry than the system reports. Selecting -1 still yields a printer.
// Without a file name, BeginDoc on the PDF printer raises EInOutError and no job starts.
TEST_F(PrinterTest, TheSystemsListEndsWithThePdfFilePrinterAlsoWithoutPrinters) {
    TObjectPtr<TqorCustomPrinters> printers(ActualqorPrinterClass());
    EXPECT_TRUE(printers->HasPhysicalPrinters());
    ASSERT_FALSE(printers->Printers().isEmpty());
    EXPECT_EQ(printers->Printers().last(), PdfFilePrinterName());
    EXPECT_EQ(printers->Count(), QPrinterInfo::availablePrinters().size() + 1);
    // The system's default printer is current; without one, the PDF file printer.
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    ASSERT_NE(printers->Printer(), nullptr);
    EXPECT_EQ(printers->Printer()->Name(), systemDefault.isEmpty() ? PdfFilePrinterName() : systemDefault);
    printers->SetPrinterIndex(-1);
    EXPECT_NE(printers->Printer(), nullptr);

    // It prints to files only: a job without one is refused before anything is drawn.
    TqorCustomPrinter* pdf = printers->GetItem(printers->IndexOf(PdfFilePrinterName()));
    EXPECT_THROW(pdf->BeginDoc(), EInOutError);
    EXPECT_FALSE(pdf->Printing());
}

// A target in a folder that does not exist makes BeginDoc raise EFCreateError, and the printer
// does not enter the printing state.
TEST_F(PrinterTest, JobToAFolderThatDoesNotExistRaises) {
    TObjectPtr<TqorPrinter> printer(Construct<TqorPrinter>(NoSuchPrinter, ""));
    printer->SetFileName("/nonexistent-folder-of-qor/x.pdf");
    EXPECT_THROW(printer->BeginDoc(), EFCreateError);
    EXPECT_FALSE(printer->Printing());
}

} // namespace
