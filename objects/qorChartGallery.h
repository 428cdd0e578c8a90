#pragma once
// The window in which the chart editor's user picks the kind of a new series: the series
// gallery's "Standard" page over a bar with "Ok" and "Cancel".
//
//     TObjectPtr<TqorChartGalleryForm> gallery(Construct<TqorChartGalleryForm>(nullptr));
//     if (qorShowModal(*gallery) == mrOk) {
//         const TClass* series; const TClass* function; int sub = 0;
//         gallery->GetGallery()->GetSeriesClass(series, function, sub);
//     }
#include "objects/chart/ChartGalleryPanel.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorChartGalleryForm : public TPublished<TqorChartGalleryForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorChartGalleryForm(TComponent* owner = nullptr);

    TToolBar* ToolBar1;
    TButton* Button1;
    TButton* Button2;

    void FormCreate(TObject* sender);
    TChartGalleryPanel* GetGallery() const { return FTeePanel; }

private:
    TChartGalleryPanel* FTeePanel = nullptr;
};
