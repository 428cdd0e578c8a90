// TqorDesignerDocks: the designer window's tool windows and the places of their panels.
#include "designer/qorDesgn_docks.h"

#include "designer/qorDataTree.h"
#include "designer/qorDesgn.h"
#include "designer/qorEvaluateForm.h"
#include "designer/qorInsp.h"
#include "designer/qorReportTree.h"
#include "designer/qorWatchForm.h"
#include "designer/vuk_synmemo.h"
#include "report/qorClass.h"
#include "report/qorModalForm.h"

namespace {

// Where the panels were when the last designer of the run closed; the next one starts there.
struct TDockPlaces {
    bool Known = false;
    float LeftWidth = 230;
    float RightWidth = 210;
    float ReportTreeHeight = 180;
    float WatchHeight = 110;
    bool InspectorVisible = true;
    bool ReportTreeVisible = true;
    bool DataTreeVisible = true;
};

TDockPlaces& Places() {
    static TDockPlaces places;
    return places;
}

TPanel* DockPanel(TqorDesignerForm& form, const char* name) {
    return ObjectAs<TPanel>(form.FindControl(QString::fromLatin1(name)));
}

TPanel* MakePanel(TqorDesignerForm& form, TFmxObject* parent, const char* name, TAlignLayout align,
                  float size) {
    auto* panel = Construct<TPanel>(&form);
    panel->SetName(QString::fromLatin1(name));
    panel->SetParent(parent);
    panel->SetAlign(align);
    if (align == alTop || align == alBottom) panel->SetHeight(size);
    return panel;
}

TSplitter* MakeSplitter(TqorDesignerForm& form, TFmxObject* parent, TAlignLayout align) {
    auto* splitter = Construct<TSplitter>(&form);
    splitter->SetParent(parent);
    splitter->SetAlign(align);
    splitter->SetHeight(4);
    return splitter;
}

// The dock side that shows a tool window's panel, by the name the View menu uses.
TPanel* PanelOf(TqorDesignerForm& form, const QString& which) {
    if (which == u"DataTree") return form.RightDockTB;
    if (which == u"ReportTree") return DockPanel(form, "ReportTreePanel");
    return DockPanel(form, "InspectorPanel");
}

// A dock with nothing shown in it gives its room back.
void FitDocks(TqorDesignerForm& form) {
    const bool left =
        DockPanel(form, "ReportTreePanel")->Visible() || DockPanel(form, "InspectorPanel")->Visible();
    form.LeftDockTB->SetVisible(left);
    form.LeftDockSplitter->SetVisible(left);
    form.RightDockSplitter->SetVisible(form.RightDockTB->Visible());
}

} // namespace

void TqorDesignerDocks::CreateToolWindows(TqorDesignerForm& form) {
    TqorReport* report = form.Report;
    // The report tree above the inspector in the left dock, the data tree in the right one.
    TPanel* treePanel = MakePanel(form, form.LeftDockTB, "ReportTreePanel", alTop, Places().ReportTreeHeight);
    MakeSplitter(form, form.LeftDockTB, alTop);
    TPanel* inspectorPanel = MakePanel(form, form.LeftDockTB, "InspectorPanel", alClient, 0);

    form.FInspector = Construct<TqorObjectInspector>(&form);
    form.FInspectorSender = form.FInspector;
    form.FInspector->OnModify = TNotifyEvent(&form, &TqorDesignerForm::OnModify);
    form.FInspector->OnSelectionChanged = TNotifyEvent(&form, &TqorDesignerForm::OnSelectionChanged);
    form.FInspector->MainPanel->SetParent(inspectorPanel);
    form.FInspector->MainPanel->SetAlign(alClient);
    form.FInspector->SetSelectedObjects(&form.SelectedObjects());
    inspectorPanel->OnResize = TNotifyEvent([&form](TObject*) {
        if (form.FInspector) form.FInspector->DoResize();
    });

    form.FReportTree = Construct<TqorReportTreeForm>(&form);
    form.FReportTree->OnSelectionChanged = TNotifyEvent(&form, &TqorDesignerForm::OnSelectionChanged);
    form.FReportTree->ReportTree()->SetParent(treePanel);
    form.FReportTree->ReportTree()->SetAlign(alClient);

    form.FDataTree = Construct<TqorDataTreeForm>(&form);
    form.FDataTree->SetReport(report);
    form.FDataTree->MainDataPanel->SetParent(form.RightDockTB);
    form.FDataTree->MainDataPanel->SetAlign(alClient);
    form.FDataTree->MainDataPanel->OnDblClick = TNotifyEvent([&form](TObject*) {
        // On the code page the picked entry goes in at the caret.
        if (form.Page() || !form.FDataTree) return;
        const QString text = form.FDataTree->GetFieldName();
        if (text.isEmpty()) return;
        form.FCodeWindow->SetSelText(text);
        form.FCodeWindow->UpdateView();
        form.FCodeWindow->SetFocus();
    });
    form.RightDockTB->OnResize = TNotifyEvent([&form](TObject*) {
        if (form.FDataTree) form.FDataTree->UpdateSize();
    });
    UpdateDataTree(form);

    // The watch list below the code editor, where a run's values matter.
    TPanel* watchPanel = MakePanel(form, form.CodePanel, "WatchPanel", alBottom, Places().WatchHeight);
    MakeSplitter(form, form.CodePanel, alBottom);
    form.FWatchList = Construct<TqorWatchForm>(&form);
    form.FWatchList->SetScript(report ? report->Script() : nullptr);
    form.FWatchList->ToolBar1->SetParent(watchPanel);
    form.FWatchList->WatchLB->SetParent(watchPanel);
    form.FWatchList->WatchLB->SetAlign(alClient);
}

void TqorDesignerDocks::RestorePlaces(TqorDesignerForm& form) {
    const TDockPlaces& places = Places();
    if (!places.Known) return;
    form.LeftDockTB->SetWidth(places.LeftWidth);
    form.RightDockTB->SetWidth(places.RightWidth);
    DockPanel(form, "ReportTreePanel")->SetHeight(places.ReportTreeHeight);
    DockPanel(form, "WatchPanel")->SetHeight(places.WatchHeight);
    DockPanel(form, "InspectorPanel")->SetVisible(places.InspectorVisible);
    DockPanel(form, "ReportTreePanel")->SetVisible(places.ReportTreeVisible);
    form.RightDockTB->SetVisible(places.DataTreeVisible);
    form.InspectorMI->SetIsChecked(places.InspectorVisible);
    form.ReportTreeMI->SetIsChecked(places.ReportTreeVisible);
    form.DataTreeMI->SetIsChecked(places.DataTreeVisible);
    FitDocks(form);
}

void TqorDesignerDocks::SavePlaces(TqorDesignerForm& form) {
    TDockPlaces& places = Places();
    places.Known = true;
    places.LeftWidth = form.LeftDockTB->Width();
    places.RightWidth = form.RightDockTB->Width();
    places.ReportTreeHeight = DockPanel(form, "ReportTreePanel")->Height();
    places.WatchHeight = DockPanel(form, "WatchPanel")->Height();
    places.InspectorVisible = DockPanel(form, "InspectorPanel")->Visible();
    places.ReportTreeVisible = DockPanel(form, "ReportTreePanel")->Visible();
    places.DataTreeVisible = form.RightDockTB->Visible();
}

void TqorDesignerDocks::ToggleToolWindow(TqorDesignerForm& form, const QString& which) {
    TPanel* panel = PanelOf(form, which);
    panel->SetVisible(!panel->Visible());
    FitDocks(form);
}

bool TqorDesignerDocks::ToolWindowVisible(TqorDesignerForm& form, const QString& which) {
    return PanelOf(form, which)->Visible();
}

void TqorDesignerDocks::CommitInspector(TqorDesignerForm& form) {
    if (form.FInspector) form.FInspector->FormDeactivate(nullptr);
}

QString TqorDesignerDocks::InsertExpression(TqorDesignerForm&, const QString& expr) {
    // Until the expression editor is built, a plain prompt edits the text.
    QString text = expr;
    return InputQuery(QStringLiteral("Expression"), QStringLiteral("Expression"), text) ? text : QString();
}

void TqorDesignerDocks::UpdateDataTree(TqorDesignerForm& form) {
    if (form.FDataTree) form.FDataTree->UpdateItems();
}

void TqorDesignerDocks::UpdateInspector(TqorDesignerForm& form) {
    if (!form.FInspector || form.FInspector->UpdateDisabled()) return;
    form.FInspector->SetObjects(form.Objects());
    form.FInspector->SetSelectedObjects(&form.SelectedObjects());
}

void TqorDesignerDocks::LockInspector(TqorDesignerForm& form, bool locked) {
    if (form.FInspector) {
        if (locked)
            form.FInspector->DisableUpdate();
        else
            form.FInspector->EnableUpdate();
    }
    // The trees let go of the report's objects while they are replaced.
    if (!locked) return;
    if (form.FReportTree) form.FReportTree->Lock();
    if (form.FDataTree) form.FDataTree->Lock();
}

void TqorDesignerDocks::UpdateReportTree(TqorDesignerForm& form) {
    if (form.FReportTree) form.FReportTree->UpdateItems();
}

void TqorDesignerDocks::SelectionToTrees(TqorDesignerForm& form) {
    if (form.FReportTree) form.FReportTree->UpdateSelection();
    if (form.FDataTree) form.FDataTree->UpdateSelection();
}

void TqorDesignerDocks::SetToolsColor(TqorDesignerForm& form) {
    if (form.FInspector) form.FInspector->SetColor(form.ToolsColor());
    if (form.FReportTree) form.FReportTree->SetColor(form.ToolsColor());
    if (form.FDataTree) form.FDataTree->SetColor(form.ToolsColor());
}

void TqorDesignerDocks::UpdateWatchScript(TqorDesignerForm& form) {
    if (form.FWatchList && form.Report) form.FWatchList->SetScript(form.Report->Script());
}

void TqorDesignerDocks::SetWatchRunning(TqorDesignerForm& form, bool running) {
    if (form.FWatchList) form.FWatchList->SetScriptRunning(running);
}

void TqorDesignerDocks::UpdateWatches(TqorDesignerForm& form) {
    if (form.FWatchList) form.FWatchList->UpdateWatches();
}

void TqorDesignerDocks::Evaluate(TqorDesignerForm& form, const QString& expression) {
    if (!form.Report) return;
    TObjectPtr<TqorEvaluateForm> dialog(Construct<TqorEvaluateForm>(&form));
    dialog->SetScript(form.Report->Script());
    if (!expression.isEmpty()) dialog->ExpressionE->SetText(expression);
    qorShowModal(*dialog);
}
