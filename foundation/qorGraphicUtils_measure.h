#pragma once
// How the text renderer (foundation/qorGraphicUtils.h) measures text. Every width the renderer
// uses comes from one `TTextMeasurer`: by default the measurer of report output, which gives
// exactly the width `TCanvas::TextWidth` gives for the same font (96 dpi, the faces' design
// metrics, so layout never depends on the screen) and remembers the widths it measured, since
// report data repeats the same words over and over.
//
// Tests, and anyone who wants layout independent of fonts, install another measurer:
//
//     TFixedWidthMeasurer fixed(10);            // every character 10 pixels wide
//     TTextMeasurerScope scope(fixed);          // renderers made meanwhile use it
//     TAdvancedTextRenderer renderer(...);
//
// Everything runs on the GUI thread; the measurers keep no state that another thread sees.
#include "platform/Font.h"

#include <QString>
#include <QStringView>
#include <memory>

// A font as the canvas uses it: family, size in pixels (at 96 dpi), style.
struct TTextFont {
    QString Family;
    float PixelSize = 0;
    TFontStyles Style;

    bool operator==(const TTextFont&) const = default;
};

class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    // The advance width of the text on one line, trailing blanks included.
    virtual float TextWidth(const TTextFont& font, QStringView text) = 0;
};

// The measurer of report output (see above); it lives for the whole run.
TTextMeasurer& DefaultTextMeasurer();
// Another measurer of report output, with a cache of its own that starts empty.
std::unique_ptr<TTextMeasurer> NewReportTextMeasurer();
// The measurer that renderers made now use: the default one unless a scope installed another.
TTextMeasurer& CurrentTextMeasurer();

// Installs a measurer for the scope's life; the one it replaced comes back at its end.
class TTextMeasurerScope {
public:
    explicit TTextMeasurerScope(TTextMeasurer& measurer);
    ~TTextMeasurerScope();
    TTextMeasurerScope(const TTextMeasurerScope&) = delete;
    TTextMeasurerScope& operator=(const TTextMeasurerScope&) = delete;

private:
    TTextMeasurer* FPrevious;
};

// Every UTF-16 unit is `CharWidth` wide, whatever the font: layout that tests can work out by
// hand.
class TFixedWidthMeasurer : public TTextMeasurer {
public:
    explicit TFixedWidthMeasurer(float charWidth) : CharWidth(charWidth) {}
    float TextWidth(const TTextFont&, QStringView text) override { return CharWidth * float(text.size()); }
    float CharWidth;
};
