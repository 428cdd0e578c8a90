#pragma once
// TChartGalleryPanel: the control on which the user picks a series kind. It shows the kinds of
// one gallery page as small sample charts with their names; the picked one is the selected
// item (a double click raises OnDblClick, for the window around it to accept the pick).
//
//     auto* panel = new TChartGalleryPanel(form);
//     panel->SetParent(form);
//     panel->SetAlign(alClient);
//     panel->CreateGalleryPage("Standard");
//     const TClass* series; const TClass* function; int sub = 0;
//     if (panel->GetSeriesClass(series, function, sub)) CreateNewSeries(nullptr, chart, series, function);
#include "objects/chart/ChartGallery.h"
#include "platform/Controls.h"

class QListWidget;

class TChartGalleryPanel : public TPublished<TChartGalleryPanel, TStyledControl> {
public:
    explicit TChartGalleryPanel(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    // Shows the kinds of the page (case ignored), the first one selected; a page the gallery
    // does not have shows nothing.
    void CreateGalleryPage(const QString& page);
    // The kind of the selected item: its series class, no function class (the library has
    // none); `subIndex` stays as it is, no kind has variants. False when nothing is selected.
    bool GetSeriesClass(const TClass*& seriesClass, const TClass*& functionClass, int& subIndex) const;
    // The kinds shown, in order.
    const std::vector<TChartGalleryEntry>& Entries() const { return FEntries; }
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QListWidget* List() const;

    std::vector<TChartGalleryEntry> FEntries;
};
