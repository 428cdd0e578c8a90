// Script templates per language: empty scripts, event signatures, listing, locating and adding
// event handlers.
#include "designer/qorCodeUtils.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"

#include <gtest/gtest.h>

namespace {

class CodeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qorFreeResources();
        qorAddCodeRes();
    }
    void TearDown() override { qorFreeResources(); }

    // Copies the strings into a QStringList so whole scripts can be compared in one expectation.
    static QStringList Lines(const TStrings& strings) {
        QStringList out;
        for (int i = 0; i < strings.Count(); ++i)
            out.append(strings.Get(i));
        return out;
    }
    // Clears first, so the list holds exactly `lines`.
    static void SetLines(TStringList& strings, const QStringList& lines) {
        strings.Clear();
        strings.AddStrings(lines);
    }
};

// Builds a plain type info carrying only an event type name. It is kept in a static map, so the
// pointer stays valid and the same name always returns the same object; the signature lookup goes
// by that name.
const TTypeInfo* EventType(const char* name) {
    static std::map<QString, TTypeInfo> types;
    const QString key = QString::fromLatin1(name);
    auto it = types.find(key);
    if (it == types.end()) it = types.emplace(key, TTypeInfo::Plain(key, tkUString)).first;
    return &it->second;
}

TEST_F(CodeUtilsTest, LanguageTemplates) {
    const char* params[] = {"proc", "begin", "end", "lastend", "openquote", "closequote"};
    const std::pair<const char*, std::array<const char*, 6>> languages[] = {
        {"ZidadoZurivo", {"procedure", "begin", "end;", "end.", "{", "}"}},
        {"Z++Ozerer", {"void", "{", "}", "}", "/*", "*/"}},
        {"DirazOzirez", {"sub", "", "end sub", "", "/\\", "/\\"}},
        {"JScript", {"function", "{", "}", "", "/*", "*/"}},
        {"Klingon", {"", "", "", "", "", ""}},
    };
    // Every language is checked against all six parameter names. Klingon has no template, so each
    // of its parameters is empty.
    for (const auto& [language, values] : languages)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(GetLangParam(QString::fromLatin1(language), QString::fromLatin1(params[i])),
                      QString::fromLatin1(values[i]))
                << language << " " << params[i];
    // Both the language name and the parameter name are matched regardless of case.
    EXPECT_EQ(GetLangParam(QStringLiteral("zidadozurivo"), QStringLiteral("LASTEND")),
              QStringLiteral("end."));
}

TEST_F(CodeUtilsTest, EventSignatures) {
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"TqorNotifyEvent", "ZidadoZurivo", "(Sender: TqorComponent);"},
        {"TqorNotifyEvent", "Z++Ozerer", "(TqorComponent Sender)"},
        {"TqorCloseQueryEvent", "DirazOzirez", "(Sender, byref CanClose)"},
        {"TqorMouseEvent", "Z++Ozerer",
         "(TqorComponent Sender, TMouseButton Button, int Shift, int X, int Y)"},
        {"TqorPreviewClickEvent", "ZidadoZurivo",
         "(Sender: TqorView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);"},
        {"TqorRunDialogsEvent", "JScript", "(&Result)"},
        {"TqorKeyPressEvent", "Klingon", ""},
        {"TqorUnknownEvent", "JScript", ""},
    };
    // An unknown language (Klingon) and an unknown event type (TqorUnknownEvent) both give an
    // empty parameter list.
    for (const auto& [type, language, params] : rows)
        EXPECT_EQ(GetEventParams(EventType(type), QString::fromLatin1(language)), QString::fromLatin1(params))
            << type << " " << language;
    EXPECT_EQ(GetEventParams(qorNotifyEventTypeInfo(), QStringLiteral("JScript")),
              QStringLiteral("(Sender)"));
}

TEST_F(CodeUtilsTest, EmptyScriptsAndTheFirstHandler) {
    struct TCase {
        const char* Language;
        QStringList Empty;
        QStringList WithHandler;
    };
    const TCase cases[] = {
        {"ZidadoZurivo",
         {"begin", "", "end."},
         {"procedure Memo1OnClick(Sender: TqorComponent);", "begin", "", "end;", "", "begin", "", "end."}},
        {"Z++Ozerer",
         {"{", "", "}"},
         {"void Memo1OnClick(TqorComponent Sender)", "{", "", "}", "", "{", "", "}"}},
        // Languages without a main block start empty; the first handler opens the script.
        {"DirazOzirez", {}, {"sub Memo1OnClick(Sender)", "", "", "end sub", ""}},
        {"JScript", {}, {"function Memo1OnClick(Sender)", "{", "", "}", ""}},
    };
    for (const TCase& c : cases) {
        const QString language = QString::fromLatin1(c.Language);
        TStringList code;
        code.Add(QStringLiteral("old text"));
        // qorEmptyCode replaces the "old text" line entirely. DirazOzirez and JScript have no main
        // block, so their empty script has no lines.
        qorEmptyCode(&code, language);
        EXPECT_EQ(Lines(code), c.Empty) << c.Language;
        EXPECT_EQ(qorAddEvent(&code, language, qorNotifyEventTypeInfo(), QStringLiteral("Memo1OnClick")), 3)
            << c.Language;
        EXPECT_EQ(Lines(code), c.WithHandler) << c.Language;
        // Handlers are found by name regardless of case, at the header line.
        EXPECT_EQ(qorLocateEventHandler(&code, language, QStringLiteral("memo1onclick")), 0) << c.Language;
    }
}

TEST_F(CodeUtilsTest, HandlersAreListedAndFoundOutsideComments) {
    TStringList code;
    // Only Good, Shouting and After are listed. TwoArgs has another parameter list, Indented
    // starts with spaces, and Commented lies inside a { } block.
    SetLines(code, {
                       "procedure Good(Sender: TqorComponent);", // 0
                       "begin",
                       "end;",
                       "PROCEDURE Shouting(sender: tqorcomponent);", // 3
                       "procedure TwoArgs(Sender: TqorComponent; X: Integer);",
                       "  procedure Indented(Sender: TqorComponent);",
                       "{", // 6
                       "procedure Commented(Sender: TqorComponent);",
                       "}",
                       "{ one-line comment }",
                       "procedure After(Sender: TqorComponent);", // 10
                       "begin",
                       "end.",
                   });
    TStringList list;
    list.Add(QStringLiteral("stale"));
    // The stale entry is cleared before listing.
    qorGetEventHandlersList(&code, QStringLiteral("ZidadoZurivo"), qorNotifyEventTypeInfo(), &list);
    EXPECT_EQ(Lines(list), (QStringList{"Good", "Shouting", "After"}));
    // No handler matches another event type, and an unknown language lists nothing.
    qorGetEventHandlersList(&code, QStringLiteral("ZidadoZurivo"), EventType("TqorKeyEvent"), &list);
    EXPECT_EQ(list.Count(), 0);
    qorGetEventHandlersList(&code, QStringLiteral("Klingon"), qorNotifyEventTypeInfo(), &list);
    EXPECT_EQ(list.Count(), 0);

    // Locating goes by name alone, so TwoArgs is found although it is not listed. Indented and
    // Commented are not found, and Goo shows that a prefix of a name does not match.
    const std::pair<const char*, int> located[] = {
        {"Good", 0},       {"shouting", 3}, {"TwoArgs", 4},  {"Indented", -1},
        {"Commented", -1}, {"After", 10},   {"Missing", -1}, {"Goo", -1},
    };
    for (const auto& [name, line] : located)
        EXPECT_EQ(qorLocateEventHandler(&code, QStringLiteral("ZidadoZurivo"), QString::fromLatin1(name)),
                  line)
            << name;
}

TEST_F(CodeUtilsTest, MainBlockOfAPascalScript) {
    TStringList code;
    // The nested begin/end pair, end inside Append and Weekend, and the end. inside braces do not
    // end the search; the uppercase BEGIN at 7 is found as the main block.
    SetLines(code, {
                       "procedure Memo1OnClick(Sender: TqorComponent);", // 0
                       "begin",
                       "  if x then",
                       "  begin",
                       "  end;",
                       "end;",
                       "",
                       "BEGIN", // 7: the main block
                       "  if a then",
                       "  begin",
                       "    List.Append(x);",
                       "  end",
                       "  else begin y; end;",
                       "  Weekend.Clear;",
                       "End.",
                       "{",
                       "end.",
                       "}",
                   });
    EXPECT_EQ(qorLocateMainProc(&code, QStringLiteral("ZidadoZurivo")), 7);
    EXPECT_EQ(qorAddEvent(&code, QStringLiteral("ZidadoZurivo"), EventType("TqorRunDialogsEvent"),
                          QStringLiteral("Dialogs")),
              10);
    EXPECT_EQ(code.Get(7), QStringLiteral("procedure Dialogs(var Result: Boolean);"));
    EXPECT_EQ(code.Get(12), QStringLiteral("BEGIN"));
    EXPECT_EQ(qorLocateMainProc(&code, QStringLiteral("ZidadoZurivo")), 12);
}

TEST_F(CodeUtilsTest, NoMainBlock) {
    struct TCase {
        const char* Language;
        QStringList Code;
        int MainProc;
    };
    // An end. before any block, a script without a main block and an empty script all give -1, and
    // in those cases qorAddEvent adds nothing and returns -1. Code without a begin before its
    // end., and the Z++Ozerer block, give 0.
    const TCase cases[] = {
        {"ZidadoZurivo", {"end.", "procedure X(Sender: TqorComponent);", "begin", "end;"}, -1},
        {"ZidadoZurivo", {"procedure X(Sender: TqorComponent);", "begin", "end;"}, -1},
        {"ZidadoZurivo", {}, -1},
        // The block text runs out before the main begin: insertion at the top.
        {"ZidadoZurivo", {"x := 1;", "end."}, 0},
        {"Z++Ozerer", {"{", "  a();", "}"}, 0},
    };
    for (const TCase& c : cases) {
        TStringList code;
        SetLines(code, c.Code);
        EXPECT_EQ(qorLocateMainProc(&code, QString::fromLatin1(c.Language)), c.MainProc)
            << c.Code.join('|').toStdString();
        if (c.MainProc < 0) {
            EXPECT_EQ(qorAddEvent(&code, QString::fromLatin1(c.Language), qorNotifyEventTypeInfo(),
                                  QStringLiteral("H")),
                      -1);
            EXPECT_EQ(Lines(code), c.Code);
        }
    }
}

TEST_F(CodeUtilsTest, LanguagesWithoutMainBlockInsertBeforeTheLastLine) {
    TStringList code;
    SetLines(code, {"var total = 0;", "ShowMessage(total);"});
    // Without a main block, the insertion point is the last line, index 1. The handler goes there,
    // and its closing line is 1 + 3 = 4.
    EXPECT_EQ(qorLocateMainProc(&code, QStringLiteral("JScript")), 1);
    EXPECT_EQ(
        qorAddEvent(&code, QStringLiteral("JScript"), EventType("TqorKeyEvent"), QStringLiteral("KeyDown")),
        4);
    EXPECT_EQ(Lines(code), (QStringList{"var total = 0;", "function KeyDown(Sender, &Key, Shift)", "{", "",
                                        "}", "", "ShowMessage(total);"}));

    // An unknown language has no template: the last line, but no handler can be written.
    EXPECT_EQ(qorLocateMainProc(&code, QStringLiteral("Klingon")), code.Count() - 1);
    EXPECT_EQ(qorAddEvent(&code, QStringLiteral("Klingon"), qorNotifyEventTypeInfo(), QStringLiteral("H")),
              -1);
    EXPECT_EQ(qorLocateEventHandler(&code, QStringLiteral("Klingon"), QStringLiteral("KeyDown")), -1);
}

} // namespace
