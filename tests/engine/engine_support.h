#pragma once
// Shared set-up of the engine tests: a data module with a few small tables (customers with
// their orders as master and detail), templates loaded from tests/data/engine, a preparation
// and the prepared pages dumped as text (one line per placed band and object with its name and
// l/t/w/h, the text of text objects after it), which the tests compare with golden files.
//
//     Load("list.qo3");
//     ASSERT_TRUE(Prepare());
//     ExpectGolden("list.pages");     // QOR_UPDATE_GOLDEN=1 writes the file instead
#include "engine/qorEngine.h"
#include "engine/qorPreviewPages.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "report/qorClass_report.h"
#include "report/qorDBSet.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A table of `rows` records (ID, Name, Country, Amount) known to reports as `name`.
    TClientDataSet* AddTable(const QString& name, int rows);
    // Orders of the customers table: each customer c has c % 3 + 1 orders (none for c = 3),
    // as the detail "Orders" of "Customers".
    void AddCustomersWithOrders(int customers);
    // A table of its own records; its report adapter is named `name`.
    TClientDataSet* AddDataSet(const QString& name);

    void Load(const QString& fixture);
    // A template of one report page (100 x 100 mm, margins of 10) holding `bands`, written
    // as template XML; `pageAttributes` are added to the page's.
    void LoadBands(const QString& bands, const QString& pageAttributes = QString());
    // The report reaches the tables it lists.
    void AddDataSetsToReport();
    // Prepares the report; False when it did not run (see Errors()).
    bool Prepare();
    QStringList Errors() const;
    TqorEngine* Engine() const;
    class TqorPreviewPages* Store() const;

    // The prepared pages as text: "page 1 (w x h)", then each band ("  Band1 l t w h") and its
    // objects ("    Memo1 l t w h 'text'"), numbers rounded to two decimals.
    QString Dump();
    // The outline as text, one item a line, indented by level: "caption page top".
    QString DumpOutline();
    // Compares Dump() with tests/data/engine/<golden>; QOR_UPDATE_GOLDEN=1 rewrites it.
    void ExpectGolden(const QString& golden);
    // A fresh report over `customers` customers (none for 0) prepares <fixture>.qo3 into the
    // pages of <fixture>.pages.
    struct TGoldenCase {
        const char* Fixture;
        int Customers;
    };
    void ExpectGoldenRun(const TGoldenCase& c);

    std::unique_ptr<TComponent> module;
    std::unique_ptr<TqorReport> report;
};
