#pragma once
// Bands: the horizontal (or vertical) strips of a report page that hold its visible objects.
// Part of report/qorClass.h; include that.
//
// A band's kind is its class: eighteen kinds, from the report title to the overlay, each
// printed by the engine at its moment. `BandNumber` is a kind's place in the band class table
// (`qorBandClasses`), which is also the order in which the designer lists them. A band may name
// a `Child` band printed right after it; chains of children never loop back. Data bands
// (`TqorDataBand` and its six kinds) walk a dataset, or, without one, `RowCount` rows of their
// own virtual dataset, in one or more columns.
//
//     auto* master = Construct<TqorMasterData>(page);
//     master->SetDataSet(customers);
//     master->SetChild(Construct<TqorChild>(page));
//
// On a dot-matrix page a band's left edge, top and height snap to the character grid.
// Fields marked as engine state are the engine's to read and write while it runs.
#include "platform/Variant.h"

#include <array>

class TqorChild;
class TqorDataSet;
class TqorUserDataSet;

// A report object's link to a dataset by object and by user name (data bands and report
// pages): the name binds the dataset of that name, a bound dataset gives its name, and the link
// lets go of a dataset that is destroyed.
class TqorDataSetLink {
public:
    TqorDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TComponent* holder, TqorDataSet* value);
    QString DataSetName() const;
    void SetDataSetName(TqorComponent* holder, const QString& value);
    // Call from the holder's Notification: True when the removed component was the dataset.
    bool Removed(TComponent* component);

private:
    TqorDataSet* FDataSet = nullptr;
    QString FDataSetName;
};

class TqorBand : public TPublished<TqorBand, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorBand(TComponent* owner = nullptr);
    ~TqorBand() override;

    // Bands are not drawn; their objects are.
    void Draw(TCanvas*, long double, long double, long double, long double) override {}
    QString GetDescription() const override;
    // The kind's index in the band class table; 0 for a class the table does not hold.
    int BandNumber() const;
    // The class name without "Tqor" and "Band": "MasterData", "Data4", "Child".
    QString GetBandName() const;

    // Snapped to the character grid on a dot-matrix page.
    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    void SetHeight(long double value) override;

    TqorChild* Child() const { return FChild; }
    // Refuses the band itself and any band whose chain of children leads back to this one.
    void SetChild(TqorChild* value);

    bool AllowSplit = false;
    bool KeepChild = false;
    TqorNotifyEvent OnAfterCalcHeight;
    QString OutlineText;
    bool Overflow = false;
    bool Vertical = false;
    bool StartNewPage = false;
    bool Stretched = false;
    bool PrintChildIfInvisible = false;

    // ---- engine state
    QList<TqorBand*> SubBands;
    TqorBand* Header = nullptr;
    TqorBand* Footer = nullptr;
    TqorBand* Group = nullptr;
    int LineN = 0;
    int LineThrough = 0;
    int OriginalObjectsCount = -1;
    bool HasVBands = false;
    long double StretchedHeight = 0;

protected:
    bool DiffAlwaysWritesTop() const override { return true; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The parent is a dot-matrix page.
    bool OnCharGrid() const;

    TqorChild* FChild = nullptr;
};

class TqorReportTitle : public TPublished<TqorReportTitle, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorReportSummary : public TPublished<TqorReportSummary, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorPageHeader : public TPublished<TqorPageHeader, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool PrintOnFirstPage = true;
};

class TqorPageFooter : public TPublished<TqorPageFooter, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool PrintOnFirstPage = true;
    bool PrintOnLastPage = true;
};

class TqorHeader : public TPublished<TqorHeader, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool ReprintOnNewPage = false;
};

class TqorFooter : public TPublished<TqorFooter, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorDataBand : public TPublished<TqorDataBand, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDataBand(TComponent* owner = nullptr);
    ~TqorDataBand() override;
    QString GetDescription() const override;

    int Columns() const { return FColumns; }
    void SetColumns(int value) { FColumns = value; }
    long double ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(long double value) { FColumnWidth = value; }
    long double ColumnGap() const { return FColumnGap; }
    void SetColumnGap(long double value) { FColumnGap = value; }
    int CurColumn() const { return FCurColumn; }
    // Past the last column back to the first (which starts a new row: MaxY := 0); the band
    // moves to the column's place.
    void SetCurColumn(int value);
    TqorDataSet* DataSet() const { return FDataSet.DataSet(); }
    void SetDataSet(TqorDataSet* value) { FDataSet.SetDataSet(this, value); }
    QString DataSetName() const { return FDataSet.DataSetName(); }
    void SetDataSetName(const QString& value) { FDataSet.SetDataSetName(this, value); }
    int RowCount() const { return FRowCount; }
    // Also the number of rows of VirtualDataSet.
    void SetRowCount(int value);
    // The band's own dataset, used when no DataSet is bound.
    TqorUserDataSet* VirtualDataSet() const { return FVirtualDataSet.get(); }

    bool FooterAfterEach = false;
    bool KeepFooter = false;
    bool KeepHeader = false;
    bool KeepTogether = false;
    bool PrintIfDetailEmpty = false;
    TqorNotifyEvent OnMasterDetail;

    // ---- engine state: the lowest bottom in the current row of columns
    long double MaxY = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int FColumns = 0;
    long double FColumnWidth = 0;
    long double FColumnGap = 0;
    int FCurColumn = 0;
    TqorDataSetLink FDataSet;
    int FRowCount = 0;
    TObjectPtr<TqorUserDataSet> FVirtualDataSet;
};

class TqorMasterData : public TPublished<TqorMasterData, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorDetailData : public TPublished<TqorDetailData, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorSubdetailData : public TPublished<TqorSubdetailData, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorDataBand4 : public TPublished<TqorDataBand4, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorDataBand5 : public TPublished<TqorDataBand5, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorDataBand6 : public TPublished<TqorDataBand6, TqorDataBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorGroupHeader : public TPublished<TqorGroupHeader, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    // With DrillDown, also DrillName="...".
    QString Diff(TqorComponent* component) override;

    QString Condition;
    QString DrillName;
    bool DrillDown = false;
    bool ExpandDrillDown = false;
    bool ShowFooterIfDrillDown = false;
    bool ShowChildIfDrillDown = false;
    bool KeepTogether = false;
    bool ReprintOnNewPage = false;
    bool ResetPageNumbers = false;
    // ---- engine state: the condition's last value
    Variant LastValue;
};

class TqorGroupFooter : public TPublished<TqorGroupFooter, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HideIfSingleDataRecord = false;
};

class TqorChild : public TPublished<TqorChild, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorColumnHeader : public TPublished<TqorColumnHeader, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorColumnFooter : public TPublished<TqorColumnFooter, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
};

class TqorOverlay : public TPublished<TqorOverlay, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool PrintOnTop = false;
};

// A band of no kind: the engine's temporary container. Its prepared attributes always carry
// its position.
class TqorNullBand : public TPublished<TqorNullBand, TqorBand> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

protected:
    bool AllDiffWritesPosition() const override { return true; }
};

// The band class table: the eighteen kinds in their numbered order.
const std::array<const TClass*, 18>& qorBandClasses();

// Registers the band classes; part of the report layer's start-up.
void qorBandClassesInitialize();
