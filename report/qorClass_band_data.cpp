// TqorDataBand: columns, the virtual dataset, and the link to a dataset by object and name.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "report/qorClass_dataset.h"

// ---- TqorDataSetLink

void TqorDataSetLink::SetDataSet(TComponent* holder, TqorDataSet* value) {
    // The holder is moved from the old dataset's free notifications to the new one's, so it is
    // told when the linked dataset is freed and `Removed` can clear the pointer.
    if (value != FDataSet) {
        if (FDataSet) FDataSet->RemoveFreeNotification(holder);
        FDataSet = value;
        if (FDataSet) FDataSet->FreeNotification(holder);
    }
    // The name is taken again even when the dataset is unchanged; passing null clears both the
    // pointer and the name.
    FDataSetName = value ? value->UserName() : QString();
}

QString TqorDataSetLink::DataSetName() const {
    // A live link always reports the dataset's current user name. The stored name is used only
    // while no dataset is linked, for example when the name matched nothing or the dataset was
    // removed.
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqorDataSetLink::SetDataSetName(TqorComponent* holder, const QString& value) {
    // The lookup may return null. The old dataset is then dropped, but the name is still stored,
    // so `DataSetName` keeps returning it.
    TqorDataSet* found = holder->FindDataSet(FDataSet, value);
    if (found != FDataSet) {
        if (FDataSet) FDataSet->RemoveFreeNotification(holder);
        FDataSet = found;
        if (FDataSet) FDataSet->FreeNotification(holder);
    }
    FDataSetName = value;
}

bool TqorDataSetLink::Removed(TComponent* component) {
    // Only the linked dataset clears the link. The stored name stays, and `DataSetName` falls back
    // to it.
    if (!component || component != FDataSet) return false;
    FDataSet = nullptr;
    return true;
}

// ---- TqorDataBand

void TqorDataBand::DeclareClass(TDeclare& c) {
    using D = TqorDataBand;
    c.Name("TqorDataBand");
    // Only the flags and `Columns` declare default values; the geometry, link and text properties
    // declare none.
    c.Property("AllowSplit", &D::AllowSplit, &D::AllowSplit).Default(false);
    c.Property("Child", &D::Child, &D::SetChild);
    c.Property("Columns", &D::Columns, &D::SetColumns).Default(0);
    c.Property("ColumnWidth", &D::ColumnWidth, &D::SetColumnWidth);
    c.Property("ColumnGap", &D::ColumnGap, &D::SetColumnGap);
    c.Property("DataSet", &D::DataSet, &D::SetDataSet);
    c.Property("DataSetName", &D::DataSetName, &D::SetDataSetName);
    c.Property("FooterAfterEach", &D::FooterAfterEach, &D::FooterAfterEach).Default(false);
    c.Property("KeepChild", &D::KeepChild, &D::KeepChild).Default(false);
    c.Property("KeepFooter", &D::KeepFooter, &D::KeepFooter).Default(false);
    c.Property("KeepHeader", &D::KeepHeader, &D::KeepHeader).Default(false);
    c.Property("KeepTogether", &D::KeepTogether, &D::KeepTogether).Default(false);
    c.Property("OutlineText", &D::OutlineText, &D::OutlineText);
    c.Property("PrintChildIfInvisible", &D::PrintChildIfInvisible, &D::PrintChildIfInvisible).Default(false);
    c.Property("PrintIfDetailEmpty", &D::PrintIfDetailEmpty, &D::PrintIfDetailEmpty).Default(false);
    c.Property("RowCount", &D::RowCount, &D::SetRowCount);
    c.Property("StartNewPage", &D::StartNewPage, &D::StartNewPage).Default(false);
    c.Property("Stretched", &D::Stretched, &D::Stretched).Default(false);
    c.Property("OnMasterDetail", &D::OnMasterDetail, &D::OnMasterDetail).Type(qorNotifyEventTypeInfo());
}

TqorDataBand::TqorDataBand(TComponent* owner)
    : TPublished(owner), FVirtualDataSet(Construct<TqorUserDataSet>(nullptr)) {
    FVirtualDataSet->RangeEnd = reCount;
}

TqorDataBand::~TqorDataBand() = default;

QString TqorDataBand::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDataBand"));
}

void TqorDataBand::SetCurColumn(int value) {
    // A column past `FColumns` wraps to column 1, and starting column 1 resets `MaxY`. With
    // `ColumnWidth` 50 and `ColumnGap` 10, column 3 gets Left (3-1)*60 = 120. With 3 columns, a
    // value of 4 wraps to 1 and gets Left 0.
    if (value > FColumns) value = 1;
    FCurColumn = value;
    if (value == 1) MaxY = 0;
    SetLeft((FCurColumn - 1) * (FColumnWidth + FColumnGap));
}

void TqorDataBand::SetRowCount(int value) {
    FRowCount = value;
    // The row count is also the record count of the virtual dataset.
    FVirtualDataSet->RangeEndCount = value;
}

void TqorDataBand::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Every removed component is passed to the link, which ignores any component that is not its
    // dataset.
    if (operation == opRemove) FDataSet.Removed(component);
}

// These classes only register their own class names.
void TqorMasterData::DeclareClass(TDeclare& c) {
    c.Name("TqorMasterData");
}
void TqorDetailData::DeclareClass(TDeclare& c) {
    c.Name("TqorDetailData");
}
void TqorSubdetailData::DeclareClass(TDeclare& c) {
    c.Name("TqorSubdetailData");
}
void TqorDataBand4::DeclareClass(TDeclare& c) {
    c.Name("TqorDataBand4");
}
void TqorDataBand5::DeclareClass(TDeclare& c) {
    c.Name("TqorDataBand5");
}
void TqorDataBand6::DeclareClass(TDeclare& c) {
    c.Name("TqorDataBand6");
}
