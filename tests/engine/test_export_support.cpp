// The report and the export driver of the export tests.
#include "test_export_support.h"

#include "common/TestSupport.h"
#include "platform/Bitmap.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

#include <QFile>

// The function-local static runs the initialisers once per process, even though gtest calls
// SetUpTestSuite once per suite.
void ExportTest::SetUpTestSuite() {
    static const bool initialized = [] {
        vukInitialize();
        qorFMXInitialize();
        qorReportComponentInitialize();
        qorResourcesInitialize();
        return true;
    }();
    (void)initialized;
}

void TPageSizesStore::DeclareClass(TDeclare& c) {
    c.Name("TPageSizesStore");
}

// The global factory is swapped only around constructing the report, so this report gets a
// TPageSizesStore while later reports get the previous store type. That is also what makes the
// static_cast below valid.
TPageSizesStore* ExportTest::UseStoreOfPages(const std::vector<TPointF>& sizes) {
    const TqorPreviewPagesFactory previous = qorPreviewPagesFactory;
    qorPreviewPagesFactory = [](TqorReport* r) -> TqorCustomPreviewPages* {
        return Construct<TPageSizesStore>(r);
    };
    // The fixture's first report is replaced, so a fresh page is added to the new one.
    report.reset(Construct<TqorReport>());
    qorPreviewPagesFactory = previous;
    page = AddPage();
    auto* store = static_cast<TPageSizesStore*>(report->PreviewPages());
    store->Sizes = sizes;
    return store;
}

void ExportTest::SetUp() {
    report.reset(Construct<TqorReport>());
    page = AddPage();
}

void ExportTest::TearDown() {
    report.reset();
}

TqorReportPage* ExportTest::AddPage(long double widthMm, long double heightMm) {
    // The page is created with the report as its owner and never stored anywhere else; the fixture
    // keeps only the plain pointer.
    auto* p = Construct<TqorReportPage>(report.get());
    p->SetSizeAndDimensions(256, widthMm, heightMm);
    p->UpdateDimensions();
    return p;
}

TqorMemoView* ExportTest::Text(TqorComponent* parent, long double left, long double top, long double width,
                               long double height, const QString& text) {
    auto* memo = Make<TqorMemoView>(parent, left, top, width, height);
    memo->SetText(text);
    return memo;
}

// Start failing returns false with no page calls and no Finish. Otherwise the result is always
// true, even if a filter call misbehaves short of throwing.
bool ExportPages(TqorCustomExportFilter& filter, TqorReport* report, int count,
                 const std::function<TqorReportPage*(int)>& pageAt) {
    filter.Report = report;
    if (!filter.Start()) return false;
    for (int i = 0; i < count; ++i) {
        TqorReportPage* p = pageAt(i);
        // A null page is skipped without StartPage or FinishPage, but its index is still used up.
        if (!p) continue;
        filter.StartPage(p, i);
        // With mirrored margins, odd indices (the 2nd, 4th and so on page) take their offset from
        // the right margin. Example: left 10 and right 5 give x = 5 * qo01cm on index 1.
        const bool mirror = p->MirrorMargins() && i % 2 == 1;
        // The page is moved by its margin while it exports so that children's absolute positions
        // include it, and it is put back to 0 after FinishPage.
        p->SetLeft((mirror ? p->RightMargin() : p->LeftMargin()) * qo01cm);
        p->SetTop(p->TopMargin() * qo01cm);
        {
            // The background exists only for the ExportObject call; it is destroyed as this block
            // ends.
            TObjectPtr<TqorPictureView> background(Construct<TqorPictureView>());
            background->SetName(QStringLiteral("_pagebackground"));
            background->SetColor(p->Color());
            background->SetFrame(p->Frame());
            if (p->BackPicture()) background->SetPicture(p->BackPicture());
            background->SetStretched(true);
            background->SetKeepAspectRatio(false);
            // The background covers the paper less the margins on both axes, starting at the
            // shifted page origin.
            background->SetBounds(p->Left(), p->Top(),
                                  p->Width() - (p->LeftMargin() + p->RightMargin()) * qo01cm,
                                  p->Height() - (p->TopMargin() + p->BottomMargin()) * qo01cm);
            filter.ExportObject(background.get());
        }
        // Only two levels are handed over: the page's children and their children. Deeper objects
        // are never exported.
        for (TqorComponent* child : p->Objects()) {
            filter.ExportObject(child);
            for (TqorComponent* grandChild : child->Objects())
                filter.ExportObject(grandChild);
        }
        filter.FinishPage(p, i);
        p->SetLeft(0);
        p->SetTop(0);
    }
    filter.Finish();
    return true;
}

bool ExportTest::Run(TqorCustomExportFilter& filter) {
    // The dynamic_cast turns pages that are not report pages into null, and ExportPages skips
    // those.
    return ExportPages(filter, report.get(), report->PagesCount(),
                       [this](int i) { return dynamic_cast<TqorReportPage*>(report->Pages(i)); });
}

QByteArray ExportTest::ReadFile(const QString& path) {
    QFile file(path);
    // An unreadable file yields empty bytes, so a missing golden file fails the comparison instead
    // of crashing.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

QByteArray ExportTest::Golden(const QString& name, const QByteArray& actual) {
    const QString path = qortest::dataPath(QStringLiteral("engine/") + name);
    // In write mode the golden file is overwritten and then read back, so the comparison passes
    // whenever the write succeeded.
    if (qEnvironmentVariableIsSet("QOR_WRITE_GOLDEN")) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(actual);
    }
    return ReadFile(path);
}
