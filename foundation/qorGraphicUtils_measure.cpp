#include "foundation/qorGraphicUtils_measure.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Bounds of the caches: a run sees few fonts but may see any number of different words. Long
// texts seldom come again, and measuring them costs little beside their length: they are not
// kept, so the cache stays within a few megabytes.
constexpr size_t MaxFonts = 256;
constexpr size_t MaxWidths = 1 << 14;
constexpr qsizetype MaxCachedLength = 64;

// FNV-1a over the UTF-16 units: words are short, and Qt's string hash costs more than the
// lookup saves.
struct TWordHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const noexcept {
        uint64_t hash = 14695981039346656037ull;
        for (const char16_t unit : text)
            hash = (hash ^ unit) * 1099511628211ull;
        return size_t(hash);
    }
};

bool SameFont(const TTextFont& a, const TTextFont& b) {
    // Runs of one text share their family string, so the quick test usually settles it.
    return a.PixelSize == b.PixelSize && a.Style == b.Style &&
           (a.Family.constData() == b.Family.constData() || a.Family == b.Family);
}

// Measures as the canvas lays text out (platform/CanvasText.cpp): the face loaded at a fixed
// size, unhinted, so that its advances are the design metrics, scaled to the size asked for.
class TReportTextMeasurer final : public TTextMeasurer {
public:
    float TextWidth(const TTextFont& font, QStringView text) override {
        if (text.isEmpty()) return 0;
        Entry& entry = EntryOf(font);
        if (text.size() > MaxCachedLength) return Measure(entry, text);
        const std::u16string_view key(text.utf16(), size_t(text.size()));
        if (const auto found = entry.Widths.find(key); found != entry.Widths.end()) return found->second;
        if (FWidthCount >= MaxWidths) ClearWidths();
        const float width = Measure(entry, text);
        entry.Widths.emplace(key, width);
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
        std::unordered_map<std::u16string, float, TWordHash, std::equal_to<>> Widths;
    };

    Entry& EntryOf(const TTextFont& font) {
        if (FLast && SameFont(FLast->Font, font)) return *FLast;
        const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                        [&](const auto& entry) { return SameFont(entry->Font, font); });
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
    size_t FWidthCount = 0;
};

TTextMeasurer* CurrentMeasurer = nullptr;

} // namespace

TTextMeasurer& DefaultTextMeasurer() {
    static TReportTextMeasurer measurer;
    return measurer;
}

std::unique_ptr<TTextMeasurer> NewReportTextMeasurer() {
    return std::make_unique<TReportTextMeasurer>();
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
