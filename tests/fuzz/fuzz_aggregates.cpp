// Aggregate calls in text objects: any text in a footer, with report variables that may refer to
// each other, is scanned without hanging, and the calls found accumulate rows and give values.
// The first line is the text object's text; each later line "name=value" is a report variable.
// Only the errors of a call (flags that are no number) and of its expression may be raised.
#include "FuzzSupport.h"

#include "foundation/qorFMX.h"
#include "platform/Exceptions.h"
#include "report/qorAggregate.h"
#include "report/qorClass.h"
#include "report/qorClass_report_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitializeScripts();
    static const bool registered = [] {
        qorFMXInitialize();
        qorReportComponentInitialize();
        return true;
    }();
    (void)registered;
    if (size > 4096) return 0;

    TObjectPtr<TqorReport> report(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
    auto* page = Construct<TqorReportPage>(report.get());
    auto* master = Construct<TqorMasterData>(page);
    master->SetName(QStringLiteral("MasterData1"));
    auto* footer = Construct<TqorFooter>(page);
    master->Footer = footer;
    page->SubBands = {master};
    const QStringList lines = FuzzText(data, size).split(u'\n');
    auto* memo = Construct<TqorMemoView>(footer);
    memo->SetName(QStringLiteral("Memo1"));
    memo->SetText(lines.value(0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        if (equals > 0) report->Variables()->SetVariable(lines[i].left(equals), lines[i].mid(equals + 1));
    }

    TqorAggregateList aggregates(report.get());
    try {
        aggregates.AddItems(page);
    } catch (const EConvertError&) {
        return 0;
    }
    for (int row = 0; row < 3; ++row) {
        try {
            aggregates.AddValue(master, row % 2);
        } catch (const Exception&) {
        }
    }
    aggregates.DeleteValue(master);
    for (int i = 0; i < aggregates.Count(); ++i) {
        const TqorAggregateItem* item = aggregates.GetItem(i);
        FuzzCheck(item->ParentBand == footer, "every call prints in the footer");
        try {
            aggregates.GetValue(footer, item->OriginalName, 1);
        } catch (const Exception&) { // AVG of texts
        }
    }
    aggregates.Reset(footer);
    return 0;
}
