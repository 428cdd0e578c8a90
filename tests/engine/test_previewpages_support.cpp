/*
 * Gives the prepared-pages tests a shared fixture. The suite setup initializes the libraries once
 * per process, and each test then gets a fresh report whose engine is the TTestEngine double. The
 * helpers build template pages, bands, memos and pictures on that report. BeginPreparation,
 * PlaceBand and PrepareRows drive the store in the order a preparation runs it: clear, initialize,
 * add source pages, begin the pass, add pages and band objects, then finish. Saved and Load
 * round-trip the store through bytes, and TextsOf and Outline flatten a rebuilt page into
 * something a test can compare.
 */
#include "test_previewpages_support.h"

#include "engine/qorEngineInit.h"
#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "script/vuk_init.h"

void PreviewPagesTest::SetUpTestSuite() {
    // gtest calls SetUpTestSuite for every suite using this fixture, but the static local runs the
    // initializers and registers the two resource strings only once per process.
    static const bool initialized = [] {
        vukInitialize();
        qorFMXInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        TqorResources* res = qorResources();
        res->Add(QStringLiteral("clErrors"), QStringLiteral("The following error(s) have occured:"));
        res->Add(QStringLiteral("clDecompressError"), QStringLiteral("Stream decompress error"));
        return true;
    }();
    (void)initialized;
}

void PreviewPagesTest::SetUp() {
    // Suites that start the engine library install the real engine; these reports take the
    // double, which Engine() reads them as.
    qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TTestEngine>(r); };
    // The factory is set first, so the new report is built with the double; reset destroys the
    // previous test's report.
    report.reset(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simReThrow);
    Engine()->FinalPass = true;
}

TqorReportPage* PreviewPagesTest::AddReportPage() {
    auto* page = Construct<TqorReportPage>(report.get());
    page->CreateUniqueName();
    return page;
}

TqorMemoView* PreviewPagesTest::AddMemo(TqorComponent* parent, long double left, const QString& text) {
    auto* memo = Construct<TqorMemoView>(parent);
    memo->CreateUniqueName();
    memo->SetBounds(left, 0, 100, 20);
    memo->SetText(text);
    return memo;
}

TqorPictureView* PreviewPagesTest::AddPicture(TqorComponent* parent, long double left) {
    auto* picture = Construct<TqorPictureView>(parent);
    picture->CreateUniqueName();
    picture->SetBounds(left, 0, 40, 20);
    return picture;
}

void PreviewPagesTest::BeginPreparation() {
    TqorPreviewPages* pages = Pages();
    pages->Clear();
    pages->Initialize();
    // Only report pages become source pages; any other kind of page is skipped because ObjectAs
    // gives null for it.
    for (int i = 0; i < report->PagesCount(); ++i)
        if (auto* page = ObjectAs<TqorReportPage>(report->Pages(i))) pages->AddSourcePage(page);
    pages->BeginPass();
}

void PreviewPagesTest::PlaceBand(TqorBand* band, long double top, std::initializer_list<QString> texts) {
    band->SetTop(top);
    auto text = texts.begin();
    for (TqorComponent* c : band->Objects())
        if (auto* memo = ObjectAs<TqorMemoView>(c); memo && text != texts.end()) memo->SetText(*text++);
    Pages()->AddObject(band);
}

void PreviewPagesTest::PrepareRows(int pageCount, int rows) {
    TqorReportPage* page = AddReportPage();
    TqorMasterData* band = AddBand(page, 0, 20);
    AddMemo(band, 0, QStringLiteral("name"));
    AddMemo(band, 100, QStringLiteral("value"));
    BeginPreparation();
    for (int p = 0; p < pageCount; ++p) {
        Pages()->AddPage(page);
        for (int r = 0; r < rows; ++r)
            PlaceBand(band, 20 * r, {QStringLiteral("p%1 r%2").arg(p).arg(r), QString::number(p * rows + r)});
    }
    Pages()->Finish();
}

QByteArray PreviewPagesTest::Saved() {
    TMemoryStream stream;
    Pages()->SaveToStream(stream);
    return stream.Bytes();
}

void PreviewPagesTest::Load(const QByteArray& bytes, bool partial) {
    TObjectPtr<TBytesStream> stream(Construct<TBytesStream>(bytes));
    Pages()->LoadFromStream(*stream, partial);
    // The stream is kept after loading because a partial load reads pages from it later; assigning
    // it replaces the stream of any earlier Load.
    source = std::move(stream);
}

QStringList TextsOf(TqorComponent* page) {
    QStringList texts;
    for (TqorComponent* c : page->AllObjects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) texts.append(memo->Text().trimmed());
    return texts;
}

QString Outline(TqorComponent* page) {
    QString out;
    for (TqorComponent* c : page->AllObjects())
        out += c->ClassName() + u' ' + c->Name() + u' ' + FloatToStr(c->Left()) + u',' +
               FloatToStr(c->Top()) + u' ' + FloatToStr(c->Width()) + u'x' + FloatToStr(c->Height()) + u'\n';
    return out;
}
