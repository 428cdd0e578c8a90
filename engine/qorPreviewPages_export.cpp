// The prepared-pages store: the export run, which hands an export filter every selected page
// and the objects on it in a fixed order.
//
// A filter sees, for one run: ShowModal (when it shows a dialog); OnBeginExport; Start; per
// exported page StartPage, the page's background object, the bands with their direct
// children, FinishPage; and Finish once Start has succeeded. Positions of exported objects
// are measured from the paper's edge.
#include "engine/qorPreviewPages.h"
#include "engine/qorPreviewPages_report.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Bitmap.h"
#include "platform/DateTime.h"
#include "platform/TryFinally.h"
#include "report/qorClass_report.h"

#include <QSet>

namespace {

class TExportRun {
public:
    TExportRun(TqorPreviewPages& pages, TqorCustomExportFilter& filter)
        : FPages(pages), FFilter(filter), FReport(pages.Report()), FCount(pages.GetCount()) {}

    // Raises what the filter or rebuilding a page raised; EExportTerminated on a stop.
    // False when the filter's Start failed.
    bool Run() {
        if (FFilter.OnBeginExport.Assigned()) FFilter.OnBeginExport(&FFilter);
        if (!FFilter.Start()) return false;
        TryFinally(
            [&] {
                if (FFilter.ShowProgress) qorStoreProgressStart(FReport, ptExporting);
                for (int i = 0; i < FCount; ++i)
                    ExportPage(i);
            },
            [&] {
                if (FFilter.ShowProgress) qorStoreProgressStop(FReport, ptExporting);
                FFilter.Finish();
            });
        return true;
    }

    // 1-based page numbers; empty for every page.
    QSet<int> Selected;

private:
    void ExportPage(int index) {
        if (index >= FPages.GetCount() || (!Selected.isEmpty() && !Selected.contains(index + 1))) return;
        TqorReportPage* page = FPages.GetPage(index);
        if (!page) return;
        if (FFilter.ShowProgress) qorStoreProgress(FReport, ptExporting, index + 1);
        FFilter.StartPage(page, index);
        TryFinally([&] { ExportObjects(page, index); }, [&] { FinishPage(page, index); });
    }

    void ExportObjects(TqorReportPage* page, int index) {
        const long double left =
            page->MirrorMargins() && index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
        page->SetLeft(left * qo01cm);
        page->SetTop(page->TopMargin() * qo01cm);
        ExportBackground(page);
        // Objects nested deeper than a band's children reach the filter through their parent.
        const QList<TqorComponent*> bands = page->Objects();
        for (TqorComponent* band : bands) {
            if (Suppressed(band, index)) continue;
            ExportObject(band);
            const QList<TqorComponent*> children = band->Objects();
            for (TqorComponent* child : children)
                ExportObject(child);
        }
    }

    void FinishPage(TqorReportPage* page, int index) {
        FFilter.FinishPage(page, index);
        if (FReport && FReport->Preview()) {
            // The cached page stays the preview's.
            page->SetLeft(0);
            page->SetTop(0);
        } else {
            FPages.ClearPageCache();
        }
    }

    bool Suppressed(TqorComponent* band, int index) const {
        if (!FFilter.SuppressPageHeadersFooters) return false;
        if (ObjectAs<TqorPageHeader>(band)) return index != 0;
        if (ObjectAs<TqorPageFooter>(band)) return index != FPages.GetCount() - 1;
        return false;
    }

    // The page's colour, frame and background picture over its printable area, as an object.
    void ExportBackground(TqorReportPage* page) {
        TObjectPtr<TqorPictureView> back(Construct<TqorPictureView>(nullptr));
        back->SetName(QStringLiteral("_pagebackground"));
        back->SetColor(page->Color());
        back->SetFrame(page->Frame());
        back->SetPicture(page->BackPicture());
        back->SetStretched(true);
        back->SetKeepAspectRatio(false);
        back->SetBounds(page->Left(), page->Top(),
                        page->Width() - (page->LeftMargin() + page->RightMargin()) * qo01cm,
                        page->Height() - (page->TopMargin() + page->BottomMargin()) * qo01cm);
        ExportObject(back.get());
    }

    void ExportObject(TqorComponent* obj) {
        if (FFilter.DataOnly && !ObjectAs<TqorDataBand>(obj->Parent())) return;
        if (auto* memo = ObjectAs<TqorCustomMemoView>(obj)) {
            if (memo->Highlight()->Active()) memo->SetFont(memo->Highlight()->Font());
            memo->TotalPages = FPages.GetCount();
            memo->CopyNo = 1;
            memo->ExtractMacros();
            // Drawing computes an auto-width object's width.
            if (memo->AutoWidth()) memo->Draw(MeasureCanvas(), 1, 1, 0, 0);
        }
        FFilter.ExportObject(obj);
        if (FReport && FReport->Terminated()) throw EExportTerminated();
    }

    TCanvas* MeasureCanvas() {
        if (!FMeasure) FMeasure.reset(Construct<TBitmap>(1, 1));
        return &FMeasure->Canvas();
    }

    TqorPreviewPages& FPages;
    TqorCustomExportFilter& FFilter;
    TqorReport* FReport;
    const int FCount;
    TObjectPtr<TBitmap> FMeasure;
};

QString ErrorText(TqorReport* report, const QString& message) {
    if (!report) return message;
    report->Errors()->Clear();
    report->Errors()->Add(message);
    return qorResources()->Get(QStringLiteral("clErrors")) + QStringLiteral("\r\n") +
           report->Errors()->Text();
}

void ReportError(TqorReport* report, const QString& message) {
    const QString text = ErrorText(report, message);
    if (report)
        qorCommonErrorHandler(report, text);
    else
        qorErrorMsg(text);
}

// Runs the export; false (and the failure reported through the report's error handler) when
// an error or the filter's failure to start ended it.
bool RunExport(TqorPreviewPages& pages, TqorCustomExportFilter& filter) {
    QString failure;
    try {
        TExportRun run(pages, filter);
        QStringList pageList;
        qorParsePageNumbers(filter.PageNumbers, pageList, pages.GetCount());
        for (const QString& number : pageList)
            run.Selected.insert(number.toInt());
        if (!run.Run()) {
            // A filter that cannot start has written nothing: that is no success.
            const QString name =
                filter.GetDescription().isEmpty() ? filter.ClassName() : filter.GetDescription();
            failure = QStringLiteral("%1: the export could not start").arg(name);
        }
    } catch (const EExportTerminated&) {
    } catch (const Exception& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (failure.isNull()) return true;
    ReportError(pages.Report(), failure);
    return false;
}

} // namespace

bool TqorPreviewPages::Export(TqorCustomExportFilter* filter) {
    CopyNo = 0;
    if (!filter) return false;
    TqorReport* report = Report();
    filter->CreationTime = Now();
    filter->Report = report;
    if (filter->ShowDialog && filter->ShowModal() != mrOk) return false;
    if (filter->CurPage)
        filter->PageNumbers =
            report && report->Preview() ? QString::number(CurPreviewPage) : QStringLiteral("1");
    if (report) report->SetTerminated(false);

    const bool dotMatrix = report && filter == qorDotMatrixExportFilter;
    if (dotMatrix && report->OnPrintReport.Assigned()) report->OnPrintReport(report);
    return TryFinally([&] { return RunExport(*this, *filter); },
                      [&] {
                          if (dotMatrix && report->OnAfterPrintReport.Assigned())
                              report->OnAfterPrintReport(report);
                      });
}
