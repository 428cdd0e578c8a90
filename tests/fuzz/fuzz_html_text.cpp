// Text of report objects written into HTML: escaped text, and text that allows the renderer's
// tags. Whatever the text, the HTML holds no markup but those tags, and no quote or '>' outside
// them.
#include "FuzzSupport.h"

#include "engine/qorExportHTML.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    const QString text = FuzzText(data, size);
    const QString escaped = qorHTMLEscape(text);
    FuzzCheck(!escaped.contains(u'<') && !escaped.contains(u'>') && !escaped.contains(u'"'),
              "escaped markup");

    static const QRegularExpression allowed(
        QStringLiteral("<(/?(b|i|u|sub|sup|strike)|/font|font color=\"#[0-9A-F]{6}\")>"));
    QString rest = qorHTMLFromTaggedText(text);
    rest.remove(allowed);
    FuzzCheck(!rest.contains(u'<') && !rest.contains(u'>') && !rest.contains(u'"'), "markup passed through");
    return 0;
}
