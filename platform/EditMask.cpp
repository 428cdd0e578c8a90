// FormatMaskText over the platform's edit-mask syntax.
#include "platform/EditMask.h"

#include <vector>

namespace {

enum class TCaseMode { AsTyped, Upper, Lower };

struct TMaskCell {
    bool Literal = false;
    QChar Char; // the literal itself
    TCaseMode Case = TCaseMode::AsTyped;
};

struct TMask {
    std::vector<TMaskCell> Cells;
    // False only when the mask's second field starts with '0': the value then lacks the literals,
    // and InsertLiterals lays them in.
    bool SaveLiterals = true;
    // Set by a '!' anywhere in the mask, before or after input positions; it adds no cell.
    bool LeadingBlanks = false;
};

// The mask's fields split at ';' characters that no '\' escapes.
QStringList Fields(const QString& editMask) {
    QStringList fields(1);
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        // An escaped pair is kept whole, backslash included, for Compile to read, so an escaped
        // ';' never splits. A lone trailing backslash falls to the last branch and stays.
        if (editMask[i] == u'\\' && i + 1 < editMask.size()) {
            fields.back() += editMask[i];
            fields.back() += editMask[++i];
        } else if (editMask[i] == u';') {
            fields.append(QString());
        } else {
            fields.back() += editMask[i];
        }
    }
    return fields;
}

bool IsInputChar(QChar c) {
    switch (c.unicode()) {
    case u'L':
    case u'l':
    case u'A':
    case u'a':
    case u'C':
    case u'c':
    case u'0':
    case u'9':
    case u'#':
        return true;
    default:
        return false;
    }
}

TMask Compile(const QString& editMask, const TFormatSettings& s) {
    const QStringList fields = Fields(editMask);
    TMask mask;
    // Only the first character counts: a second field of "0" or "0x" clears SaveLiterals; any
    // other second field, or none, keeps it.
    mask.SaveLiterals = fields.size() < 2 || !fields[1].startsWith(u'0');
    const QString& text = fields[0];
    TCaseMode mode = TCaseMode::AsTyped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'!') {
            mask.LeadingBlanks = true;
        } else if (c == u'<' && i + 1 < text.size() && text[i + 1] == u'>') {
            mode = TCaseMode::AsTyped;
            ++i;
        } else if (c == u'<' || c == u'>') {
            mode = c == u'<' ? TCaseMode::Lower : TCaseMode::Upper;
        } else if (c == u'\\' && i + 1 < text.size()) {
            // The escaped character is taken as written, so \_ gives an underscore rather than a
            // blank.
            mask.Cells.push_back({true, text[++i], mode});
        } else if (IsInputChar(c)) {
            mask.Cells.push_back({false, c, mode});
        } else {
            // Separators are read from the settings when compiling, so "00/00" shows the settings'
            // date separator.
            const QChar literal = c == u'_'   ? QChar(u' ')
                                  : c == u'/' ? s.DateSeparator
                                  : c == u':' ? s.TimeSeparator
                                              : c;
            mask.Cells.push_back({true, literal, mode});
        }
    }
    return mask;
}

QChar Cased(QChar c, TCaseMode mode) {
    return mode == TCaseMode::Upper ? c.toUpper() : mode == TCaseMode::Lower ? c.toLower() : c;
}

// Input characters fill the mask's input positions in order; literals come from the mask.
QString InsertLiterals(const TMask& mask, QString value) {
    // Counts input positions so leading padding knows how many blanks to add: with mask "!000;0"
    // and value "7", the value becomes "  7".
    qsizetype inputs = 0;
    for (const TMaskCell& cell : mask.Cells)
        inputs += cell.Literal ? 0 : 1;
    if (mask.LeadingBlanks && value.size() < inputs) value.prepend(QString(inputs - value.size(), u' '));
    QString out;
    qsizetype next = 0;
    for (const TMaskCell& cell : mask.Cells) {
        // Value characters beyond the input positions are dropped: mask "(000)000;0" with "12345"
        // gives "(123)45 ".
        if (cell.Literal)
            out += cell.Char;
        else
            out += next < value.size() ? Cased(value[next++], cell.Case) : QChar(u' ');
    }
    return out;
}

// The text already holds the literals: each run of input positions takes the characters up to
// its closing literal, padded with blanks to the run's length.
QString AlignToLiterals(const TMask& mask, const QString& value) {
    QString out;
    qsizetype next = 0;
    size_t i = 0;
    while (i < mask.Cells.size()) {
        if (mask.Cells[i].Literal) {
            // A value character is consumed here only if it equals the mask's literal; the output
            // takes the mask's literal either way.
            if (next < value.size() && value[next] == mask.Cells[i].Char) ++next;
            out += mask.Cells[i++].Char;
            continue;
        }
        size_t end = i;
        while (end < mask.Cells.size() && !mask.Cells[end].Literal)
            ++end;
        // A null closing character marks a run that reaches the mask's end; that run stops only
        // when full or when the value runs out.
        const QChar closing = end < mask.Cells.size() ? mask.Cells[end].Char : QChar();
        QString run;
        // Example: mask "(000)000" with "(12)3456" gives "(12 )345". The first run stops at ')'
        // and is padded; the second fills and the 6 is left over.
        while (next < value.size() && run.size() < static_cast<qsizetype>(end - i) &&
               (closing.isNull() || value[next] != closing))
            run += value[next++];
        const QString blanks(static_cast<qsizetype>(end - i) - run.size(), u' ');
        run = mask.LeadingBlanks ? blanks + run : run + blanks;
        for (qsizetype k = 0; i < end; ++i, ++k)
            out += Cased(run[k], mask.Cells[i].Case);
    }
    return out;
}

} // namespace

QString FormatMaskText(const QString& editMask, const QString& value) {
    return FormatMaskText(editMask, value, FormatSettings());
}

QString FormatMaskText(const QString& editMask, const QString& value, const TFormatSettings& settings) {
    if (editMask.isEmpty()) return value;
    const TMask mask = Compile(editMask, settings);
    return mask.SaveLiterals ? AlignToLiterals(mask, value) : InsertLiterals(mask, value);
}
