// TqorView: the print cycle, where tag texts and hyperlinks are expanded through the report.
#include "report/qorClass.h"

TqorReport* TqorView::OwnerReport() {
    return ObjectAs<TqorReport>(Report());
}

// The unexpanded tag and URL are saved so AfterPrint can restore them after GetData overwrites
// them. The report's self value is set to this view before any expression is calculated.
void TqorView::BeforePrint() {
    inherited::BeforePrint();
    FTempTag = FTagStr;
    FTempURL = FURL;
    if (TqorReport* report = OwnerReport()) report->SetSelfValue(this);
}

void TqorView::GetData() {
    inherited::GetData();
    // Only texts containing '[' go through expansion.
    if (FTagStr.contains(u'[')) FTagStr = ExpandExpressions(FTagStr);
    if (FURL.contains(u'[')) FURL = ExpandExpressions(FURL);
}

void TqorView::AfterPrint() {
    inherited::AfterPrint();
    FTagStr = FTempTag;
    FURL = FTempURL;
}

QString TqorView::ExpandExpressions(const QString& text) {
    TqorReport* report = OwnerReport();
    // Without an owning report the text is returned unchanged.
    if (!report) return text;
    return qorExpandDelimited(
        text, QStringLiteral("["), QStringLiteral("]"),
        [report](const QString& expression) { return VarToStr(report->Calc(expression)); });
}
