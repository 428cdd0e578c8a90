// TqorReportPage: paper, orientation, margins, columns, background and band layout.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Formatting.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page_dialog.h"

// Rounds to the nearest multiple of step, with ties going to the even multiple. For example, value
// 7.5 with step 5 gives 1.5, which rounds to 2, giving 10. Value 12.5 with step 5 gives 2.5, which
// also rounds to 2, giving 10.
long double qorRoundToGrid(long double value, long double step) {
    return RoundHalfEven(value / step) * step;
}

// The Default values here match what the constructor and SetPageCount leave in place: Columns 0,
// PageCount 1, and Color 0 for the background object.
void TqorReportPage::DeclareClass(TDeclare& c) {
    using P = TqorReportPage;
    c.Name("TqorReportPage");
    c.Property("Orientation", &P::Orientation, &P::SetOrientation).Default(poPortrait);
    c.Property("PaperWidth", &P::PaperWidth, &P::SetPaperWidth);
    c.Property("PaperHeight", &P::PaperHeight, &P::SetPaperHeight);
    c.Property("PaperSize", &P::PaperSize, &P::SetPaperSize);
    c.Property("LeftMargin", &P::LeftMargin, &P::SetLeftMargin);
    c.Property("RightMargin", &P::RightMargin, &P::SetRightMargin);
    c.Property("TopMargin", &P::TopMargin, &P::SetTopMargin);
    c.Property("BottomMargin", &P::BottomMargin, &P::SetBottomMargin);
    c.Property("MirrorMargins", &P::MirrorMargins, &P::SetMirrorMargins).Default(false);
    c.Property("Columns", &P::Columns, &P::SetColumns).Default(0);
    c.Property("ColumnWidth", &P::ColumnWidth, &P::SetColumnWidth);
    c.Property("ColumnPositions", &P::ColumnPositions, &P::SetColumnPositions);
    c.Property("Bin", &P::Bin, &P::SetBin).Default(qorDefaultBin);
    c.Property("BinOtherPages", &P::BinOtherPages, &P::SetBinOtherPages).Default(qorDefaultBin);
    c.Property("BackPicture", &P::BackPicture, &P::SetBackPicture);
    c.Property("BackPictureVisible", &P::BackPictureVisible, &P::SetBackPictureVisible).Default(true);
    c.Property("BackPicturePrintable", &P::BackPicturePrintable, &P::SetBackPicturePrintable).Default(true);
    c.Property("PageCount", &P::PageCount, &P::SetPageCount).Default(1);
    c.Property("Color", &P::Color, &P::SetColor).Type(AlphaColorTypeInfo()).Default(0);
    c.Property("DataSet", &P::DataSet, &P::SetDataSet);
    c.Property("DataSetName", &P::DataSetName, &P::SetDataSetName);
    c.Property("Duplex", &P::Duplex, &P::SetDuplex).Default(dmNone);
    c.Property("Frame", &P::Frame, &P::SetFrame);
    c.Property("EndlessHeight", &P::EndlessHeight, &P::EndlessHeight).Default(false);
    c.Property("EndlessWidth", &P::EndlessWidth, &P::EndlessWidth).Default(false);
    c.Property("LargeDesignHeight", &P::LargeDesignHeight, &P::LargeDesignHeight).Default(false);
    c.Property("OutlineText", &P::OutlineText, &P::OutlineText);
    c.Property("PrintIfEmpty", &P::PrintIfEmpty, &P::PrintIfEmpty).Default(true);
    c.Property("PrintOnPreviousPage", &P::PrintOnPreviousPage, &P::PrintOnPreviousPage).Default(false);
    c.Property("ResetPageNumbers", &P::ResetPageNumbers, &P::ResetPageNumbers).Default(false);
    c.Property("TitleBeforeHeader", &P::TitleBeforeHeader, &P::TitleBeforeHeader).Default(true);
    c.Property("HGuides", &P::HGuides, &P::SetHGuides);
    c.Property("VGuides", &P::VGuides, &P::SetVGuides);
    c.Property("OnAfterPrint", &P::OnAfterPrint, &P::OnAfterPrint).Type(qorNotifyEventTypeInfo());
    c.Property("OnBeforePrint", &P::OnBeforePrint, &P::OnBeforePrint).Type(qorNotifyEventTypeInfo());
    c.Property("OnManualBuild", &P::OnManualBuild, &P::OnManualBuild).Type(qorNotifyEventTypeInfo());
}

// The background picture object has no owner. It holds the page's picture, colour and frame.
// Colour 0 and no kept aspect ratio let Draw stretch the picture over the printable area.
TqorReportPage::TqorReportPage(TComponent* owner)
    : TPublished(owner), FBackPictureObject(Construct<TqorPictureView>(nullptr)),
      FColumnPositions(Construct<TStringList>()), FHGuides(Construct<TStringList>()),
      FVGuides(Construct<TStringList>()) {
    FBackPictureObject->SetColor(0);
    FBackPictureObject->SetKeepAspectRatio(false);
}

TqorReportPage::~TqorReportPage() = default;

// Paper is set here rather than in the constructor because a virtual call made from a constructor
// does not reach the overrides of derived classes.
void TqorReportPage::AfterConstruction() {
    inherited::AfterConstruction();
    SetBaseName(QStringLiteral("Page"));
    // A4 through the virtual setter, so that page kinds adjust it as they adjust any paper.
    SetPaperSize(9);
}

// The field is cleared before SetPage runs, so any call back into this page during that detach
// already finds no subreport.
void TqorReportPage::BeforeDestruction() {
    if (FSubReport) std::exchange(FSubReport, nullptr)->SetPage(nullptr);
    inherited::BeforeDestruction();
}

QString TqorReportPage::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obRepPage"));
}

// ---- paper

void TqorReportPage::UpdateDimensions() {
    // The component's size becomes the full sheet, not the printable area: the paper dimensions
    // times qo01cm, rounded half to even.
    SetWidth(RoundHalfEven(FPaperWidth * qo01cm));
    SetHeight(RoundHalfEven(FPaperHeight * qo01cm));
}

// An explicit width or height always makes the paper custom, even when it equals a standard size.
void TqorReportPage::SetPaperWidth(long double value) {
    FPaperWidth = Round8(value);
    FPaperSize = qorCustomPaper;
    UpdateDimensions();
}

void TqorReportPage::SetPaperHeight(long double value) {
    FPaperHeight = Round8(value);
    FPaperSize = qorCustomPaper;
    UpdateDimensions();
}

// Only sizes below qorCustomPaper are looked up. In landscape the looked-up width and height trade
// places. If the lookup fails, or the size is custom, only FPaperSize changes and the old
// dimensions stay.
void TqorReportPage::SetPaperSize(int value) {
    FPaperSize = value;
    if (value < qorCustomPaper && qorGetPaperDimensions(value, FPaperWidth, FPaperHeight) &&
        FOrientation == poLandscape)
        std::swap(FPaperWidth, FPaperHeight);
    UpdateDimensions();
}

// Sets all three fields directly, because going through SetPaperWidth or SetPaperHeight would
// reset the size to qorCustomPaper.
void TqorReportPage::SetSizeAndDimensions(int size, long double width, long double height) {
    FPaperSize = size;
    FPaperWidth = Round8(width);
    FPaperHeight = Round8(height);
    UpdateDimensions();
}

// Orientation is assigned directly, with no margin rotation; the four margins are equal at this
// point anyway.
void TqorReportPage::SetDefaults() {
    FLeftMargin = FRightMargin = FTopMargin = FBottomMargin = 10;
    TqorCustomPrinter* printer = qorPrinters()->Printer();
    if (printer && printer->DefPaperWidth() > 0 && printer->DefPaperHeight() > 0) {
        FPaperSize = printer->DefPaper();
        FPaperWidth = printer->DefPaperWidth();
        FPaperHeight = printer->DefPaperHeight();
        FOrientation = printer->DefOrientation();
    } else {
        // A printer that tells nothing usable: A4 portrait, as on a machine without printers.
        FPaperSize = 9;
        FPaperWidth = 210;
        FPaperHeight = 297;
        FOrientation = poPortrait;
    }
    UpdateDimensions();
}

// The margins turn with the paper. For example, with l=10, r=20, t=30, b=40, landscape gives l=30,
// r=40, t=20, b=10. Returning to portrait then restores l=10, r=20, t=30, b=40.
void TqorReportPage::SetOrientation(TPrinterOrientation value) {
    if (value == FOrientation) return;
    std::swap(FPaperWidth, FPaperHeight);
    const long double l = FLeftMargin, r = FRightMargin, t = FTopMargin, b = FBottomMargin;
    if (value == poLandscape) {
        FLeftMargin = t;
        FRightMargin = b;
        FTopMargin = r;
        FBottomMargin = l;
    } else {
        FLeftMargin = b;
        FRightMargin = t;
        FTopMargin = l;
        FBottomMargin = r;
    }
    UpdateDimensions();
    FOrientation = value;
}

// ---- columns

void TqorReportPage::SetColumns(int value) {
    // Each column gets a position: a count from a damaged file must not make millions.
    if (value > qorMaxPageColumns) throw Exception(qorResources()->Get(QStringLiteral("prInvProp")));
    // A count of zero or below clears the positions and leaves FColumnWidth as it was.
    FColumns = value;
    FColumnPositions->Clear();
    if (value <= 0) return;
    // The width comes from the paper and margins as they are now. For example, 210 wide with
    // margins of 10 and 10 and three columns gives 63.33…, with positions 0, 63.33… and 126.67….
    // Changing the margins later does not recompute these values.
    FColumnWidth = (FPaperWidth - FLeftMargin - FRightMargin) / value;
    // Written as templates write numbers, whatever the user's decimal separator.
    const TFormatSettings fileForm = TFormatSettings::Invariant();
    for (int i = 0; i < value; ++i)
        FColumnPositions->Add(FloatToStr(i * FColumnWidth, fileForm));
}

// The positions are copied as given, and their count is not checked against FColumns.
void TqorReportPage::SetColumnPositions(TStrings* value) {
    FColumnPositions->Assign(value);
}

// An index out of range, or a position that is not a valid number, counts as 0.
long double TqorReportPage::ColumnPosition(int index) const {
    if (index < 0 || index >= FColumnPositions->Count()) return 0;
    const QString text = FColumnPositions->Strings(index);
    return qorIsValidFloat(text) ? qorStrToFloat(text) : 0;
}

// Values below 1 are ignored and the previous count stays.
void TqorReportPage::SetPageCount(int value) {
    if (value >= 1) FPageCount = value;
}

// ---- background

TBitmap* TqorReportPage::BackPicture() const {
    // The page stores no picture, colour or frame of its own; each of these accessors forwards to
    // the background object.
    return FBackPictureObject->Picture();
}

void TqorReportPage::SetBackPicture(TBitmap* value) {
    FBackPictureObject->SetPicture(value);
}

TAlphaColor TqorReportPage::Color() const {
    return FBackPictureObject->Color();
}

void TqorReportPage::SetColor(TAlphaColor value) {
    FBackPictureObject->SetColor(value);
}

TqorFrame* TqorReportPage::Frame() const {
    return FBackPictureObject->Frame();
}

void TqorReportPage::SetFrame(TqorFrame* value) {
    FBackPictureObject->SetFrame(value);
}

// The background object is resized on every draw, so changes to paper or margins take effect at
// once. It is placed at the margins' offset, scaled by the drawing scale.
void TqorReportPage::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                          long double offsetY) {
    TqorPictureView* back = FBackPictureObject.get();
    back->SetBounds(0, 0, (FPaperWidth - FLeftMargin - FRightMargin) * qo01cm,
                    (FPaperHeight - FTopMargin - FBottomMargin) * qo01cm);
    // When the background is hidden, or the page is printing and the background is not printable,
    // this method draws nothing at all.
    if (FBackPictureVisible && (!IsPrinting() || FBackPicturePrintable))
        back->Draw(canvas, scaleX, scaleY, offsetX + FLeftMargin * qo01cm * scaleX,
                   offsetY + FTopMargin * qo01cm * scaleY);
}

// ---- data, guides and layout

void TqorReportPage::SetHGuides(TStrings* value) {
    FHGuides->Assign(value);
}

void TqorReportPage::SetVGuides(TStrings* value) {
    FVGuides->Assign(value);
}

void TqorReportPage::ClearGuides() {
    FHGuides->Clear();
    FVGuides->Clear();
}

// Returns the first band of that class or a subclass, in the order of Objects, or null when there
// is none.
TqorBand* TqorReportPage::FindBand(const TClass* bandClass) const {
    for (TqorComponent* c : Objects())
        if (c->InheritsFrom(bandClass)) return ObjectAs<TqorBand>(c);
    return nullptr;
}

// During alignment the page takes the size of its printable area so that children align to it.
// UpdateDimensions at the end restores the full sheet size.
void TqorReportPage::AlignChildren() {
    const long double printableWidth = (FPaperWidth - FLeftMargin - FRightMargin) * qo01cm;
    const long double printableHeight = (FPaperHeight - FTopMargin - FBottomMargin) * qo01cm;
    SetWidth(printableWidth);
    SetHeight(printableHeight);
    inherited::AlignChildren();
    // Bands that print across the page whatever the columns.
    static const std::array<const TClass*, 6> fullWidth{
        TqorNullBand::StaticClass(),   TqorReportSummary::StaticClass(), TqorPageHeader::StaticClass(),
        TqorPageFooter::StaticClass(), TqorReportTitle::StaticClass(),   TqorOverlay::StaticClass()};
    for (TqorComponent* c : Objects()) {
        auto* band = ObjectAs<TqorBand>(c);
        if (!band) continue;
        const bool across = std::any_of(fullWidth.begin(), fullWidth.end(),
                                        [band](const TClass* cls) { return band->InheritsFrom(cls); });
        // Vertical bands run down to the bottom of the printable area. On a page with two or more
        // columns, bands not in the list take one column's width. All other bands reach the page's
        // right edge.
        if (band->Vertical)
            band->SetHeight(printableHeight - band->Top());
        else if (FColumns > 1 && !across)
            band->SetWidth(FColumnWidth * qo01cm);
        else
            band->SetWidth(Width() - band->Left());
        band->AlignChildren();
    }
    UpdateDimensions();
}

// Clears the data set link when the linked component is removed, so the page does not keep
// pointing at it.
void TqorReportPage::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove) FDataSet.Removed(component);
}

// Band classes are registered first, because pages contain bands.
void qorPageClassesInitialize() {
    qorBandClassesInitialize();
    RegisterClasses(
        {TqorReportPage::StaticClass(), TqorSubreport::StaticClass(), TqorDialogPage::StaticClass()});
}
