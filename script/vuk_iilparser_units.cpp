// Included units: each unit a compilation names is read once, from the host or from the
// include path, and compiled by a parser of its own into a `uses` block.
#include "script/vuk_iilparser.h"

#include "platform/Formatting.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iparser.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace {

// Units are script text; anything larger is refused rather than read into memory.
constexpr qint64 MaxUnitSize = 16 * 1024 * 1024;

QString DecodeUnit(const QByteArray& bytes) {
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

} // namespace

bool TvukILParser::ReadUnitText(const QString& unitName, QString& text, QString& error) const {
    // The first folder of the include path that holds the unit wins; when none does, the
    // candidate in the last folder is the one reported.
    const QString relative = QString(unitName).replace(u'\\', u'/');
    QString fileName = relative;
    for (const QString& folder : FProgram->IncludePath()) {
        fileName = folder.isEmpty() || folder.endsWith(u'/') ? folder + relative : folder + u'/' + relative;
        if (QFileInfo(fileName).isFile()) break;
    }
    QString reason;
    const QFileInfo info(fileName);
    QFile file(fileName);
    if (!info.exists()) {
        reason = QStringLiteral("No such file or directory");
    } else if (!info.isFile()) {
        reason = QStringLiteral("Not a regular file");
    } else if (info.size() > MaxUnitSize) {
        reason = QStringLiteral("File too large");
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        const QByteArray bytes = file.read(MaxUnitSize + 1);
        if (bytes.size() <= MaxUnitSize && file.error() == QFileDevice::NoError) {
            text = DecodeUnit(bytes);
            return true;
        }
        reason = bytes.size() > MaxUnitSize ? QStringLiteral("File too large") : file.errorString();
    }
    error = Format(SUnitNotFound, {fileName, reason});
    return false;
}

TvukILParser::TvukUnitResult TvukILParser::IncludeUnit(const QString& unitName, int nesting) {
    TvukUnitResult result;
    if (FUsesList.contains(unitName, Qt::CaseInsensitive)) return result;
    FUsesList.append(unitName);

    QString text;
    if (FProgram->OnGetUnit().Assigned()) {
        FProgram->OnGetUnit()(FProgram, unitName, text);
    } else if (!ReadUnitText(unitName, text, result.ErrorMsg)) {
        result.Failed = true;
        return result;
    }

    result.Block = std::make_unique<TvukXMLItem>();
    result.Block->SetName(QStringLiteral("uses"));
    result.Block->SetProp(QStringLiteral("unit"), unitName);
    if (text.isEmpty()) return result;

    TvukILParser unit(FProgram);
    unit.FUnitName = unitName;
    unit.FNesting = nesting;
    unit.SelectLanguage(FLangName);
    unit.FUsesList = FUsesList;
    if (!unit.MakeILScript(text)) {
        result.Block.reset();
        result.Failed = true;
        result.ErrorInUnit = true;
        result.ErrorMsg = FProgram->ErrorMsg();
        result.ErrorPos = FProgram->ErrorPos();
        result.ErrorUnit = FProgram->ErrorUnit().isEmpty() ? unitName : FProgram->ErrorUnit();
        return result;
    }
    FUsesList = unit.FUsesList;
    FUnitTexts.emplace_back(unitName, unit.FParser->Text());
    std::move(unit.FUnitTexts.begin(), unit.FUnitTexts.end(), std::back_inserter(FUnitTexts));
    result.Block->AddItem(unit.FILScript->TakeRoot());
    return result;
}
