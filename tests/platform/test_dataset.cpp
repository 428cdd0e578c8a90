/*
 * Tests that a data source passes its master dataset's state and moves to a linked detail dataset.
 * The detail shows only the records whose "Key" matches the master's current "Key". The tests also
 * cover disabling the source and freeing it. A master chain that closes a circle is either
 * rejected or still ends. Each table is built by Table and owned by a local component, so each
 * table is freed with it.
 */
#include "common/TestSupport.h"

#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/Fields.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-field integer table, appends the keys in the given order (duplicates allowed, as in
// {1, 1, 2}) and rewinds, so a master starts on its first key.
TClientDataSet* Table(TComponent* owner, std::initializer_list<int> keys) {
    auto* table = Construct<TClientDataSet>(owner);
    table->FieldDefs()->Add("Key", ftInteger);
    table->CreateDataSet();
    for (int key : keys)
        table->AppendRecord({key});
    table->First();
    return table;
}

} // namespace

TEST(DataSource, PassesStateAndDataChangesToItsLinks) {
    TComponent owner;
    TClientDataSet* master = Table(&owner, {1, 2});
    TClientDataSet* detail = Table(&owner, {1, 1, 2});
    auto* source = Construct<TDataSource>(&owner);
    QStringList log;
    source->OnStateChange = TNotifyEvent([&](TObject*) { log << "state"; });
    source->OnDataChange = TDataChangeEvent([&](TObject*, TField*) { log << "data"; });
    source->SetDataSet(master);
    detail->SetMasterFields("Key");
    detail->SetMasterSource(source);
    // The master is on key 1, so the detail keeps the two key-1 rows of {1, 1, 2}. After Next the
    // master is on key 2 and the detail keeps one row.
    EXPECT_EQ(detail->RecordCount(), 2);
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 1);
    // Across linking and scrolling, the handlers must have fired exactly one state notification
    // followed by one data notification.
    EXPECT_EQ(log, QStringList({"state", "data"}));

    source->SetEnabled(false); // a disabled source shows the detail an inactive master
    EXPECT_EQ(source->State(), dsInactive);
    EXPECT_EQ(detail->RecordCount(), 0);
    master->First();
    source->SetEnabled(true);
    // Re-enabling re-reads the master, which First moved back to key 1, so the detail again shows
    // two rows.
    EXPECT_EQ(detail->RecordCount(), 2);

    FreeObject(source); // the link lets go: no master, every record
    EXPECT_EQ(detail->MasterSource(), nullptr);
    EXPECT_EQ(detail->RecordCount(), 3);
}

TEST(DataSource, ChainsOfMastersThatCloseACircleDoNotFollowForever) {
    TComponent owner;
    TClientDataSet* a = Table(&owner, {1, 2});
    TClientDataSet* b = Table(&owner, {1, 2});
    auto* sourceA = Construct<TDataSource>(&owner);
    auto* sourceB = Construct<TDataSource>(&owner);
    sourceA->SetDataSet(a);
    sourceB->SetDataSet(b);
    // A dataset may not use a source over itself as its master.
    EXPECT_THROW(a->SetMasterSource(sourceA), EDatabaseError);
    a->SetMasterFields("Key");
    b->SetMasterFields("Key");
    b->SetMasterSource(sourceA);
    // a and b are now each other's master, and First on both must still return. Both must end on
    // the same key.
    a->SetMasterSource(sourceB);
    a->First();
    b->First();
    EXPECT_EQ(a->FieldByName("Key")->AsInteger(), b->FieldByName("Key")->AsInteger());
}
