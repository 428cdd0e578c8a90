#pragma once
// `TqorReportPage`: a printable page, the sheet of paper its bands are laid out on, and
// `TqorSubreport`, the object that prints another report page in its place. Part of
// report/qorClass.h; include that.
//
// Paper is measured in millimetres (`PaperWidth`, `PaperHeight`, the four margins); the page's
// own `Width` and `Height` are the paper in pixels and follow every change of paper, size or
// orientation. A paper number of the paper table (`PaperSize`) sets the dimensions from the
// table; setting a dimension by hand makes the size custom (256). Turning the page swaps the
// paper's width and height and turns the margins with it.
//
//     auto* page = Construct<TqorReportPage>(report);   // A4 portrait, no margins: Page1
//     page->SetDefaults();                              // the printer's paper, 10 mm margins
//     page->SetOrientation(poLandscape);
//     page->SetColumns(2);                              // ColumnWidth and ColumnPositions follow
//
// Column positions are kept as texts in millimetres, written as templates write numbers and
// read back with either decimal separator (`ColumnPosition`).
#include "report/qorClass_page_units.h"
#include "report/qorPrinter.h"

class TBitmap;
class TqorSubreport;

constexpr int qorMaxPageColumns = 1000;

class TqorReportPage : public TPublished<TqorReportPage, TqorPage> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReportPage(TComponent* owner = nullptr);
    ~TqorReportPage() override;
    // A4 through SetPaperSize (which a page kind may refine) and the base name "Page".
    void AfterConstruction() override;
    void BeforeDestruction() override;
    QString GetDescription() const override;

    // ---- paper
    long double PaperWidth() const { return FPaperWidth; }
    long double PaperHeight() const { return FPaperHeight; }
    int PaperSize() const { return FPaperSize; }
    // The dimension rounded to 8 decimals; the size becomes custom (256).
    virtual void SetPaperWidth(long double value);
    virtual void SetPaperHeight(long double value);
    // A number of the paper table takes the table's dimensions, turned for landscape; 256 and
    // unknown numbers keep the dimensions.
    virtual void SetPaperSize(int value);
    // Size and dimensions as given (rounded to 8 decimals), without the table.
    void SetSizeAndDimensions(int size, long double width, long double height);
    // The current printer's paper and orientation, 10 mm margins.
    virtual void SetDefaults();
    // Width and Height := the paper in pixels.
    void UpdateDimensions();
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value);

    long double LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(long double value) { FLeftMargin = value; }
    long double RightMargin() const { return FRightMargin; }
    void SetRightMargin(long double value) { FRightMargin = value; }
    long double TopMargin() const { return FTopMargin; }
    void SetTopMargin(long double value) { FTopMargin = value; }
    long double BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(long double value) { FBottomMargin = value; }
    bool MirrorMargins() const { return FMirrorMargins; }
    void SetMirrorMargins(bool value) { FMirrorMargins = value; }

    // ---- columns
    int Columns() const { return FColumns; }
    // Divides the printable width into equal columns and lists their offsets. More than
    // qorMaxPageColumns raise "Invalid property value" and change nothing.
    void SetColumns(int value);
    long double ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(long double value) { FColumnWidth = value; }
    TStrings* ColumnPositions() const { return FColumnPositions.get(); }
    void SetColumnPositions(TStrings* value);
    // The offset of column `index` in millimetres; 0 for a text that is no number.
    long double ColumnPosition(int index) const;

    // ---- printing
    int Bin() const { return FBin; }
    void SetBin(int value) { FBin = value; }
    int BinOtherPages() const { return FBinOtherPages; }
    void SetBinOtherPages(int value) { FBinOtherPages = value; }
    TqorDuplexMode Duplex() const { return FDuplex; }
    void SetDuplex(TqorDuplexMode value) { FDuplex = value; }
    int PageCount() const { return FPageCount; }
    // Counts below 1 are ignored.
    void SetPageCount(int value);

    // ---- background: picture, colour and frame of the printable area
    TBitmap* BackPicture() const;
    void SetBackPicture(TBitmap* value);
    bool BackPictureVisible() const { return FBackPictureVisible; }
    void SetBackPictureVisible(bool value) { FBackPictureVisible = value; }
    bool BackPicturePrintable() const { return FBackPicturePrintable; }
    void SetBackPicturePrintable(bool value) { FBackPicturePrintable = value; }
    TAlphaColor Color() const;
    void SetColor(TAlphaColor value);
    TqorFrame* Frame() const;
    void SetFrame(TqorFrame* value);
    // The background over the printable area (when visible, and printable while printing).
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY);

    // ---- data and layout
    TqorDataSet* DataSet() const { return FDataSet.DataSet(); }
    void SetDataSet(TqorDataSet* value) { FDataSet.SetDataSet(this, value); }
    QString DataSetName() const { return FDataSet.DataSetName(); }
    void SetDataSetName(const QString& value) { FDataSet.SetDataSetName(this, value); }
    // The first child of that class, or nullptr.
    TqorBand* FindBand(const TClass* bandClass) const;
    // Lays the bands out over the printable area (the page is the whole paper again after).
    void AlignChildren() override;

    bool EndlessHeight = false;
    bool EndlessWidth = false;
    bool LargeDesignHeight = false;
    QString OutlineText;
    bool PrintIfEmpty = true;
    bool PrintOnPreviousPage = false;
    bool ResetPageNumbers = false;
    bool TitleBeforeHeader = true;
    TqorNotifyEvent OnAfterPrint;
    TqorNotifyEvent OnBeforePrint;
    TqorNotifyEvent OnManualBuild;

    // ---- designer guides (positions in page units)
    TStrings* HGuides() const { return FHGuides.get(); }
    void SetHGuides(TStrings* value);
    TStrings* VGuides() const { return FVGuides.get(); }
    void SetVGuides(TStrings* value);
    void ClearGuides();

    // ---- the subreport that prints this page
    TqorSubreport* SubReport() const { return FSubReport; }
    void SetSubReport(TqorSubreport* value) { FSubReport = value; }
    bool IsSubReport() const { return FSubReport != nullptr; }

    // ---- engine state: the page's bands in preparation order
    QList<TqorBand*> SubBands;
    QList<TqorBand*> VSubBands;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Direct access for page kinds that adjust the paper after the base rules.
    long double FPaperWidth = 0;
    long double FPaperHeight = 0;
    int FPaperSize = 0;

private:
    TObjectPtr<TqorPictureView> FBackPictureObject;
    int FBin = qorDefaultBin;
    int FBinOtherPages = qorDefaultBin;
    long double FBottomMargin = 0;
    int FColumns = 0;
    long double FColumnWidth = 0;
    TObjectPtr<TStringList> FColumnPositions;
    TqorDataSetLink FDataSet;
    TqorDuplexMode FDuplex = dmNone;
    TObjectPtr<TStringList> FHGuides;
    long double FLeftMargin = 0;
    bool FMirrorMargins = false;
    TPrinterOrientation FOrientation = poPortrait;
    long double FRightMargin = 0;
    TqorSubreport* FSubReport = nullptr;
    long double FTopMargin = 0;
    TObjectPtr<TStringList> FVGuides;
    bool FBackPictureVisible = true;
    bool FBackPicturePrintable = true;
    int FPageCount = 1;
};

class TqorSubreport : public TPublished<TqorSubreport, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    // Never recorded in prepared pages; all four frame sides, Tahoma 8, grey.
    explicit TqorSubreport(TComponent* owner = nullptr);
    ~TqorSubreport() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;
    QString GetDescription() const override;

    TqorReportPage* Page() const { return FPage; }
    // Also tells the page which subreport prints it.
    void SetPage(TqorReportPage* value);
    bool PrintOnParent() const { return FPrintOnParent; }
    void SetPrintOnParent(bool value) { FPrintOnParent = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TqorReportPage* FPage = nullptr;
    bool FPrintOnParent = false;
};

// Registers the page classes; part of the report layer's start-up.
void qorPageClassesInitialize();
