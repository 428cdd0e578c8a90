/*
 * Backs the EngineTest fixture. Each test gets a fresh report and a data module of in-memory
 * tables, with the engine factory switched to build the standard engine and put back afterwards.
 * Tables are built first. Then Load or LoadBands reads a template from a file or from inline XML
 * and hands the module's adapters to the report. Prepare runs the engine. Dump and DumpOutline
 * turn the prepared pages and outline into indented text, which ExpectGolden compares with a file
 * or writes over it.
 */
#include "engine_support.h"

#include "common/TestSupport.h"
#include "engine/qorEngineInit.h"
#include "engine/qorPreviewPages.h"
#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "report/qorClass_page.h"
#include "script/vuk_init.h"

#include <QFile>
#include <QTextStream>

namespace {

// The factory found by the last SetUp, restored by TearDown; one slot, so SetUp and TearDown must
// come in pairs.
TqorEngineFactory savedFactory = nullptr;

// Two decimals with a whole ".00" dropped: 12.5 gives "12.50", 3 gives "3", and -0.001 gives
// "-0.00", then "-0", then "0".
QString Number(long double value) {
    QString text = QString::number(static_cast<double>(value), 'f', 2);
    if (text.endsWith(QStringLiteral(".00"))) text.chop(3);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString Bounds(TqorComponent* c) {
    // Left, top, width and height separated by spaces, e.g. "10 0 180 12.50".
    return Number(c->Left()) + u' ' + Number(c->Top()) + u' ' + Number(c->Width()) + u' ' +
           Number(c->Height());
}

// Depth-first, two spaces per level. A memo's text is quoted after its bounds; one trailing CRLF
// is dropped and the rest become "|", so "a\r\nb\r\n" prints as 'a|b'.
void DumpObjects(TqorComponent* parent, int depth, QString& out) {
    for (TqorComponent* c : parent->Objects()) {
        out += QString(depth * 2, u' ') + c->Name() + u' ' + Bounds(c);
        if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) {
            QString text = memo->Text();
            if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
            out += QStringLiteral(" '") + text.replace(QStringLiteral("\r\n"), QStringLiteral("|")) + u'\'';
        }
        out += u'\n';
        DumpObjects(c, depth + 1, out);
    }
}

} // namespace

void EngineTest::SetUpTestSuite() {
    // The static local runs the lambda once per process, although SetUpTestSuite runs once per
    // suite. It registers the texts for these resource keys.
    static const bool initialized = [] {
        vukInitialize();
        qorFMXInitialize();
        qorReportComponentInitialize();
        qorEngineInitialize();
        TqorResources* res = qorResources();
        res->Add(QStringLiteral("clErrors"), QStringLiteral("The following error(s) have occured:"));
        res->Add(QStringLiteral("enUnconnGroup"), QStringLiteral("No data band for the group"));
        res->Add(QStringLiteral("enUnconnGFooter"), QStringLiteral("No group header for"));
        res->Add(QStringLiteral("enUnconnHeader"), QStringLiteral("Unconnected header/footer"));
        res->Add(QStringLiteral("enBandPos"), QStringLiteral("Incorrect band position:"));
        return true;
    }();
    (void)initialized;
}

void EngineTest::SetUp() {
    // Other suites of this program install engines of their own.
    savedFactory = qorEngineFactory;
    // Engine() casts to TqorEngine, which holds only while this factory is installed.
    qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TqorEngine>(r); };
    module = std::make_unique<TComponent>(nullptr);
    report.reset(Construct<TqorReport>());
    report->EngineOptions()->SetNewSilentMode(simSilent);
}

void EngineTest::TearDown() {
    // The report goes first, while the module's adapters it lists still exist.
    report.reset();
    module.reset();
    qorEngineFactory = savedFactory;
}

TClientDataSet* EngineTest::AddDataSet(const QString& name) {
    // The table and its adapter are both owned by the module and go with it in TearDown. Only the
    // adapter gets the name.
    auto* table = Construct<TClientDataSet>(module.get());
    auto* adapter = Construct<TqorDBDataset>(module.get());
    adapter->SetName(name);
    adapter->SetDataSet(table);
    return table;
}

TClientDataSet* EngineTest::AddTable(const QString& name, int rows) {
    TClientDataSet* table = AddDataSet(name);
    table->FieldDefs()->Add("ID", ftInteger);
    table->FieldDefs()->Add("Name", ftString, 20);
    table->FieldDefs()->Add("Country", ftString, 20);
    table->FieldDefs()->Add("Amount", ftFloat);
    table->CreateDataSet();
    // Rows are spread over the countries in order. With 8 rows, i = 1 gives 0 (Austria), i = 3
    // gives 8 / 8 = 1 (Belgium), and i = 8 gives 28 / 8 = 3 (Denmark). The max keeps zero rows
    // from dividing by zero.
    static const char* const countries[] = {"Austria", "Belgium", "Chile", "Denmark"};
    for (int i = 1; i <= rows; ++i)
        table->AppendRecord(
            {i, QStringLiteral("N%1").arg(i), countries[(i - 1) * 4 / std::max(rows, 1)], i * 10});
    table->First();
    return table;
}

void EngineTest::AddCustomersWithOrders(int customers) {
    TClientDataSet* master = AddTable(QStringLiteral("Customers"), customers);
    auto* source = Construct<TDataSource>(module.get());
    source->SetDataSet(master);
    TClientDataSet* orders = AddDataSet(QStringLiteral("Orders"));
    orders->FieldDefs()->Add("OrderNo", ftInteger);
    orders->FieldDefs()->Add("CustID", ftInteger);
    orders->FieldDefs()->Add("Total", ftFloat);
    orders->CreateDataSet();
    int number = 100;
    // Orders are numbered from 101, and Total is twice the order number, since a braced list is
    // evaluated left to right. With 4 customers, customer 1 gets 101 and 102, customer 2 gets 103
    // to 105, customer 3 gets none, and customer 4 gets 106 and 107.
    for (int c = 1; c <= customers; ++c) {
        if (c == 3) continue;
        for (int k = 0; k <= c % 3; ++k)
            orders->AppendRecord({++number, c, number * 2});
    }
    // Orders are indexed by CustID and linked to the customers' ID through the data source, so the
    // detail follows the master's current record.
    orders->SetIndexFieldNames("CustID");
    orders->SetMasterSource(source);
    orders->SetMasterFields("ID");
}

void EngineTest::Load(const QString& fixture) {
    // The fixture name goes into the failure message. The adapters are attached after the template
    // is read.
    ASSERT_TRUE(report->LoadFromFile(qortest::dataPath(QStringLiteral("engine/") + fixture), true))
        << fixture.toStdString();
    AddDataSetsToReport();
}

void EngineTest::LoadBands(const QString& bands, const QString& pageAttributes) {
    // The two-argument arg puts pageAttributes at %1 inside the page tag and the band XML at %2 as
    // the page's content.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><TqorReport Version=\"4.12\">"
                       "<TqorReportPage Name=\"Page1\" PaperWidth=\"100\" PaperHeight=\"100\" "
                       "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" %1>%2"
                       "</TqorReportPage></TqorReport>")
            .arg(pageAttributes, bands);
    TMemoryStream stream;
    const QByteArray bytes = xml.toUtf8();
    stream.WriteBuffer(bytes.constData(), bytes.size());
    // Rewound after writing, so loading reads from the start of the XML.
    stream.SetPosition(0);
    report->LoadFromStream(stream);
    AddDataSetsToReport();
}

void EngineTest::AddDataSetsToReport() {
    // Only TqorDBDataset components are added. The tables themselves are reached through their
    // adapters.
    for (int i = 0; i < module->ComponentCount(); ++i)
        if (auto* adapter = ObjectAs<TqorDBDataset>(module->Components(i))) report->DataSets()->Add(adapter);
}

bool EngineTest::Prepare() {
    return report->PrepareReport();
}

QStringList EngineTest::Errors() const {
    return report->Errors()->ToStringList();
}

TqorEngine* EngineTest::Engine() const {
    return static_cast<TqorEngine*>(report->Engine());
}

TqorPreviewPages* EngineTest::Store() const {
    return static_cast<TqorPreviewPages*>(report->PreviewPages());
}

QString EngineTest::Dump() {
    QString out;
    TqorPreviewPages* store = Store();
    for (int i = 0; i < store->Count(); ++i) {
        TqorReportPage* page = store->GetPage(i);
        const TPointF size = store->GetPageSize(i);
        // Pages are numbered from 1; the size uses the default number formatting.
        out += QStringLiteral("page %1 (%2 x %3)\n").arg(i + 1).arg(size.X).arg(size.Y);
        DumpObjects(page, 1, out);
    }
    return out;
}

QString EngineTest::DumpOutline() {
    QString out;
    TqorCustomOutline* outline = Store()->Outline();
    // std::function lets the lambda call itself. LevelDown enters item i's children and LevelUp
    // returns, so Count() and GetItem work on the current level and the loop resumes on the
    // parent.
    const std::function<void(int)> walk = [&](int depth) {
        for (int i = 0; i < outline->Count(); ++i) {
            QString text;
            int page = 0;
            int top = 0;
            outline->GetItem(i, text, page, top);
            out += QString(depth * 2, u' ') + text + QStringLiteral(" %1 %2\n").arg(page).arg(top);
            outline->LevelDown(i);
            walk(depth + 1);
            outline->LevelUp();
        }
    };
    outline->LevelRoot();
    walk(0);
    return out;
}

void EngineTest::ExpectGoldenRun(const TGoldenCase& c) {
    SCOPED_TRACE(c.Fixture);
    // TearDown then SetUp gives each case a fresh report and module. Customers of 0 adds no table.
    TearDown();
    SetUp();
    if (c.Customers) AddTable(QStringLiteral("Customers"), c.Customers);
    Load(QLatin1String(c.Fixture) + QStringLiteral(".qo3"));
    ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
    ExpectGolden(QLatin1String(c.Fixture) + QStringLiteral(".pages"));
}

void EngineTest::ExpectGolden(const QString& golden) {
    const QString actual = Dump();
    const QString path = qortest::dataPath(QStringLiteral("engine/") + golden);
    // With the variable set, the file is rewritten and nothing is compared, so the run passes.
    if (qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << golden.toStdString();
}
