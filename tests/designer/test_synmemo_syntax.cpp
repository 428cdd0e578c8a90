/*
 * Tests the syntax colouring: the attribute codes that vukHighlightLines gives each language, the
 * size of each keyword list, the mapping of script language names to a syntax type, and a
 * randomized check of the lazy TvukSynHighlighter. In that check the highlighter is told of each
 * random line edit through LinesReplaced and must then return from Attributes the same codes as a
 * fresh full pass over the edited text.
 */
#include "designer/vuk_synmemo_syntax.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The codes as digits, one string per line ("4441" for "end;" in stPascal).
QStringList Codes(TSyntaxType type, const QStringList& lines) {
    QStringList result;
    // Each attribute byte becomes one character offset from '0', so a code of 4 prints as '4' and
    // every string is as long as its line.
    for (const QByteArray& attrs : vukHighlightLines(type, lines)) {
        QString digits;
        for (char c : attrs)
            digits += QChar(u'0' + c);
        result.append(digits);
    }
    return result;
}

// Name is streamed into a failure message; Lines and Expected pair up one to one.
struct HighlightCase {
    const char* Name;
    TSyntaxType Type;
    QStringList Lines;
    QStringList Expected;
};

} // namespace

TEST(SynMemoSyntax, ColoursTokensOfEachLanguage) {
    const HighlightCase cases[] = {
        {"pascal keyword in any case", stPascal, {"Begin x:=1; END"}, {"444441111111444"}},
        {"pascal doubled quote is two adjacent strings", stPascal, {"s:='a''b';"}, {"1115555551"}},
        {"pascal comment before a letter", stPascal, {"{c}x(*c*)y"}, {"3331333331"}},
        {"pascal line comment", stPascal, {"x // begin"}, {"1133333333"}},
        {"pascal double quote is no string", stPascal, {"\"a\""}, {"111"}},
        {"pascal block comment spans lines",
         stPascal,
         {"a (* begin", "end *) end", "end"},
         {"1133333333", "3333331444", "444"}},
        {"pascal brace comment spans lines", stPascal, {"{ x", "} do"}, {"333", "3144"}},
        {"pascal unclosed string ends with its line", stPascal, {"'abc", "do"}, {"5555", "44"}},
        {"identifiers whole words only", stPascal, {"end1 _do doing"}, {"11111111111111"}},
        {"accented letter is no identifier", stPascal, {"x\u00e9do"}, {"1144"}},
        {"control characters belong to no token", stPascal, {"\tdo\t'a\tb'"}, {"044055055"}},
        {"c++ comments and strings",
         stCpp,
         {"int a; // x", "/* a", "b */ \"s\" while"},
         {"44411113333", "3333", "33331555144444"}},
        {"c++ single quote is text", stCpp, {"'if'"}, {"1441"}},
        {"js keywords", stJs, {"function f() { return; }"}, {"444444441111111444444111"}},
        {"vb keywords and comments", stVB, {"Dim x ' y // z"}, {"44411111113333"}},
        {"sql comment and keyword",
         stSQL,
         {"SELECT 'a' -- c", "/* x */ from"},
         {"444444111113333", "333333314444"}},
        {"sql slashes are no line comment", stSQL, {"a // b"}, {"111111"}},
        {"plain text has no tokens", stText, {"begin // x 'y' {z}"}, {"111111111111111111"}},
    };
    // Whole lists are compared, so a wrong number of result lines fails as well as a wrong code.
    for (const HighlightCase& c : cases)
        EXPECT_EQ(Codes(c.Type, c.Lines), c.Expected) << c.Name;
}

TEST(SynMemoSyntax, KeywordListsHoldTheirWords) {
    const std::pair<TSyntaxType, int> counts[] = {{stPascal, 37}, {stCpp, 27},  {stJs, 22},
                                                  {stVB, 40},     {stSQL, 127}, {stText, 0}};
    for (const auto& [type, count] : counts) {
        const QString list = vukSynKeywords(type);
        // Splitting an empty QString yields one empty element, so an empty list is counted as 0 by
        // hand, as stText expects.
        EXPECT_EQ(list.isEmpty() ? 0 : list.split(u',').size(), count) << int(type);
        // No spaces means the words are separated by bare commas.
        EXPECT_FALSE(list.contains(u' '));
    }
}

TEST(SynMemoSyntax, ScriptLanguagesMapToTheirColouring) {
    EXPECT_EQ(vukSyntaxTypeOfLanguage("ZidadoZurivo"), stPascal);
    EXPECT_EQ(vukSyntaxTypeOfLanguage("z++ozerer"), stCpp);
    EXPECT_EQ(vukSyntaxTypeOfLanguage("JScript"), stJs);
    EXPECT_EQ(vukSyntaxTypeOfLanguage("DirazOzirez"), stVB);
    // A name with no mapping falls back to stText.
    EXPECT_EQ(vukSyntaxTypeOfLanguage("Other"), stText);
}

// The lazy highlighter must always agree with a full pass over the text, whatever the edits
// and whichever lines are asked for.
TEST(SynMemoSyntax, LazyHighlighterAgreesWithAFullPass) {
    // A fixed seed keeps every run identical, so a reported step number can be replayed.
    std::mt19937 random(20240611);
    const QStringList pieces = {"begin", " ", "{",  "}", "(*",  "*)", "/*",
                                "*/",    "'", "//", "x", "end", "\"", "--"};
    const auto randomLine = [&] {
        QString line;
        const int n = int(random() % 6);
        for (int i = 0; i < n; ++i)
            line += pieces[int(random() % pieces.size())];
        return line;
    };
    for (TSyntaxType type : {stPascal, stCpp, stSQL}) {
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines.append(randomLine());
        TvukSynHighlighter highlighter;
        highlighter.SetSyntaxType(type);
        highlighter.Reset(int(lines.size()));
        for (int step = 0; step < 400; ++step) {
            // first may equal lines.size(), which covers appending at the end; removed is clamped
            // so it never runs past the last line.
            const int first = int(random() % (lines.size() + 1));
            const int removed = std::min(int(random() % 3), int(lines.size()) - first);
            const int inserted = int(random() % 3);
            // The list is edited first and then the highlighter gets the same (first, removed,
            // inserted), as an editor would report it.
            lines.remove(first, removed);
            for (int i = 0; i < inserted; ++i)
                lines.insert(first, randomLine());
            highlighter.LinesReplaced(first, removed, inserted);
            // Removing every line would leave nothing to paint and make the modulo below divide by
            // zero, so one empty line is added and reported as an insertion.
            if (lines.isEmpty()) {
                lines.append(QString());
                highlighter.LinesReplaced(0, 0, 1);
            }
            const QList<QByteArray> expected = vukHighlightLines(type, lines);
            // Sometimes only a window of lines is painted, sometimes all of them.
            const int from = step % 3 == 0 ? 0 : int(random() % lines.size());
            const int to = step % 3 == 0 ? int(lines.size()) : std::min(int(lines.size()), from + 5);
            // ASSERT_EQ ends the test at the first mismatch, so a single step is reported instead
            // of a cascade.
            for (int i = from; i < to; ++i)
                ASSERT_EQ(highlighter.Attributes(lines, i), expected[i])
                    << "type " << type << " step " << step;
        }
    }
}
