// The printer base, the virtual printer and the printer list.
#include "report/qorPrinter.h"

#include "foundation/qorRes.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"

#include <QCoreApplication>

template <>
const TTypeInfo* TypeInfoOf<TPrinterOrientation>() {
    // The names are listed in declaration order, so each name's index is its enumerator's value.
    return EnumTypeInfo<TPrinterOrientation>("TPrinterOrientation", {"poPortrait", "poLandscape"});
}

namespace {

int IndexOfNumber(const QList<TqorPrinterItem>& items, int number) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].Number == number) return static_cast<int>(i);
    return -1;
}

// A name not found gives the first entry's number. Lists filled by the constructor start with
// Default (7) and Custom (256), so an unknown paper name gives 256. Only an empty list gives 0.
int NumberOfName(const QList<TqorPrinterItem>& items, const QString& name) {
    for (const TqorPrinterItem& item : items)
        if (SameName(item.Name, name)) return item.Number;
    return items.isEmpty() ? 0 : items.first().Number;
}

} // namespace

// ---- the printer base

void TqorCustomPrinter::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomPrinter");
}

TqorCustomPrinter::TqorCustomPrinter(const QString& name, const QString& port) : FName(name), FPort(port) {
    FBins.append({qorResources()->Get(QStringLiteral("prDefault")), qorDefaultBin});
    FPapers.append({qorResources()->Get(QStringLiteral("prCustom")), qorCustomPaper});
}

TqorCustomPrinter::~TqorCustomPrinter() = default;

int TqorCustomPrinter::BinIndex(int bin) const {
    return IndexOfNumber(FBins, bin);
}

int TqorCustomPrinter::PaperIndex(int paper) const {
    return IndexOfNumber(FPapers, paper);
}

int TqorCustomPrinter::BinNameToNumber(const QString& bin) const {
    return NumberOfName(FBins, bin);
}

int TqorCustomPrinter::PaperNameToNumber(const QString& paper) const {
    return NumberOfName(FPapers, paper);
}

// The rows are appended after Custom, so PaperIndex(qorCustomPaper) stays 0.
void TqorCustomPrinter::AddPaperTable() {
    for (const TPaperInfo& row : qorPaperTable())
        FPapers.append({QString::fromUtf16(row.Name), row.Typ});
}

// ---- the virtual printer

void TqorVirtualPrinter::DeclareClass(TDeclare& c) {
    c.Name("TqorVirtualPrinter");
}

// Only the defaults are filled here; Paper, PaperWidth and PaperHeight stay 0 until SetViewParams
// runs.
void TqorVirtualPrinter::Init() {
    if (FInitialized) return;
    FDPI = QPoint(600, 600);
    FDefPaper = 9;
    FDefOrientation = poPortrait;
    FDefPaperWidth = 210;
    FDefPaperHeight = 297;
    AddPaperTable();
    FBin = -1;
    FDuplex = -1;
    FInitialized = true;
}

void TqorVirtualPrinter::SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                                       TPrinterOrientation orientation) {
    long double width = paperWidth;
    long double height = paperHeight;
    // A table number in landscape swaps the table's sizes: a 210 x 297 row becomes 297 x 210.
    // Number 256 and any number the table lacks keep the given sizes and are stored as 256.
    if (paperSize != qorCustomPaper && qorGetPaperDimensions(paperSize, width, height)) {
        if (orientation == poLandscape) std::swap(width, height);
    } else {
        width = paperWidth;
        height = paperHeight;
        paperSize = qorCustomPaper;
    }
    FOrientation = orientation;
    FPaper = paperSize;
    FPaperWidth = width;
    FPaperHeight = height;
    // Every call resets all four margins to 5.
    FLeftMargin = FTopMargin = FRightMargin = FBottomMargin = 5;
}

void TqorVirtualPrinter::SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                                        TPrinterOrientation orientation, int bin, int, int) {
    SetViewParams(paperSize, paperWidth, paperHeight, orientation);
    FBin = bin;
}

// ---- the printer list

void TqorCustomPrinters::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomPrinters");
}

TqorCustomPrinters::TqorCustomPrinters() = default;

TqorCustomPrinters::~TqorCustomPrinters() {
    Clear();
}

// FillPrinters is virtual, so it runs here rather than in the constructor, where a derived list's
// override would not yet be reached.
void TqorCustomPrinters::AfterConstruction() {
    inherited::AfterConstruction();
    FillPrinters();
    if (FPrinterList.empty()) {
        // Only the object list gets the stand-in: Printers names real printers only.
        FPrinterList.emplace_back(
            Construct<TqorVirtualPrinter>(qorResources()->Get(QStringLiteral("prVirtual")), QString()));
        FHasPhysicalPrinters = false;
        // This initializes the virtual printer, because SetPrinterIndex calls Init on the printer
        // it selects.
        SetPrinterIndex(0);
    } else {
        FHasPhysicalPrinters = true;
        SetPrinterIndex(IndexOf(GetDefaultPrinter()));
        // When the default printer is not listed, both IndexOf and SetPrinterIndex give -1. The
        // first printer is taken instead.
        if (FPrinterIndex == -1) SetPrinterIndex(0);
    }
}

// Items and Printers grow together here, so a name's index matches its printer's index. The
// virtual printer skips this and stays out of Printers.
void TqorCustomPrinters::AddPrinter(TqorCustomPrinter* printer) {
    FPrinterList.emplace_back(printer);
    FPrinters.append(printer->Name());
}

int TqorCustomPrinters::IndexOf(const QString& name) const {
    for (size_t i = 0; i < FPrinterList.size(); ++i)
        if (SameName(FPrinterList[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

void TqorCustomPrinters::Clear() {
    FPrinterList.clear();
    FPrinters.clear();
    FPrinterIndex = -1;
}

TqorCustomPrinter* TqorCustomPrinters::GetItem(int index) const {
    // -1, the index with no printer selected, gives nullptr instead of an error, which lets
    // GetCurrentPrinter return nullptr.
    if (index < 0) return nullptr;
    if (index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FPrinterList[static_cast<size_t>(index)].get();
}

void TqorCustomPrinters::SetPrinterIndex(int value) {
    // An index outside the list selects the default printer, as -1 does: the list never
    // points past its end.
    FPrinterIndex = value >= 0 && value < Count() ? value : IndexOf(GetDefaultPrinter());
    if (TqorCustomPrinter* printer = GetItem(FPrinterIndex)) printer->Init();
}

// ---- the process-wide list

namespace {

TObjectPtr<TqorCustomPrinters>& PrintersInstance() {
    static TObjectPtr<TqorCustomPrinters> instance;
    return instance;
}

// Printer objects hold Qt print devices: they go with the application object, not after it.
void FreePrintersAtExit() {
    PrintersInstance().reset();
}

} // namespace

TqorCustomPrinters* qorPrinters() {
    TObjectPtr<TqorCustomPrinters>& instance = PrintersInstance();
    if (!instance) {
        instance.reset(ActualqorPrinterClass());
        static bool routineAdded = false;
        // The post routine runs when the QCoreApplication is destroyed. A list made before that
        // object exists gets no routine, and the check is repeated only when a new list is made.
        if (!routineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(&FreePrintersAtExit);
            routineAdded = true;
        }
    }
    return instance.get();
}

void qorSetPrinters(TqorCustomPrinters* printers) {
    // The old list is freed. After nullptr, the next qorPrinters call makes a new list through
    // ActualqorPrinterClass.
    PrintersInstance().reset(printers);
}
