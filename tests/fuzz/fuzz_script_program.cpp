// Intermediate script programs from any bytes, as a saved program may come back: loading
// refuses what it cannot build with an error message and never raises or crashes; a program
// that builds runs for a bounded number of statements.
#include "FuzzScript.h"
#include "FuzzSupport.h"

#include "script/vuk_iinterpreter.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeScripts();
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TvukScript script;
    script.SetSyntaxType(QStringLiteral("ZidadoZurivo"));
    script.SetOnGetUnit([](TvukScript*, const QString&, QString& unitText) { unitText.clear(); });
    if (!script.SetILCode(in)) {
        FuzzCheck(!script.ErrorMsg().isEmpty(), "a refused program says why");
        return 0;
    }
    FuzzRunScript(script);
    return 0;
}
