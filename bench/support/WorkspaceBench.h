#pragma once
// Shared by the design workspace benchmarks: a report page of 25 master data bands holding
// 20 text objects each (500 objects), two rows of ten per band.
#include "report/qorClass.h"
#include "support/ReportBench.h"

namespace workspacebench {

constexpr int Bands = 25;
constexpr int MemosPerBand = 20;

inline TqorReportPage* BuildPage(TqorReport* report) {
    auto* page = Construct<TqorReportPage>(report);
    for (int b = 0; b < Bands; ++b) {
        auto* band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("Band%1").arg(b));
        band->SetBounds(0, b * 44, 760, 40);
        for (int m = 0; m < MemosPerBand; ++m) {
            auto* memo = Construct<TqorMemoView>(band);
            memo->SetName(QStringLiteral("Memo%1_%2").arg(b).arg(m));
            memo->SetBounds((m % 10) * 75, 2 + (m / 10) * 19, 72, 18);
            memo->SetText(QStringLiteral("[Table.\"Field%1\"]").arg(m));
        }
    }
    return page;
}

} // namespace workspacebench
