/*
 * Passes dataset events on to data links: the dataset calls DataEvent on each attached source, and
 * the source forwards the event to its links. State events make each link recompute Active from
 * the source's State, which is inactive while disabled or without a dataset. Other events reach
 * only an enabled source, and each link forwards them only while active. Sources and links keep
 * each other's lists current through AddDataLink/RemoveDataLink and
 * AddDataSource/RemoveDataSource, and a source uses free notification to let go of a dataset that
 * is freed.
 */
#include "platform/DataSource.h"

#include "platform/Fields.h"
#include "platform/TypeInfo.h"

template <>
const TTypeInfo* TypeInfoOf<TDataChangeEvent>() {
    return MethodTypeInfo<TDataChangeEvent>("TDataChangeEvent");
}

TDataSource::TDataSource(TComponent* owner) : TPublished(owner) {}

// SetDataSource(nullptr) takes the link off FDataLinks, so each pass shortens the list until it is
// empty.
TDataSource::~TDataSource() {
    while (!FDataLinks.isEmpty())
        FDataLinks.last()->SetDataSource(nullptr);
    if (FDataSet) FDataSet->RemoveDataSource(this);
}

void TDataSource::DeclareClass(TDeclare& c) {
    c.Name("TDataSource");
    c.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
    c.Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
    c.Property("State", &TDataSource::State);
    c.Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::OnStateChange);
    c.Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::OnDataChange);
}

// SetDataSet(nullptr) also drops the free notification, so the destructor later finds FDataSet
// null.
void TDataSource::BeforeDestruction() {
    Destroying();
    while (!FDataLinks.isEmpty())
        FDataLinks.last()->SetDataSource(nullptr);
    SetDataSet(nullptr);
    inherited::BeforeDestruction();
}

// The state event goes out even when the new dataset is null, so links recompute Active and see
// that they are inactive.
void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet) return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    FDataSet = dataSet;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FDataSet->FreeNotification(this);
    }
    DataEvent(deUpdateState);
}

// Only the links' active state is refreshed; the records shown are not announced again.
void TDataSource::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    for (TDataLink* link : QList<TDataLink*>(FDataLinks))
        if (FDataLinks.contains(link)) link->UpdateActive();
}

TDataSetState TDataSource::State() const {
    return FEnabled && FDataSet ? FDataSet->State() : dsInactive;
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) DataSetGone();
}

// Does not call RemoveFreeNotification on the dataset that is going. When called from
// DetachDataSources, the dataset has already taken this source off its list, so RemoveDataSource
// finds nothing.
void TDataSource::DataSetGone() {
    if (!FDataSet) return;
    FDataSet->RemoveDataSource(this);
    FDataSet = nullptr;
    DataEvent(deUpdateState);
}

// State events go through even while disabled, since the links then read dsInactive from State;
// OnStateChange is skipped while destroying. Change and scroll events are dropped while disabled.
void TDataSource::DataEvent(TDataEvent event) {
    if (event == deUpdateState) {
        for (TDataLink* link : QList<TDataLink*>(FDataLinks))
            if (FDataLinks.contains(link)) link->UpdateActive();
        if (!HasState(csDestroying)) OnStateChange(this);
        return;
    }
    if (!FEnabled) return;
    for (TDataLink* link : QList<TDataLink*>(FDataLinks))
        if (FDataLinks.contains(link)) link->DataEvent(event);
    OnDataChange(this, nullptr);
}

void TDataSource::AddDataLink(TDataLink* link) {
    if (!FDataLinks.contains(link)) FDataLinks.append(link);
}

void TDataSource::RemoveDataLink(TDataLink* link) {
    FDataLinks.removeAll(link);
}

// ---- TDataLink

TDataLink::~TDataLink() {
    if (FDataSource) FDataSource->RemoveDataLink(this);
}

// UpdateActive runs even when the new source is null, so the link always reports inactive after
// being detached.
void TDataLink::SetDataSource(TDataSource* source) {
    if (source == FDataSource) return;
    if (FDataSource) FDataSource->RemoveDataLink(this);
    FDataSource = source;
    if (FDataSource) FDataSource->AddDataLink(this);
    UpdateActive();
}

void TDataLink::UpdateActive() {
    // Told also when the state stays: the link may now follow another open dataset.
    FActive = FDataSource && FDataSource->State() != dsInactive;
    ActiveChanged();
}

// deUpdateState never arrives here, because the source handles it through UpdateActive, so the
// else branch serves deDataSetChange.
void TDataLink::DataEvent(TDataEvent event) {
    if (!FActive) return;
    if (event == deDataSetScroll)
        DataSetScrolled();
    else
        DataSetChanged();
}
