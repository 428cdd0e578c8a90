#pragma once
// `TDataSource` joins a dataset to the things that follow it: data links (`TDataLink`), such
// as a detail dataset's link to its master, hear through it when the dataset opens or closes,
// when the records it shows change and when its current record moves.
//
//     TDataSource* customers = Construct<TDataSource>(owner);
//     customers->SetDataSet(customerTable);
//     orders->SetMasterSource(customers);   // orders follow the current customer
//
// A data source lets go of a dataset that is freed (free notification); a link lets go of a
// data source that is freed. Neither owns the other.
#include "platform/DataSet.h"

#include <QList>

class TDataLink;

using TDataChangeEvent = TEvent<TObject* /*Sender*/, TField* /*Field*/>;
template <>
const TTypeInfo* TypeInfoOf<TDataChangeEvent>();

class TDataSource : public TPublished<TDataSource, TComponent> {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source passes nothing on; enabling it again tells the links the state.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // The dataset's state, dsInactive without a dataset or while disabled.
    TDataSetState State() const;

    // After the dataset opened or closed.
    TNotifyEvent OnStateChange;
    // After the records shown or the current record changed (Field: nil).
    TDataChangeEvent OnDataChange;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event);
    void AddDataLink(TDataLink* link);
    void RemoveDataLink(TDataLink* link);
    // The dataset is going: let go of it without calling into it.
    void DataSetGone();

    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    QList<TDataLink*> FDataLinks;
};

// Follows the dataset of a data source. A link removes itself from its source when it goes.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
    // The source is enabled and its dataset open.
    bool Active() const { return FActive; }

protected:
    // The dataset opened or closed, or the link moved to another source or dataset.
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled() {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event);
    void UpdateActive();

    TDataSource* FDataSource = nullptr;
    bool FActive = false;
};
