// TqorEngine: what the first of two passes may leave out. That pass only counts the pages;
// the store drops them afterwards. Where nothing can look at its pages (no preview attached,
// no script code, no host events on objects), a text object whose text decides nothing about
// the layout keeps its template text instead of evaluating it: it does not stretch, flow into
// another object, hide repeated values or light up, and every expression in it only reads a
// field, a system variable or a total. Where every text is left so and nothing else reads a
// total, the totals are not counted either. The page breaks, totals and page count stay the
// same.
#include "engine/qorEngine.h"

#include "engine/qorPreviewPages.h"
#include "report/qorClass_report.h"

#include <QRegularExpression>

namespace {

// A field of a dataset (<Orders."Amount">, never a variable, whose value may be any
// expression), a system variable or a total of a field, with or without a format.
bool IsPlainExpression(const QString& expression) {
    static const QRegularExpression plain(
        QStringLiteral(
            R"(^\s*(<[^<>"\[\]]+\."[^<>"]*">|Page#?|TotalPages#?|Line#?|Date|Time|CopyName#|)"
            R"((SUM|AVG|MIN|MAX|COUNT)\s*\(\s*<[^<>"\[\]]+\."[^<>"]*">\s*(,\s*\w+\s*){0,2}\))\s*(#.*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return plain.match(expression).hasMatch();
}

bool HasNoScript(TqorReport* report) {
    QString code = report->ScriptText()->Text().toLower();
    code.remove(QRegularExpression(QStringLiteral("\\s")));
    return code.isEmpty() || code == u"beginend.";
}

// The text's expressions, as the object expands them, are all plain.
bool OnlyPlainExpressions(TqorCustomMemoView* memo) {
    if (!memo->AllowExpressions()) return true;
    const QString& delimiters = memo->ExpressionDelimiters();
    const qsizetype comma = delimiters.indexOf(u',');
    const QString open = comma < 0 ? delimiters : delimiters.left(comma);
    const QString close = comma < 0 ? QString() : delimiters.mid(comma + 1, 255);
    if (open.isEmpty() || !memo->Text().contains(open)) return true;
    bool plain = true;
    qorExpandDelimited(memo->Text(), open, close, [&](const QString& expression) {
        plain = plain && IsPlainExpression(expression);
        return QString();
    });
    return plain;
}

// Every text object leaves its value in the variable Value; where anything reads it, each one
// must be evaluated. Reading a total inside vertical bands tells it the column: those are
// evaluated too.
bool TextsAreRead(TqorReport* report) {
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto* page = ObjectAs<TqorReportPage>(report->Pages(i));
        if (!page) continue;
        for (TqorComponent* c : page->AllObjects()) {
            QString read;
            if (auto* memo = ObjectAs<TqorCustomMemoView>(c))
                read = memo->Text() + u' ' + memo->Highlight()->Condition();
            else if (auto* group = ObjectAs<TqorGroupHeader>(c))
                read = group->Condition;
            if (auto* band = ObjectAs<TqorBand>(c); band && band->Vertical) return true;
            if (read.contains(QStringLiteral("value"), Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

// A line or shape reads nothing, unless its tag or link holds an expression.
bool ReadsNothing(TqorComponent* c) {
    const auto* view = ObjectAs<TqorView>(c);
    return view &&
           (c->ClassType() == TqorLineView::StaticClass() ||
            c->ClassType() == TqorShapeView::StaticClass()) &&
           !view->TagStr().contains(u'[') && !view->URL().contains(u'[');
}

} // namespace

bool TqorEngine::TotalsUnread() {
    TqorReport* report = Report();
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto* page = ObjectAs<TqorReportPage>(report->Pages(i));
        if (!page) continue;
        // Any call in an expression evaluated for each row or page might be a total.
        if (page->OutlineText.contains(u'(')) return false;
        for (TqorComponent* c : page->AllObjects()) {
            if (auto* band = ObjectAs<TqorBand>(c)) {
                auto* group = ObjectAs<TqorGroupHeader>(band);
                if (band->OutlineText.contains(u'(') || (group && group->Condition.contains(u'(')))
                    return false;
            } else if (auto* component = ObjectAs<TqorReportComponent>(c);
                       component && !TextUnseen(component) && !ReadsNothing(c)) {
                return false;
            }
        }
    }
    return true;
}

void TqorEngine::StartFirstPass() {
    FUnseenTexts.clear();
    TqorReport* report = Report();
    auto* store = ObjectAs<TqorPreviewPages>(PreviewPages);
    FSkipUnseenTexts = store && store->FirstPassUnseen() && HasNoScript(report) &&
                       !report->OnBeforePrint.Assigned() && !report->OnAfterPrint.Assigned() &&
                       !report->OnGetValue.Assigned() && !report->OnManualBuild.Assigned() &&
                       !TextsAreRead(report);
    FSkipTotals = FSkipUnseenTexts && TotalsUnread();
}

bool TqorEngine::CountsTotals() const {
    return FinalPass || !FSkipTotals;
}

bool TqorEngine::TextUnseen(TqorReportComponent* c) {
    if (!FSkipUnseenTexts || FinalPass) return false;
    // By handle: handles are never issued twice, addresses may be.
    const int handle = HandleOf(c);
    const auto known = FUnseenTexts.find(handle);
    if (known != FUnseenTexts.end()) return known->second;
    auto* memo = ObjectAs<TqorCustomMemoView>(c);
    const bool unseen =
        memo && memo->StretchMode() == smDontStretch && !memo->FlowTo() && !memo->SuppressRepeated() &&
        !memo->AutoWidth() && memo->Highlight()->Condition().isEmpty() && memo->OnAfterData.isEmpty() &&
        memo->OnBeforePrint.isEmpty() && memo->OnAfterPrint.isEmpty() && OnlyPlainExpressions(memo);
    FUnseenTexts.emplace(handle, unseen);
    return unseen;
}
