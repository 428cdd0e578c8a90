#include "ScriptTestSupport.h"

#include "common/TestSupport.h"
#include "script/vuk_init.h"
#include "script/vuk_xml.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace vuktest {

void EnsureInitialized() {
    static const bool initialized = [] {
        vukInitialize();
        return true;
    }();
    (void)initialized;
}

QString ILResult::Error() const {
    QString text = ErrorMsg + QStringLiteral(" @ ") + ErrorPos;
    if (!ErrorUnit.isEmpty()) text += QStringLiteral(" in ") + ErrorUnit;
    return text;
}

QString Indented(const QByteArray& document) {
    TvukXMLDocument doc;
    doc.LoadFromBytes(document);
    doc.SetAutoIndent(true);
    return QString::fromUtf8(doc.SaveToBytes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

ILResult CompileScript(TvukScript& script, const QString& text) {
    EnsureInitialized();
    script.SetLines(text.isEmpty() ? QStringList() : text.split(u'\n'));
    if (text.endsWith(u'\n')) script.Lines()->Delete(script.Lines()->Count() - 1);
    QByteArray output;
    QBuffer buffer(&output);
    buffer.open(QIODevice::WriteOnly);
    ILResult result;
    result.Ok = script.GetILCode(buffer);
    result.ErrorMsg = script.ErrorMsg();
    result.ErrorPos = script.ErrorPos();
    result.ErrorUnit = script.ErrorUnit();
    if (result.Ok) result.Program = Indented(output);
    return result;
}

ILResult CompileText(const QString& text, const QString& language) {
    TvukScript script;
    script.SetSyntaxType(language);
    return CompileScript(script, text);
}

QString ReadData(const QString& name) {
    QFile file(qortest::dataPath(QStringLiteral("script/") + name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void ExpectGolden(const QString& name, const QString& actual) {
    const QString path = qortest::dataPath(QStringLiteral("script/") + name);
    if (qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    EXPECT_EQ(actual.toStdString(), ReadData(name).toStdString()) << "golden file " << name.toStdString();
}

} // namespace vuktest
