// The chart editor window's data panel: showing a binding, storing the panel into it, and the
// field lists of its dataset.
#include "designer/qorInsp.h"
#include "foundation/qorUtils.h"
#include "objects/qorChart.h"
#include "objects/qorChartEditor.h"
#include "platform/Formatting.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dataset.h"

namespace {

// The entry of `text` in the list (none for -1).
void SelectText(TComboBox* list, const QString& text) {
    list->SetItemIndex(list->Items()->IndexOf(text));
}

// The selected entry's text, empty without a selection.
QString SelectedText(const TComboBox* list) {
    const int index = list->ItemIndex();
    return index >= 0 ? list->Items()->Strings(index) : QString();
}

} // namespace

void TqorChartEditorForm::SetCurSeries(TqorSeriesItem* value) {
    if (FModified) UpdateSeriesData();
    FCurSeries = value;
    const int n = IndexOf(value);
    TPersistent* inspected = FChart->Chart();
    if (n >= 0) {
        inspected = FChart->Chart()->Series(n);
        UPB->SetEnabled(n > 0);
        DownB->SetEnabled(n < FChart->Chart()->SeriesCount() - 1);
    }
    if (FInspector) FInspector->Inspect({inspected});
    const bool shown = value != nullptr;
    SourcePanel->SetVisible(shown);
    HintL->SetVisible(!shown);
    for (TSpeedButton* button : {DeleteB, UPB, DownB})
        button->SetVisible(shown);
    ShowSeriesData();
}

void TqorChartEditorForm::ShowSeriesData() {
    FUpdating = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FUpdating};
    TqorSeriesItem* item = FCurSeries;
    if (!item) return;
    TRadioButton* source[] = {DBSourceRB, BandSourceRB, FixedDataRB};
    source[item->DataType()]->SetIsChecked(true);

    TStringList names;
    qorSetCommaText(qorFindSeriesHelper(FChart->Chart()->Series(IndexOf(item)))->GetParamNames(), names,
                    u';');
    int last = 0;
    for (int k = 0; k < int(ValuesCB.size()); ++k) {
        const bool visible = k == 0 || k < names.Count();
        ValuesCB[size_t(k)]->SetVisible(visible);
        ValuesL[size_t(k)]->SetVisible(visible);
        if (visible) last = k;
        if (k < names.Count()) ValuesL[size_t(k)]->SetText(names.Strings(k));
    }
    // The group ends its margin below the last row shown, wherever fitting to the font put the
    // rows (hidden rows thus take their height and the room between rows off it).
    const float height = RowBottom(last) + FValuesGBMargin;
    ValuesGB->SetHeight(height);
    OptionsGB->SetBounds(OptionsGB->Position()->X(), ValuesGB->Position()->Y() + height + 8,
                         OptionsGB->Width(), OptionsGB->Height());

    DatasetsCB->SetItemIndex(-1);
    DatabandsCB->SetItemIndex(-1);
    FillDropDownLists(nullptr);
    if (item->DataSet()) {
        SelectText(DatasetsCB, FReport ? FReport->GetAlias(item->DataSet()) : QString());
        DatasetsCBClick(DatasetsCB);
    }
    if (item->DataBand()) {
        SelectText(DatabandsCB, item->DataBand()->Name());
        DatabandsCBClick(DatabandsCB);
    }
    // The lists as refilled show the stored sources; one that is no field of the list (an
    // expression, or fixed data) joins it as an entry of its own, so that it shows too.
    for (int k = 0; k < int(ValuesCB.size()); ++k) {
        TComboBox* list = ValuesCB[size_t(k)];
        const QString source = item->Source(k);
        if (!source.isEmpty() && list->Items()->IndexOf(source) < 0) list->Items()->Add(source);
        SelectText(list, source);
    }

    TopNE->SetText(QString::number(item->TopN()));
    TopNCaptionE->SetText(item->TopNCaption());
    SortCB->SetItemIndex(int(item->SortOrder()));
    XTypeCB->SetItemIndex(int(item->XType()));
}

void TqorChartEditorForm::UpdateSeriesData() {
    TqorSeriesItem* item = FCurSeries;
    if (!item) return;
    // Checked before anything is stored, so a refused number leaves the binding whole.
    const int topN = StrToInt(TopNE->Text().trimmed());
    if (DBSourceRB->IsChecked())
        item->SetDataType(dtDBData);
    else if (BandSourceRB->IsChecked())
        item->SetDataType(dtBandData);
    else if (FixedDataRB->IsChecked())
        item->SetDataType(dtFixedData);
    const QString band = SelectedText(DatabandsCB);
    item->SetDataBand(band.isEmpty() || !FReport ? nullptr
                                                 : ObjectAs<TqorDataBand>(FReport->FindObject(band)));
    const QString dataSet = SelectedText(DatasetsCB);
    item->SetDataSet(dataSet.isEmpty() || !FReport ? nullptr : FReport->GetDataset(dataSet));
    for (int k = 0; k < int(ValuesCB.size()); ++k)
        if (ValuesCB[size_t(k)]->ItemIndex() >= 0) item->SetSource(k, SelectedText(ValuesCB[size_t(k)]));
    if (SortCB->ItemIndex() >= 0) item->SetSortOrder(TqorSeriesSortOrder(SortCB->ItemIndex()));
    item->SetTopN(topN);
    item->SetTopNCaption(TopNCaptionE->Text());
    if (XTypeCB->ItemIndex() >= 0) item->SetXType(TqorSeriesXType(XTypeCB->ItemIndex()));
    SetModified(false);
}

void TqorChartEditorForm::SetModified(bool value) {
    if (!FUpdating) FModified = value;
}

void TqorChartEditorForm::DoClick(TObject*) {
    SetModified(true);
}

void TqorChartEditorForm::DBSourceRBClick(TObject* sender) {
    DatasetsCB->SetItemIndex(-1);
    DatabandsCB->SetItemIndex(-1);
    FillDropDownLists(nullptr);
    DoClick(sender);
}

void TqorChartEditorForm::DatasetsCBClick(TObject* sender) {
    const QString alias = SelectedText(DatasetsCB);
    if (!alias.isEmpty() && FReport) FillDropDownLists(FReport->GetDataset(alias));
    DoClick(sender);
}

void TqorChartEditorForm::DatabandsCBClick(TObject* sender) {
    const QString name = SelectedText(DatabandsCB);
    if (!name.isEmpty() && FReport) {
        auto* band = ObjectAs<TqorDataBand>(FReport->FindObject(name));
        FillDropDownLists(band ? band->DataSet() : nullptr);
    }
    DoClick(sender);
}

void TqorChartEditorForm::FillDropDownLists(TqorDataSet* dataSet) {
    TStringList entries;
    if (dataSet && FReport) {
        TStringList fields;
        dataSet->GetFieldList(&fields);
        const QString alias = FReport->GetAlias(dataSet);
        for (int i = 0; i < fields.Count(); ++i)
            entries.Add(alias + QStringLiteral(".\"") + fields.Strings(i) + u'"');
    }
    for (TComboBox* list : ValuesCB)
        list->Items()->Assign(&entries);
}
