#pragma once
// Runs a script text in one of the four languages on a script the test has set up (its
// objects added): the error, empty on success. A compile error reads "line:column message".
#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter.h"

#include <string>

namespace qortest {

inline std::string RunScript(TvukScript& script, const QString& text, const QString& language) {
    script.SetSyntaxType(language);
    script.Lines()->SetText(text);
    if (!script.Compile()) return (script.ErrorPos() + u' ' + script.ErrorMsg()).toStdString();
    try {
        script.Execute();
    } catch (const Exception& e) {
        return e.Message().toStdString();
    }
    return std::string();
}

} // namespace qortest
