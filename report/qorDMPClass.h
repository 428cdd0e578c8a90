#pragma once
// Dot-matrix reports: a text object, a line object, a raw printer-command object and a page
// type for character-cell printers. Their geometry snaps to the character grid (`qo1CharX` by
// `qo1CharY` pixels): text fills whole cells, lines run through the middle of cells. Their
// font is a fixed monospaced font ("Courier New", 12 points) whose look follows a set of
// printer font styles; only bold, italic and underline change the font on screen, the others
// are kept for the printer.
//
//     auto* page = Construct<TqorDMPPage>(report);
//     page->SetDefaults();                       // whole columns and lines of the printer's paper
//     auto* text = Construct<TqorDMPMemoView>(band);
//     text->SetBounds(10, 20, 50, 30);           // 9.6, 17, 48, 34
//     text->SetFontStyle({fsxBold, fsxCondensed});
//
// Objects that follow their parent's font (`ParentFont`) on a dot-matrix page take the page's
// `FontStyle`, and follow it when it changes.
#include "report/qorClass.h"
#include "report/qorClass_page.h"

enum TqorDMPFontStyle {
    fsxBold,
    fsxItalic,
    fsxUnderline,
    fsxSuperScript,
    fsxSubScript,
    fsxCondensed,
    fsxWide,
    fsx12cpi,
    fsx15cpi
};
using TqorDMPFontStyles = TSet<TqorDMPFontStyle>;
template <>
const TTypeInfo* TypeInfoOf<TqorDMPFontStyle>();
template <>
const TTypeInfo* TypeInfoOf<TqorDMPFontStyles>();

class TqorDMPPage;

class TqorDMPMemoView : public TPublished<TqorDMPMemoView, TqorCustomMemoView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    // The fixed font, after the parent has been set.
    void AfterConstruction() override;
    QString GetDescription() const override;

    TqorDMPFontStyles FontStyle() const { return FFontStyle; }
    // The object's own style: it stops following the page's.
    void SetFontStyle(TqorDMPFontStyles value);
    // On a dot-matrix page, following the parent's font means taking the page's style.
    void SetParentFont(bool value) override;
    bool TruncOutboundText() const { return FTruncOutboundText; }
    void SetTruncOutboundText(bool value) { FTruncOutboundText = value; }
    // Courier New 12 with the style's bold, italic and underline; no spacing, no gaps.
    void ResetFontOptions();

    // Snapped to whole cells (a right-aligned object's left edge rounds down).
    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    void SetWidth(long double value) override;
    void SetHeight(long double value) override;
    // The four values as given, off the grid.
    void SetBoundsDirect(long double left, long double top, long double width, long double height);

    // Whole lines and whole columns.
    long double CalcHeight() override;
    long double CalcWidth() override;
    // The frame runs through the cells around the text: half a cell further on each side.
    void DrawFrame() override;
    // The text cut to the object's cells: as many lines as it is high, each as long as it is
    // wide, each followed by CR LF.
    QString GetoutBoundText() const;
    // The text object's attributes, and FontStyle when it differs.
    QString Diff(TqorComponent* component) override;

private:
    TqorDMPFontStyles FFontStyle;
    bool FTruncOutboundText = false;
};

class TqorDMPLineView : public TPublished<TqorDMPLineView, TqorCustomLineView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    // A new line already runs through the middle of its cell, where reading its position back
    // would put it.
    void AfterConstruction() override;
    QString GetDescription() const override;

    TqorDMPFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TqorDMPFontStyles value);
    void SetParentFont(bool value) override;

    // Through the middle of the cells.
    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    void SetWidth(long double value) override;
    QString Diff(TqorComponent* component) override;

private:
    TqorDMPFontStyles FFontStyle;
};

class TqorDMPCommand : public TPublished<TqorDMPCommand, TqorView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetDescription() const override;

    // Printer control codes: "#27#64" (decimal codes after "#") or "1B40" (hexadecimal pairs).
    const QString& Command() const { return FCommand; }
    void SetCommand(const QString& value) { FCommand = value; }
    // The characters the codes stand for; a last unpaired hexadecimal digit is ignored.
    // EConvertError for a code that is no number or no character.
    QString ToChr() const;

    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    QString Diff(TqorComponent* component) override;

private:
    QString FCommand;
};

class TqorDMPPage : public TPublished<TqorDMPPage, TqorReportPage> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void AfterConstruction() override;

    // The style of the page's objects that follow their parent's font.
    TqorDMPFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TqorDMPFontStyles value);
    void ResetFontOptions();
    // The page keeps the fixed font whatever its report's; following the report only means
    // the font is not stored.
    void SetParentFont(bool value) override;
    // A font read from a template gives way to the fixed one, so every save writes the same.
    void Loaded() override;

    // The report page's defaults, then one-cell margins and whole columns and lines.
    void SetDefaults() override;
    // The report page's rules, then the paper rounded to whole columns and lines. While a
    // template is read, a paper number after the dimensions only names the paper: the stored
    // dimensions (whole columns and lines that fit it) stay.
    void SetPaperWidth(long double value) override;
    void SetPaperHeight(long double value) override;
    void SetPaperSize(int value) override;

private:
    // The fixed font, and the objects that follow the page's font take it.
    void ApplyFont();
    void SnapPaperWidth();
    void SnapPaperHeight();

    TqorDMPFontStyles FFontStyle;
    // The dimensions read from the template being loaded.
    bool FWidthRead = false;
    bool FHeightRead = false;
};

// The font of the dot-matrix objects and pages for a style.
void qorResetDMPFont(TqorFont* font, TqorDMPFontStyles style);

// Registers the page class and the three objects (in the dot-matrix category); part of the
// report layer's start-up.
void qorDMPClassInitialize();
