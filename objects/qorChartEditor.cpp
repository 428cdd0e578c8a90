// The chart's component editor, copying a chart to and from its working copy, and the
// registrations of the chart editor unit.
#include "objects/qorChartEditor.h"

#include "foundation/qorRes.h"
#include "objects/qorChart.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

void TqorChartEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorChartEditor");
}

void TqorChartEditor::GetMenuItems() {
    if (auto* chart = ObjectAs<TqorChartView>(Component())) {
        // The third argument of each item is the chart's current setting; tags 1 and 2 come back
        // to Execute.
        AddItem(qorResources()->Get(QStringLiteral("ch3D")), 1, chart->Chart()->View3D);
        AddItem(qorResources()->Get(QStringLiteral("chAxis")), 2, chart->Chart()->AxisVisible);
    }
    TqorViewEditor::GetMenuItems();
}

bool TqorChartEditor::Execute(int tag, bool checked) {
    // The inherited view commands run first; result is then set for every selected chart that may
    // be modified, whatever the tag.
    bool result = TqorViewEditor::Execute(tag, checked);
    for (TqorComponent* object : Designer()->SelectedObjects()) {
        auto* chart = ObjectAs<TqorChartView>(object);
        if (!chart || chart->Restrictions().Contains(rfDontModify)) continue;
        if (tag == 1) chart->Chart()->View3D = checked;
        if (tag == 2) chart->Chart()->AxisVisible = checked;
        result = true;
    }
    return result;
}

bool TqorChartEditor::Edit() {
    auto* chart = ObjectAs<TqorChartView>(Component());
    if (!chart) return false;
    // The form's owner is the designer; the real chart changes only when the window closes with
    // OK.
    TObjectPtr<TqorChartEditorForm> form(Construct<TqorChartEditorForm>(Designer()));
    qorAssignChart(*form->Chart(), *chart);
    form->FormShow();
    const bool result = qorShowModal(*form) == mrOk;
    if (result) qorAssignChart(*chart, *form->Chart());
    return result;
}

void qorAssignChart(TqorChartView& to, TqorChartView& from) {
    // A copy leaves the name alone (the root of a stored object carries none).
    to.Assign(&from);
    // References are written by name and read against the reader's report, which a working
    // copy has not: the objects themselves are taken over.
    TqorSeriesData* bindings = to.SeriesData();
    // Only as many bindings as both charts have are taken over.
    const int count = std::min(bindings->Count(), from.SeriesData()->Count());
    for (int i = 0; i < count; ++i) {
        const TqorSeriesItem* source = from.SeriesData()->Items(i);
        TqorSeriesItem* target = bindings->Items(i);
        target->SetDataBand(source->DataBand());
        // A source without a dataset leaves the target's dataset as Assign set it, while the band
        // is always copied, even when it is nullptr.
        if (source->DataSet()) target->SetDataSet(source->DataSet());
    }
}

void qorChartEditorInitialize() {
    // Runs only once per process, through the static's initializer.
    static const bool done = [] {
        qorComponentEditors()->Register(TqorChartView::StaticClass(),
                                        &qorMakeComponentEditor<TqorChartEditor>);
        // The object inspector hides these chart properties, each named in the ;-separated list.
        qorHideProperties(
            TChart::StaticClass(),
            QStringLiteral(
                "Align;AllowPanning;AllowZoom;Anchors;AnimatedZoom;AnimatedZoomSteps;AutoSize;BackImage;"
                "BackImageInside;BackImageMode;BevelInner;BevelOuter;BevelWidth;BorderStyle;BorderWidth;"
                "ClipPoints;Color;Constraints;Cursor;DragCursor;DragKind;DragMode;DockSite;Enabled;Foot;"
                "Frame;Height;HelpContext;HelpType;HelpKeyword;Hint;Left;Locked;MarginBottom;MarginLeft;"
                "MarginRight;MarginTop;MaxPointsPerPage;Name;Page;ParentColor;ParentShowHint;PopupMenu;"
                "PrintProportional;ScaleLastPage;ScrollMouseButton;SeriesList;ShowHint;TabOrder;TabStop;"
                "Tag;Top;UseDockManager;Visible;Width"));
        qorHideProperties(TChartSeries::StaticClass(),
                          QStringLiteral("ColorSource;Cursor;DataSource;Name;ParentChart;Tag;XLabelsSource"));
        // SeriesData is edited in the chart editor's data panel instead.
        qorHideProperties(TqorChartView::StaticClass(), QStringLiteral("SeriesData;BrushStyle"));
        return true;
    }();
    (void)done;
}
