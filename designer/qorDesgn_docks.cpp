// TqorDesignerDocks: the designer window's tool windows and the places of their panels.
#include "designer/qorDesgn_docks.h"

#include "designer/qorDesgn.h"

namespace {

// Where the panels were when the last designer of the run closed.
struct TDockPlaces {
    bool Known = false;
    float LeftWidth = 230;
    float RightWidth = 200;
    bool LeftVisible = true;
    bool RightVisible = true;
};

TDockPlaces& Places() {
    static TDockPlaces places;
    return places;
}

} // namespace

void TqorDesignerDocks::CreateToolWindows(TqorDesignerForm&) {}

void TqorDesignerDocks::RestorePlaces(TqorDesignerForm& form) {
    const TDockPlaces& places = Places();
    if (!places.Known) return;
    form.LeftDockTB->SetWidth(places.LeftWidth);
    form.RightDockTB->SetWidth(places.RightWidth);
    form.LeftDockTB->SetVisible(places.LeftVisible);
    form.RightDockTB->SetVisible(places.RightVisible);
}

void TqorDesignerDocks::SavePlaces(TqorDesignerForm& form) {
    TDockPlaces& places = Places();
    places.Known = true;
    places.LeftWidth = form.LeftDockTB->Width();
    places.RightWidth = form.RightDockTB->Width();
    places.LeftVisible = form.LeftDockTB->Visible();
    places.RightVisible = form.RightDockTB->Visible();
}

void TqorDesignerDocks::ToggleToolWindow(TqorDesignerForm& form, const QString& which) {
    TPanel* dock = which == u"DataTree" ? form.RightDockTB : form.LeftDockTB;
    dock->SetVisible(!dock->Visible());
}

bool TqorDesignerDocks::ToolWindowVisible(TqorDesignerForm& form, const QString& which) {
    return (which == u"DataTree" ? form.RightDockTB : form.LeftDockTB)->Visible();
}

void TqorDesignerDocks::CommitInspector(TqorDesignerForm&) {}

QString TqorDesignerDocks::InsertExpression(TqorDesignerForm&, const QString& expr) {
    // Until the expression editor is built, a plain prompt edits the text.
    QString text = expr;
    return InputQuery(QStringLiteral("Expression"), QStringLiteral("Expression"), text) ? text : QString();
}

void TqorDesignerDocks::UpdateDataTree(TqorDesignerForm&) {}
void TqorDesignerDocks::UpdateInspector(TqorDesignerForm&) {}
void TqorDesignerDocks::LockInspector(TqorDesignerForm&, bool) {}
void TqorDesignerDocks::UpdateReportTree(TqorDesignerForm&) {}
void TqorDesignerDocks::SelectionToTrees(TqorDesignerForm&) {}
void TqorDesignerDocks::SetToolsColor(TqorDesignerForm&) {}
void TqorDesignerDocks::UpdateWatchScript(TqorDesignerForm&) {}
void TqorDesignerDocks::SetWatchRunning(TqorDesignerForm&, bool) {}
void TqorDesignerDocks::UpdateWatches(TqorDesignerForm&) {}
void TqorDesignerDocks::Evaluate(TqorDesignerForm&, const QString&) {}
