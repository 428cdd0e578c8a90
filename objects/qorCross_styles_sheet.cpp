// The cross-tab editor's style sheet: the built-in sheet, reading sheet files (converting
// those of the older edition) and falling back when a file cannot be read.
#include "objects/qorCross_styles.h"

#include "foundation/qorXML.h"
#include "objects/qorCross.h"
#include "platform/Interaction.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "report/qorClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// One built-in style: the colour of every item but "cell", then the cell's own values.
struct TBuiltInStyle {
    // The style's name in the sheet.
    const char* Name;
    uint32_t Color;
    uint32_t CellColor;
    uint32_t FontColor;
    uint32_t CellFontColor;
    // False writes no Frame.Color attribute at all, so the item keeps the frame colour the reader
    // gives by default.
    bool HasFrameColor;
    uint32_t FrameColor;
    uint32_t CellFrameColor;
    // The totals' items come before the grand totals'.
    bool TotalsFirst;
};

// Colours are given in the older edition's form, because the built-in sheet is read as an
// older-edition document and converted.
constexpr uint32_t White = 16777215;
constexpr uint32_t LightGray = 14211288;
// Equals $1FFFFFFF, the older edition's "none", which is read as no fill.
constexpr uint32_t None = 536870911;

// Each entry becomes one <style> holding nine items.
constexpr TBuiltInStyle BuiltInStyles[] = {
    {"White", White, White, 0, 0, false, 0, 0, false},
    {"Gray", LightGray, 15790320, 0, 0, true, White, White, false},
    {"Orange", 4643583, 10218495, 0, 0, true, White, White, false},
    {"Green", 42107, 53918, 0, 0, true, White, White, false},
    {"Green and Orange", 52376, 52479, 0, 0, true, White, White, false},
    {"Blue", 16629143, 16700346, 0, 0, true, White, White, false},
    {"Blue and White", 16629143, None, 0, 0, true, White, LightGray, false},
    {"Gray and Orange", 8421504, 52479, White, 0, true, White, White, true},
    {"Blue and Orange", 16629143, 7000063, 0, 0, true, White, White, false},
    {"Orange and White", 7000063, None, 0, 0, true, White, LightGray, false},
};

// "cell" takes the Cell* values and every other kind the shared ones; kinds ending in "grand" or
// "total" get Font.Style 1 and the rest 0. For "colgrand", for example, the item gets Color from
// `Color` and Font.Style="1".
QString BuiltInItem(const TBuiltInStyle& style, const char* name) {
    const bool cell = qstrcmp(name, "cell") == 0;
    const bool total = QByteArray(name).endsWith("grand") || QByteArray(name).endsWith("total");
    QString item = QStringLiteral("<item Name=\"%1\" Color=\"%2\" Font.Color=\"%3\" Font.Style=\"%4\"")
                       .arg(QLatin1String(name))
                       .arg(cell ? style.CellColor : style.Color)
                       .arg(cell ? style.CellFontColor : style.FontColor)
                       .arg(total ? 1 : 0);
    if (style.HasFrameColor)
        item += QStringLiteral(" Frame.Color=\"%1\"").arg(cell ? style.CellFrameColor : style.FrameColor);
    return item + QStringLiteral(" Frame.Typ=\"15\"/>");
}

QString BuildBuiltInStyles() {
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><stylesheet>");
    for (const TBuiltInStyle& style : BuiltInStyles) {
        const char* colTotals[] = {"colgrand", "coltotal"};
        const char* rowTotals[] = {"rowgrand", "rowtotal"};
        // With TotalsFirst set, `first` is 1, so "coltotal" precedes "colgrand" and "rowtotal"
        // precedes "rowgrand"; otherwise the grand totals come first.
        const int first = style.TotalsFirst ? 1 : 0;
        const char* items[] = {"cellheader",
                               "cell",
                               "column",
                               colTotals[first],
                               colTotals[1 - first],
                               "row",
                               rowTotals[first],
                               rowTotals[1 - first],
                               "corner"};
        text += QStringLiteral("<style Name=\"%1\">").arg(QLatin1String(style.Name));
        for (const char* item : items)
            text += BuiltInItem(style, item);
        text += QStringLiteral("</style>");
    }
    return text + QStringLiteral("</stylesheet>");
}

// The colour attributes of a style item of the older edition, rewritten in this edition's form.
void ConvertOlderColors(TqorXMLItem* item) {
    for (const QString& name :
         {QStringLiteral("Color"), QStringLiteral("Font.Color"), QStringLiteral("Frame.Color")}) {
        if (!item->PropExists(name)) continue;
        int64_t value = 0;
        // A value that is no number is left for the style's reader to drop.
        if (!TryStrToInt64(item->Prop(name), value)) continue;
        // The value is rewritten as a signed decimal; older white 16777215 (0xFFFFFF) becomes
        // 0xFFFFFFFF and is written as -1.
        const TAlphaColor color = qorColorFromOlderForm(static_cast<uint32_t>(value));
        item->SetProp(name, QString::number(static_cast<int32_t>(color)));
    }
}

// Clears the sheet first, so the document's styles replace the old ones instead of being added to
// them. Children of the root that are not named "style" are skipped.
void ReadSheet(TqorStyleSheet& sheet, const TqorXMLDocument& document) {
    sheet.Clear();
    TqorXMLItem* root = document.Root();
    for (int i = 0; i < root->Count(); ++i) {
        TqorXMLItem* style = root->Items(i);
        if (!SameName(style->Name(), u"style")) continue;
        // The colours are converted before the style reads its items, so the style only ever sees
        // this edition's form.
        if (document.OldVersion())
            for (int j = 0; j < style->Count(); ++j)
                ConvertOlderColors(style->Items(j));
        sheet.Add()->LoadFromXMLItem(style, document.OldVersion());
    }
}

// The built-in text goes through the same reader a file does. The stream is rewound to 0 after
// writing, because reading starts from the current position.
void LoadBuiltIn(TqorStyleSheet& sheet) {
    TMemoryStream stream;
    stream.WriteBuffer(qorCrossBuiltInStyles().toUtf8());
    stream.SetPosition(0);
    qorReadCrossStyleSheet(sheet, stream);
}

// Files whose failure was shown; a file leaves the set once it reads again.
QSet<QString>& ReportedFiles() {
    // One set shared by every sheet for the whole process, keyed by the path string exactly as it
    // was passed.
    static QSet<QString> files;
    return files;
}

} // namespace

const QString& qorCrossBuiltInStyles() {
    // Built on first use and reused on later calls.
    static const QString text = BuildBuiltInStyles();
    return text;
}

QString qorCrossStylesPath(const QString& folder) {
    // An empty folder means the running program's folder.
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(dir).filePath(QStringLiteral("crossstyles.xml"));
}

TAlphaColor qorColorFromOlderForm(uint32_t color) {
    // Only the exact value $1FFFFFFF counts as "none".
    if (color == 0x1FFFFFFF) return 0;
    const uint32_t red = color & 0xFF;
    const uint32_t blue = (color >> 16) & 0xFF;
    // Bits above the low 24 are dropped and alpha is forced to full; for example, 0x123456 gives
    // red 0x56 and blue 0x12, so the result is 0xFF563412.
    return 0xFF000000 | (red << 16) | (color & 0xFF00) | blue;
}

void qorReadCrossStyleSheet(TqorStyleSheet& sheet, TStream& stream) {
    TqorXMLDocument document;
    document.LoadFromStream(stream);
    // The check runs before ReadSheet, so a document with the wrong root leaves the sheet's
    // current styles untouched.
    if (!SameName(document.Root()->Name(), u"stylesheet")) TqorXMLReader::RaiseException();
    ReadSheet(sheet, document);
}

void qorLoadCrossStyleSheet(TqorStyleSheet& sheet, const QString& path) {
    // A missing file is not a failure: no message is shown and the reported set is left unchanged.
    if (!QFileInfo::exists(path)) return LoadBuiltIn(sheet);
    try {
        TFileStream stream(path, fmOpenRead);
        qorReadCrossStyleSheet(sheet, stream);
        // Once the file reads again, its entry is removed, so a later failure is shown again.
        ReportedFiles().remove(path);
    } catch (const Exception& e) {
        // The built-in sheet replaces whatever a half-finished read left behind, even when the
        // message is not shown.
        LoadBuiltIn(sheet);
        if (ReportedFiles().contains(path)) return;
        ReportedFiles().insert(path);
        // The path is shown with native separators, followed by the error on the next line.
        MessageDlg(QDir::toNativeSeparators(path) + u'\n' + e.Message(), mtWarning, {mbOK});
    }
}

bool qorSaveCrossStyle(TqorStyleSheet& sheet, const TqorCustomCrossView& cross, const QString& name,
                       const QString& path) {
    // Returns before the sheet is touched.
    if (name.isEmpty()) return false;
    TqorStyles* style = sheet.Find(name);
    if (!style) style = sheet.Add();
    style->SetName(name);
    // The name is set before the look is captured, and the sheet is written only after the
    // capture.
    cross.GetStyle(*style);
    sheet.SaveToFile(path);
    return true;
}
