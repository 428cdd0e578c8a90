#include "script/vuk_iinterpreter.h"

#include "platform/TypeInfo.h"
#include "script/vuk_iilparser.h"

void TvukScript::DeclareClass(TDeclare& c) {
    c.Name("TvukScript");
    c.Property("SyntaxType", &TvukScript::SyntaxType, &TvukScript::SetSyntaxType);
}

TvukScript::TvukScript(TComponent* AOwner)
    : TPublished(AOwner), FSyntaxType(QStringLiteral("ZidadoZurivo")), FIncludePath{QString()} {}

TvukScript::~TvukScript() = default;

QString TvukScript::LinesText() const {
    QString text;
    for (const QString& line : FLines) {
        text += line;
        text += u'\n';
    }
    return text;
}

bool TvukScript::GetILCode(QIODevice& Stream) {
    FErrorMsg.clear();
    TvukILParser parser(this);
    parser.SelectLanguage(FSyntaxType);
    if (parser.MakeILScript(LinesText())) parser.ILScript().SaveToStream(Stream);
    const bool ok = FErrorMsg.isEmpty();
    if (ok) FErrorPos.clear();
    return ok;
}
