#include "foundation/qorGraphicUtils_measure.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Bounds of the caches: a run sees few fonts but may see any number of different words.
constexpr size_t MaxFonts = 256;
constexpr qsizetype MaxWidths = 1 << 18;

// Measures as the canvas lays text out (platform/CanvasText.cpp): the face loaded at a fixed
// size, unhinted, so that its advances are the design metrics, scaled to the size asked for.
class TReportTextMeasurer final : public TTextMeasurer {
public:
    float TextWidth(const TTextFont& font, QStringView text) override {
        if (text.isEmpty()) return 0;
        Entry& entry = EntryOf(font);
        // A raw-data key looks the text up without copying it.
        const QString key = QString::fromRawData(text.data(), text.size());
        if (const auto found = entry.Widths.constFind(key); found != entry.Widths.cend()) return *found;
        if (FWidthCount >= MaxWidths) ClearWidths();
        const float width = Measure(entry, text);
        entry.Widths.insert(text.toString(), width);
        ++FWidthCount;
        return width;
    }

private:
    struct Entry {
        explicit Entry(const TTextFont& font)
            : Font(font), Face(MakeScaledFont(font.Family, font.PixelSize, font.Style)),
              Metrics(Face.Font, &MeasuringImage()) {}
        TTextFont Font;
        TScaledFont Face;
        QFontMetricsF Metrics;
        QHash<QString, float> Widths;
    };

    Entry& EntryOf(const TTextFont& font) {
        if (FLast && FLast->Font == font) return *FLast;
        const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                        [&](const auto& entry) { return entry->Font == font; });
        if (found != FEntries.end()) return *(FLast = found->get());
        if (FEntries.size() >= MaxFonts) {
            FEntries.clear();
            FWidthCount = 0;
        }
        FEntries.push_back(std::make_unique<Entry>(font));
        return *(FLast = FEntries.back().get());
    }

    // The canvas breaks lines at carriage returns too: such a text is as wide as its widest line.
    static float Measure(const Entry& entry, QStringView text) {
        qreal width = 0;
        for (const QStringView line : text.tokenize(u'\r'))
            width = std::max(width,
                             entry.Metrics.horizontalAdvance(QString::fromRawData(line.data(), line.size())));
        return float(width * entry.Face.Scale);
    }

    void ClearWidths() {
        for (const auto& entry : FEntries)
            entry->Widths.clear();
        FWidthCount = 0;
    }

    std::vector<std::unique_ptr<Entry>> FEntries;
    Entry* FLast = nullptr;
    qsizetype FWidthCount = 0;
};

TTextMeasurer* CurrentMeasurer = nullptr;

} // namespace

TTextMeasurer& DefaultTextMeasurer() {
    static TReportTextMeasurer measurer;
    return measurer;
}

TTextMeasurer& CurrentTextMeasurer() {
    return CurrentMeasurer ? *CurrentMeasurer : DefaultTextMeasurer();
}

TTextMeasurerScope::TTextMeasurerScope(TTextMeasurer& measurer) : FPrevious(CurrentMeasurer) {
    CurrentMeasurer = &measurer;
}

TTextMeasurerScope::~TTextMeasurerScope() {
    CurrentMeasurer = FPrevious;
}
