// Aggregates: finding the calls in the text objects of a page and reading a
// call's text.
#include "report/qorAggregate.h"

#include "foundation/qorUtils.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"

#include <QSet>

// Scanning starts just after the opening parenthesis at depth 1. Parentheses change the depth only
// outside quotes, and one quote kind is ignored inside the other. A comma splits only at depth 1,
// and a depth of 0 ends the call.
void qorGet3Params(const QString& s, int& i, QString& s1, QString& s2, QString& s3) {
    s1.clear();
    s2.clear();
    s3.clear();
    const int n = static_cast<int>(s.size());
    int depth = 1;
    bool inSingle = false;
    bool inDouble = false;
    int ended = 0;
    int start = i + 1;
    int k = start;
    for (; k < n; ++k) {
        const QChar c = s[k];
        if (c == u'\'' && !inDouble) {
            inSingle = !inSingle;
        } else if (c == u'"' && !inSingle) {
            inDouble = !inDouble;
        } else if (!inSingle && !inDouble) {
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                if (--depth == 0) break;
            } else if (c == u',' && depth == 1) {
                (ended == 0 ? s1 : s2) = s.mid(start, k - start);
                ++ended;
                start = k + 1;
            }
        }
    }
    (ended == 0 ? s1 : ended == 1 ? s2 : s3) = s.mid(start, k - start);
    // For "SUM(a,b,c)" with i = 3, this gives s1 "a", s2 "b", s3 "c" and i = 10; without a closing
    // parenthesis, i becomes the string's length and the last piece runs to the end.
    i = k < n ? k + 1 : n;
}

void TqorAggregateItem::ParseName(const QString& name) {
    const qsizetype bracket = name.indexOf(u'(');
    // The name is the upper-cased, trimmed text before the parenthesis; without a parenthesis, all
    // three parameters stay empty.
    const QString function = (bracket < 0 ? name : name.left(bracket)).trimmed().toUpper();
    QString p1, p2, p3;
    if (bracket >= 0) {
        int i = static_cast<int>(bracket);
        qorGet3Params(name, i, p1, p2, p3);
    }
    p1 = p1.trimmed();
    p2 = p2.trimmed();
    p3 = p3.trimmed();

    if (function == u"SUM")
        AggregateFunction = agSum;
    else if (function == u"MIN")
        AggregateFunction = agMin;
    else if (function == u"MAX")
        AggregateFunction = agMax;
    else if (function == u"AVG")
        AggregateFunction = agAvg;
    else
        AggregateFunction = agCount;

    // Only COUNT itself leaves the expression out; any other name counts with SUM's parameters.
    const bool count = function == u"COUNT";
    // "SUM(<X>, MasterData1, 3)" gives the expression "<X>", the band MasterData1 and flags 3;
    // "COUNT(MasterData1, 1)" gives no expression, the same band and flags 1.
    Expression = count ? QString() : p1;
    const QString& bandName = count ? p1 : p2;
    const QString& flagsText = count ? p2 : p3;
    // A name found in the report that is no data band leaves Band null, the same as a name that is
    // not found.
    Band = bandName.isEmpty() || !Report ? nullptr : ObjectAs<TqorDataBand>(Report->FindObject(bandName));
    const int flags = flagsText.isEmpty() ? 0 : StrToInt(flagsText);
    CountInvisibleBands = (flags & 1) != 0;
    DontReset = (flags & 2) != 0;
}

// Walks a page's bands and text objects and turns every aggregate call into an
// item.
class TqorAggregateList::TScanner {
public:
    explicit TScanner(TqorAggregateList& list) : FList(list), FReport(list.Report()) {}

    // Aggregates in the data band's footer, its group headers' footers, nested data bands and a
    // vertical band itself all default to this data band.
    void ScanDataBand(TqorBand* dataBand) {
        if (dataBand->Footer) ScanBand(dataBand->Footer, dataBand);
        if (dataBand->Group)
            for (TqorBand* header : dataBand->Group->SubBands)
                if (header && header->Footer) ScanBand(header->Footer, dataBand);
        for (TqorBand* nested : dataBand->SubBands)
            if (nested) ScanDataBand(nested);
        if (dataBand->Vertical) ScanBand(dataBand, dataBand);
    }

    // The band's own objects, then those of its chain of child bands.
    void ScanBand(TqorBand* band, TqorBand* dataBand) {
        // AddItem reads this as the default band, so it is set before any object is scanned.
        FDataBand = ObjectAs<TqorDataBand>(dataBand);
        QSet<TqorBand*> seen;
        // The seen set ends a chain of child bands that loops back on itself.
        for (TqorBand* b = band; b && !seen.contains(b); b = b->Child()) {
            seen.insert(b);
            for (TqorComponent* object : b->Objects()) {
                auto* memo = ObjectAs<TqorCustomMemoView>(object);
                if (memo && memo->AllowExpressions()) ScanMemo(memo);
            }
        }
    }

private:
    void ScanMemo(TqorCustomMemoView* memo) {
        FMemo = memo;
        const QString text = memo->Text();
        const QString& delimiters = memo->ExpressionDelimiters();
        // The delimiters "[,]" give an opening "[" and a closing "]"; without a comma, the whole
        // text is the opening and the closing is empty.
        const qsizetype comma = delimiters.indexOf(u',');
        const QString open = comma < 0 ? delimiters : delimiters.left(comma);
        const QString close = comma < 0 ? QString() : delimiters.mid(comma + 1);
        if (open.isEmpty()) return;
        qsizetype from = 0;
        for (;;) {
            const qsizetype found = text.indexOf(open, from);
            if (found < 0) break;
            int i = static_cast<int>(found);
            int j = i;
            const QString expression = qorGetBrackedVariableW(text, open, close, i, j);
            // When no expression is found, the search resumes just past this opening delimiter;
            // otherwise it resumes after the end index the helper reports.
            if (j <= i) {
                from = found + open.size();
                continue;
            }
            ScanExpression(expression);
            from = j + 1;
        }
    }

    static bool Skipped(QChar c) {
        // Spaces, control characters, operators and digits are skipped one character at a time, so
        // a number never starts a word.
        return c.unicode() <= u' ' || QStringView(u"!#$%&*+,-./=[]^|").contains(c) || c.isDigit();
    }
    static bool EndsWord(QChar c) {
        // Unlike Skipped, this includes '(' so that "SUM(" ends the word "SUM"; digits do not end
        // a word, so "Total1" stays one word.
        return c.unicode() <= u' ' || QStringView(u"!#$%&(*+,-./=[]^|").contains(c);
    }

    // The index of the bracket closing the one at `at` (quotes respected), or -1.
    static qsizetype Matching(const QString& e, qsizetype at, QChar open, QChar close) {
        // The depth counts the opening bracket at `at` itself, so the search returns when that
        // bracket closes.
        int depth = 0;
        bool inSingle = false;
        bool inDouble = false;
        for (qsizetype k = at; k < e.size(); ++k) {
            const QChar c = e[k];
            if (c == u'\'' && !inDouble)
                inSingle = !inSingle;
            else if (c == u'"' && !inSingle)
                inDouble = !inDouble;
            else if (!inSingle && !inDouble && c == open)
                ++depth;
            else if (!inSingle && !inDouble && c == close && --depth == 0)
                return k;
        }
        return -1;
    }

    void ScanExpression(const QString& e) {
        // An expression that is a variable name is scanned through the variable's value, and a
        // dataset field reference cannot hold a call, so neither is split further.
        if (ScanIfVariable(e)) return;
        TqorDataSet* dataSet = nullptr;
        QString field;
        FReport->GetDatasetAndField(e, dataSet, field);
        if (dataSet && !field.isEmpty()) return;

        const qsizetype n = e.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = e[i];
            if (Skipped(c)) {
                ++i;
            } else if (c == u'"' || c == u'\'') {
                // A quoted string is skipped whole; an unclosed quote skips to the end.
                const qsizetype end = e.indexOf(c, i + 1);
                i = end < 0 ? n : end + 1;
            } else if (c == u'<' || c == u'(') {
                // The contents of <...> and (...) are scanned recursively; an unmatched bracket is
                // passed over as one character.
                const qsizetype end = Matching(e, i, c, c == u'<' ? u'>' : u')');
                if (end < 0) {
                    ++i;
                    continue;
                }
                ScanExpression(e.mid(i + 1, end - i - 1));
                i = end + 1;
            } else {
                qsizetype end = i + 1;
                while (end < n && !EndsWord(e[end]))
                    ++end;
                const QString word = e.mid(i, end - i);
                // The parenthesis must follow the word directly and must not be the last
                // character. For "SUM(x)+1", the word "SUM" ends at 3, the item gets "SUM(x)", and
                // the scan resumes at "+"; the parameters read here are discarded, because
                // ParseName reads them again.
                if (IsAggregate(word) && end < n - 1 && e[end] == u'(') {
                    int after = static_cast<int>(end);
                    QString s1, s2, s3;
                    qorGet3Params(e, after, s1, s2, s3);
                    AddItem(e.mid(i, after - i));
                    i = after;
                    continue;
                }
                // Other words may name report variables, whose values are scanned in turn.
                ScanIfVariable(word);
                i = end;
            }
        }
    }

    static bool IsAggregate(const QString& word) {
        const QString upper = word.toUpper();
        return upper == u"SUM" || upper == u"MIN" || upper == u"MAX" || upper == u"AVG" || upper == u"COUNT";
    }

    // Scans the value of the report variable `name`; False when there is none. A
    // variable met again inside its own value is not scanned twice, so cycles
    // end.
    bool ScanIfVariable(const QString& name) {
        TqorVariables* variables = FReport->Variables();
        const int index = variables->IndexOf(name);
        if (index < 0) return false;
        // Keys are lower-cased, so a cycle is found regardless of case; the key is removed
        // afterwards, so the same variable can be scanned again in another branch.
        const QString key = name.toLower();
        if (FScanning.contains(key)) return true;
        FScanning.insert(key);
        const Variant value = variables->Items(index)->Value();
        ScanExpression(value.IsNull() ? QString() : VarToStr(value));
        FScanning.remove(key);
        return true;
    }

    void AddItem(const QString& call) {
        auto item = std::make_unique<TqorAggregateItem>();
        // Report must be set before ParseName, which uses it to find the band by name.
        item->Report = FReport;
        item->ParseName(call);
        if (!item->Band) item->Band = FDataBand;
        auto* parent = ObjectAs<TqorBand>(FMemo->Parent());
        item->ParentBand = parent;
        if (parent && parent->Vertical) {
            // A vertical band's copy of a summary or footer object prints for that
            // band.
            auto* original = ObjectAs<TqorBand>(FMemo->OriginalBand());
            if (original && (ObjectAs<TqorReportSummary>(original) || ObjectAs<TqorPageFooter>(original) ||
                             ObjectAs<TqorFooter>(original) || ObjectAs<TqorGroupFooter>(original)))
                item->ParentBand = original;
        }
        // Taken from the final parent, so a page footer's copy in a vertical band also keeps rows
        // back.
        item->IsPageFooter = ObjectAs<TqorPageFooter>(item->ParentBand) != nullptr;
        item->OriginalName = call.trimmed();
        item->MemoName = FMemo->Name();
        // Reset starts the item with 0 rows and a Null value; a DontReset item passes its check
        // because nothing has been counted yet.
        item->Reset();
        FList.FList.push_back(std::move(item));
    }

    TqorAggregateList& FList;
    TqorReport* FReport;
    TqorDataBand* FDataBand = nullptr;
    TqorCustomMemoView* FMemo = nullptr;
    QSet<QString> FScanning;
};

void TqorAggregateList::AddItems(TqorReportPage* page) {
    if (!page) return;
    TScanner scanner(*this);
    for (TqorBand* dataBand : page->SubBands)
        if (dataBand) scanner.ScanDataBand(dataBand);
    for (TqorBand* dataBand : page->VSubBands)
        if (dataBand) scanner.ScanDataBand(dataBand);
    // Page footers, column footers and the summary default to the first data band; with no first
    // band they are not scanned.
    if (page->SubBands.isEmpty() || !page->SubBands.first()) return;
    TqorBand* first = page->SubBands.first();
    for (const TClass* kind :
         {TqorPageFooter::StaticClass(), TqorColumnFooter::StaticClass(), TqorReportSummary::StaticClass()})
        if (TqorBand* band = page->FindBand(kind)) scanner.ScanBand(band, first);
}
