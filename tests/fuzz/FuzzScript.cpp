/*
 * Runs one fuzz input as script source in a given language, and checks that compiling it and
 * building it from its intermediate program agree. Prepare sets up each script so that unit
 * requests yield empty text. Built turns a thrown Exception into a recorded error message and
 * false. The text first compiles directly. A second script writes its intermediate program through
 * GetILCode, and a third loads those bytes through SetILCode. Both paths must succeed or fail
 * together with the same message. Only then is the compiled script run under a statement cap.
 */
#include "FuzzScript.h"

#include "FuzzSupport.h"

#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "script/vuk_iinterpreter.h"

#include <QBuffer>
#include <functional>

namespace {

// Statements a fuzzed script may run before it is stopped.
constexpr int MaxStatements = 20000;

void Prepare(TvukScript& script, const QString& language, const QStringList& lines) {
    script.SetSyntaxType(language);
    script.SetLines(lines);
    // Units come from nowhere: a fuzzed script reads no file.
    script.SetOnGetUnit([](TvukScript*, const QString&, QString& unitText) { unitText.clear(); });
}

// Compile, GetILCode and SetILCode may report failure by returning false or by throwing. This
// gives both the same shape, storing the message where ErrorMsg reads it.
bool Built(TvukScript& script, const std::function<bool()>& build) {
    try {
        return build();
    } catch (const Exception& e) {
        script.SetErrorMsg(e.Message());
        return false;
    }
}

} // namespace

void FuzzScript(const QString& language, const uint8_t* data, size_t size) {
    FuzzInitializeScripts();
    const QStringList lines = FuzzText(data, size).split(u'\n');

    TvukScript compiled;
    Prepare(compiled, language, lines);
    const bool ok = Built(compiled, [&] { return compiled.Compile(); });

    TvukScript source;
    Prepare(source, language, lines);
    QByteArray program;
    QBuffer out(&program);
    out.open(QIODevice::WriteOnly);
    // Writing no intermediate program is accepted only for text that also failed to compile.
    if (!Built(source, [&] { return source.GetILCode(out); })) {
        FuzzCheck(!ok, "a text without an intermediate program does not compile");
        return;
    }
    TvukScript loaded;
    // The loaded script gets no lines, so whatever it builds comes from the program bytes alone.
    Prepare(loaded, language, {});
    QBuffer in(&program);
    in.open(QIODevice::ReadOnly);
    const bool loadedOk = Built(loaded, [&] { return loaded.SetILCode(in); });
    FuzzCheck(loadedOk == ok, "the intermediate program builds as its text compiles");
    if (!ok) {
        FuzzCheckEqual(loaded.ErrorMsg(), compiled.ErrorMsg(),
                       "the same error from the program and its text");
        return;
    }

    FuzzRunScript(compiled);
}

void FuzzRunScript(TvukScript& script) {
    HeadlessInteractionScope interaction;
    int statements = 0;
    script.SetOnRunLine([&](TvukScript*, const QString&, const QString&) {
        // The count goes up on every OnRunLine call. Terminate is asked for exactly once, on the
        // 20000th statement.
        if (++statements == MaxStatements) script.Terminate();
    });
    try {
        script.Execute();
    } catch (const Exception&) {
        // A script error: what scripts may do.
    }
}
