// The report pack in an application: start the libraries, load a template, give it its data,
// prepare it, print it to a PDF file, export it to HTML and show it in the preview window.
//
//     quickstart [--no-preview] [output folder]
//
// The template (orders.qo3) and its data (orders.xml, a data packet) lie beside the program;
// orders.pdf and orders.html go to the output folder (the current one by default). Without a
// screen (the offscreen platform) or with --no-preview the program opens no window and ends
// when the files are written.
#include "engine/qorEngineInit.h"
#include "engine/qorExportHTML.h"
#include "foundation/qorCtrls.h"
#include "foundation/qorFMX.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "report/qorClass_report.h"
#include "report/qorDBSet.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

//! [startup]
// The libraries' start-up, in this order, once the QApplication exists and before the first
// report is made.
void StartReports() {
    vukInitialize();                // the script engine and its languages
    qorResourcesInitialize();       // the built-in texts of windows and messages
    qorFMXInitialize();             // the report font and the pack's own controls
    qorCtrlsInitialize();           // the auxiliary controls
    qorReportComponentInitialize(); // the report classes
    qorEngineInitialize();          // the engine, the prepared pages and the preview
}
//! [startup]

bool HasScreen(const QStringList& arguments) {
    const QString platform = QGuiApplication::platformName();
    return !arguments.contains(QStringLiteral("--no-preview")) && platform != u"offscreen" &&
           platform != u"minimal";
}

int Fail(TqorReport& report, const char* what) {
    std::fprintf(stderr, "%s\n%s\n", what, qPrintable(report.Errors()->Text()));
    return 1;
}

} // namespace

//! [main]
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StartReports();
    const QStringList arguments = app.arguments().mid(1);
    const bool screen = HasScreen(arguments);
    const QDir here(QCoreApplication::applicationDirPath());
    const QDir out(arguments.isEmpty() || arguments.last().startsWith(u'-') ? QString() : arguments.last());
    try {
        // The data: a client dataset read from a data packet, known to reports as "Orders".
        TObjectPtr<TComponent> data(Construct<TComponent>(nullptr));
        auto* orders = Construct<TClientDataSet>(data.get());
        orders->LoadFromFile(here.filePath(QStringLiteral("orders.xml")));
        auto* ordersForReports = Construct<TqorDBDataset>(data.get());
        ordersForReports->SetUserName(QStringLiteral("Orders"));
        ordersForReports->SetDataSet(orders);

        // The template, with the datasets it reads, prepared into pages.
        TObjectPtr<TqorReport> report(Construct<TqorReport>());
        if (!report->LoadFromFile(here.filePath(QStringLiteral("orders.qo3"))))
            return Fail(*report, "orders.qo3 is missing");
        report->DataSets()->Add(ordersForReports);
        report->SetShowProgress(screen);
        if (!report->PrepareReport()) return Fail(*report, "The report could not be prepared");

        // Printed to a PDF file, without the print dialog.
        report->PrintOptions()->ShowDialog = false;
        report->PrintOptions()->PrnOutFileName = out.absoluteFilePath(QStringLiteral("orders.pdf"));
        if (!report->Print()) return Fail(*report, "The report could not be printed");

        // Exported to one HTML file.
        TObjectPtr<TqorHTMLExport> html(Construct<TqorHTMLExport>());
        html->FileName = out.absoluteFilePath(QStringLiteral("orders.html"));
        html->ShowDialog = false;
        html->ShowProgress = screen;
        if (!report->Export(html.get())) return Fail(*report, "The report could not be exported");

        // Shown in the preview window until the user closes it.
        if (screen) report->ShowPreparedReport();
        return 0;
    } catch (const Exception& e) {
        // Files that cannot be read or written.
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}
//! [main]
