// TqorDesignerDocks: the designer window's tool windows and the places of their panels.
#include "designer/qorDesgn_docks.h"

#include "designer/qorDataTree.h"
#include "designer/qorDesgn.h"
#include "designer/qorEditExpr.h"
#include "designer/qorEvaluateForm.h"
#include "designer/qorInsp.h"
#include "designer/qorReportTree.h"
#include "designer/qorWatchForm.h"
#include "designer/vuk_synmemo.h"
#include "platform/IniFiles.h"
#include "report/qorClass.h"
#include "report/qorModalForm.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Where the panels were when the last designer closed; the next one starts there.
struct TDockPlaces {
    // Stays false when no saved places were found, and RestorePlaces then leaves the layout as it
    // was built.
    bool Known = false;
    float LeftWidth = 230;
    float RightWidth = 210;
    float ReportTreeHeight = 180;
    float WatchHeight = 110;
    bool InspectorVisible = true;
    bool ReportTreeVisible = true;
    bool DataTreeVisible = true;
    bool DataTreeFloating = false;
    // The floating data tree window's position and size.
    QRect FloatingRect;
};

// A size or place read back from the settings file, within what a screen could show.
int Extent(const TCustomIniFile& ini, const QString& section, const char* key, int defaultValue) {
    const int value = ini.ReadInteger(section, QString::fromLatin1(key), defaultValue);
    // Values outside -10000..10000 fall back to the default; a stored 50000 gives the default.
    return value >= -10000 && value <= 10000 ? value : defaultValue;
}

TDockPlaces ReadPlaces(const TCustomIniFile* ini, const QString& section) {
    TDockPlaces places;
    // A section without LeftDockWidth counts as never saved: every field keeps its default and
    // Known stays false.
    if (!ini || !ini->ValueExists(section, QStringLiteral("LeftDockWidth"))) return places;
    auto size = [&](const char* key, float defaultValue) {
        const int value = Extent(*ini, section, key, int(defaultValue));
        // Sizes must also be zero or more: a stored -5 passes Extent but still gives the default.
        return value >= 0 ? float(value) : defaultValue;
    };
    auto flag = [&](const char* key, bool defaultValue) {
        return ini->ReadBool(section, QString::fromLatin1(key), defaultValue);
    };
    places.Known = true;
    places.LeftWidth = size("LeftDockWidth", places.LeftWidth);
    places.RightWidth = size("RightDockWidth", places.RightWidth);
    places.ReportTreeHeight = size("ReportTreeHeight", places.ReportTreeHeight);
    places.WatchHeight = size("WatchHeight", places.WatchHeight);
    places.InspectorVisible = flag("InspectorVisible", true);
    places.ReportTreeVisible = flag("ReportTreeVisible", true);
    places.DataTreeVisible = flag("DataTreeVisible", true);
    places.DataTreeFloating = flag("DataTreeFloating", false);
    // The position may be negative within the range, while width and height use the non-negative
    // check with 160 and 240 as defaults.
    places.FloatingRect =
        QRect(Extent(*ini, section, "DataTreeLeft", 0), Extent(*ini, section, "DataTreeTop", 0),
              int(size("DataTreeWidth", 160)), int(size("DataTreeHeight", 240)));
    return places;
}

void WritePlaces(const TDockPlaces& places, TCustomIniFile& ini, const QString& section) {
    auto number = [&](const char* key, double value) {
        // Each value is rounded to the nearest whole number, so 229.6 is written as 230.
        ini.WriteInteger(section, QString::fromLatin1(key), int(std::lround(value)));
    };
    auto flag = [&](const char* key, bool value) { ini.WriteBool(section, QString::fromLatin1(key), value); };
    number("LeftDockWidth", places.LeftWidth);
    number("RightDockWidth", places.RightWidth);
    number("ReportTreeHeight", places.ReportTreeHeight);
    number("WatchHeight", places.WatchHeight);
    flag("InspectorVisible", places.InspectorVisible);
    flag("ReportTreeVisible", places.ReportTreeVisible);
    flag("DataTreeVisible", places.DataTreeVisible);
    flag("DataTreeFloating", places.DataTreeFloating);
    number("DataTreeLeft", places.FloatingRect.x());
    number("DataTreeTop", places.FloatingRect.y());
    number("DataTreeWidth", places.FloatingRect.width());
    number("DataTreeHeight", places.FloatingRect.height());
}

// The right dock's width while the data tree floats, for when it docks again.
float& DockedRightWidth() {
    // A single static value shared by every designer form in the process; it starts at the default
    // right width of 210.
    static float width = TDockPlaces().RightWidth;
    return width;
}

TPanel* DockPanel(TqorDesignerForm& form, const char* name) {
    // Finds the named control on the form and gives null if there is none or it is not a panel.
    return ObjectAs<TPanel>(form.FindControl(QString::fromLatin1(name)));
}

TPanel* MakePanel(TqorDesignerForm& form, TFmxObject* parent, const char* name, TAlignLayout align,
                  float size) {
    auto* panel = Construct<TPanel>(&form);
    panel->SetName(QString::fromLatin1(name));
    panel->SetParent(parent);
    panel->SetAlign(align);
    // The size is applied only to top or bottom panels; a client-aligned panel fills whatever room
    // is left.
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
    // For the data tree the whole right dock is returned. Any name other than DataTree or
    // ReportTree is treated as the inspector.
    if (which == u"DataTree") return form.RightDockTB;
    if (which == u"ReportTree") return DockPanel(form, "ReportTreePanel");
    return DockPanel(form, "InspectorPanel");
}

// The drag data holds the dragged panel's object handle written as decimal text.
const char* const DockPanelMimeType = "application/x-qor-dock-panel";
// The right dock's width while the data tree floats: room to drop it back.
constexpr float FloatingDockWidth = 20;

// The title strip of the data tree's panel: pulling it starts a drag of the panel.
class TDockGripFilter : public QObject {
public:
    TDockGripFilter(TqorDesignerForm& form, TPanel* panel) : FForm(&form), FPanel(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        if (!mouse) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A left press is consumed so the label does not act on it, and its position is kept.
            // A press with another button passes through and arms no drag.
            FPressed = mouse->button() == Qt::LeftButton;
            FPressedAt = mouse->position().toPoint();
            return FPressed;
        case QEvent::MouseButtonRelease:
            FPressed = false;
            return false;
        case QEvent::MouseMove:
            // The drag starts only after the mouse moves at least Qt's start-drag distance,
            // measured as a Manhattan length; with a distance of 10, a move of (6,5) sums to 11
            // and starts it.
            if (!FPressed || (mouse->position().toPoint() - FPressedAt).manhattanLength() <
                                 QApplication::startDragDistance())
                return false;
            // The flag is cleared before dragging, so moves that arrive after the drag do not
            // start a second one.
            FPressed = false;
            Drag(static_cast<QWidget*>(watched));
            return true;
        default:
            return false;
        }
    }

private:
    void Drag(QWidget* source) {
        const int formHandle = FForm->ObjectHandle();
        auto* data = new QMimeData;
        data->setData(DockPanelMimeType, QByteArray::number(FPanel->ObjectHandle()));
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        // exec blocks until the drag ends; it counts as dropped on the dock only when the drop
        // target accepted it as a move, which TDockDropFilter does.
        const bool dropped = drag->exec(Qt::MoveAction) == Qt::MoveAction;
        // The drag ran its own event loop: the designer (and this filter) may have gone.
        auto* form = ObjectAs<TqorDesignerForm>(ObjectFromHandle(formHandle));
        if (!form) return;
        // The end of the drag receives the cursor's global position, where a floated window is
        // placed.
        SafeCall(form, [&] { TqorDesignerDocks::EndDockDrag(*form, dropped, QCursor::pos()); });
    }

    TqorDesignerForm* FForm;
    TPanel* FPanel;
    bool FPressed = false;
    QPoint FPressedAt;
};

// The right dock takes the data tree's panel dropped on it.
class TDockDropFilter : public QObject {
public:
    explicit TDockDropFilter(TqorDesignerForm& form) : FForm(&form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Enter and move events are always consumed here; only the data tree's panel is
            // accepted.
            if (TqorDesignerDocks::DockAccepts(*FForm, Dragged(*drag))) {
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop of anything else is left for the widget to handle.
            if (!TqorDesignerDocks::DockAccepts(*FForm, Dragged(*drop))) return false;
            // If the panel is already docked, DockDataTree does nothing. The drop is still
            // accepted, so EndDockDrag sees a dock drop and leaves the panel where it is.
            SafeCall(FForm, [this] { TqorDesignerDocks::DockDataTree(*FForm); });
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    static TObject* Dragged(const QDropEvent& event) {
        const QMimeData* data = event.mimeData();
        if (!data || !data->hasFormat(DockPanelMimeType)) return nullptr;
        // Gives null when the data has no panel handle or the handle no longer names a live
        // object.
        return ObjectFromHandle(data->data(DockPanelMimeType).toInt());
    }

    TqorDesignerForm* FForm;
};

// A dock with nothing shown in it gives its room back.
void FitDocks(TqorDesignerForm& form) {
    // The left dock and its splitter are shown while either of its panels is visible; the right
    // splitter follows the right dock.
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
    TPanel* treePanel =
        MakePanel(form, form.LeftDockTB, "ReportTreePanel", alTop, TDockPlaces().ReportTreeHeight);
    MakeSplitter(form, form.LeftDockTB, alTop);
    // The inspector panel is client-aligned and added after the top panel and its splitter, so it
    // takes the room below them.
    TPanel* inspectorPanel = MakePanel(form, form.LeftDockTB, "InspectorPanel", alClient, 0);

    form.FInspector = Construct<TqorObjectInspector>(&form);
    form.FInspectorSender = form.FInspector;
    form.FInspector->OnModify = TNotifyEvent(&form, &TqorDesignerForm::OnModify);
    form.FInspector->OnSelectionChanged = TNotifyEvent(&form, &TqorDesignerForm::OnSelectionChanged);
    form.FInspector->MainPanel->SetParent(inspectorPanel);
    form.FInspector->MainPanel->SetAlign(alClient);
    // The inspector is given a pointer to the form's own selection list, so both work on the same
    // list.
    form.FInspector->SetSelectedObjects(&form.SelectedObjects());
    // Each handler captures the form by reference and checks that the tool window still exists
    // before using it.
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
    // The panel's title strip drags it out of the dock into a window of its own and back.
    auto* grip = Construct<TLabel>(&form);
    grip->SetName(QStringLiteral("DataTreeGrip"));
    grip->SetParent(form.FDataTree->MainDataPanel);
    grip->SetAlign(alMostTop);
    grip->SetHeight(18);
    grip->SetWordWrap(false);
    grip->SetText(form.FDataTree->Caption());
    grip->Widget()->setCursor(Qt::SizeAllCursor);
    // Each filter is parented to the widget it watches, so it is deleted along with that widget.
    auto* gripFilter = new TDockGripFilter(form, form.FDataTree->MainDataPanel);
    gripFilter->setParent(grip->Widget());
    grip->Widget()->installEventFilter(gripFilter);
    auto* dropFilter = new TDockDropFilter(form);
    dropFilter->setParent(form.RightDockTB->Widget());
    // Without accepting drops, the dock widget would never receive the drag events the filter
    // handles.
    form.RightDockTB->Widget()->setAcceptDrops(true);
    form.RightDockTB->Widget()->installEventFilter(dropFilter);

    // The watch list below the code editor, where a run's values matter.
    TPanel* watchPanel = MakePanel(form, form.CodePanel, "WatchPanel", alBottom, TDockPlaces().WatchHeight);
    MakeSplitter(form, form.CodePanel, alBottom);
    form.FWatchList = Construct<TqorWatchForm>(&form);
    // Without a report the watch list gets no script.
    form.FWatchList->SetScript(report ? report->Script() : nullptr);
    form.FWatchList->ToolBar1->SetParent(watchPanel);
    form.FWatchList->WatchLB->SetParent(watchPanel);
    form.FWatchList->WatchLB->SetAlign(alClient);
}

void TqorDesignerDocks::RestorePlaces(TqorDesignerForm& form, const TCustomIniFile* settings,
                                      const QString& section) {
    const TDockPlaces places = ReadPlaces(settings, section);
    if (!places.Known) return;
    form.LeftDockTB->SetWidth(places.LeftWidth);
    form.RightDockTB->SetWidth(places.RightWidth);
    DockPanel(form, "ReportTreePanel")->SetHeight(places.ReportTreeHeight);
    DockPanel(form, "WatchPanel")->SetHeight(places.WatchHeight);
    DockPanel(form, "InspectorPanel")->SetVisible(places.InspectorVisible);
    DockPanel(form, "ReportTreePanel")->SetVisible(places.ReportTreeVisible);
    // FloatDataTree sizes the window from the dock, so the saved size is applied afterwards and
    // the window is kept on screen. A window saved as closed is floated and then hidden; a docked
    // data tree sets the visibility of the whole right dock.
    if (places.DataTreeFloating) {
        FloatDataTree(form, places.FloatingRect.topLeft());
        form.FDataTree->SetBounds(places.FloatingRect.x(), places.FloatingRect.y(),
                                  places.FloatingRect.width(), places.FloatingRect.height());
        form.FDataTree->KeepOnScreen();
        if (!places.DataTreeVisible) form.FDataTree->Hide();
    } else {
        form.RightDockTB->SetVisible(places.DataTreeVisible);
    }
    // The View menu checks are set to the restored visibility.
    form.InspectorMI->SetIsChecked(places.InspectorVisible);
    form.ReportTreeMI->SetIsChecked(places.ReportTreeVisible);
    form.DataTreeMI->SetIsChecked(places.DataTreeVisible);
    FitDocks(form);
}

void TqorDesignerDocks::SavePlaces(TqorDesignerForm& form, TCustomIniFile& settings, const QString& section) {
    TDockPlaces places;
    places.LeftWidth = form.LeftDockTB->Width();
    // While the data tree floats, the dock is only the narrow drop strip, so the width it had
    // before floating is stored instead.
    places.DataTreeFloating = DataTreeFloating(form);
    // A floating data tree leaves only the narrow drop strip: the dock keeps its docked width.
    if (places.DataTreeFloating) {
        const TqorDataTreeForm* tree = form.FDataTree;
        places.FloatingRect = QRect(tree->Left(), tree->Top(), tree->Width(), tree->Height());
        places.RightWidth = DockedRightWidth();
    } else {
        places.RightWidth = form.RightDockTB->Width();
    }
    places.ReportTreeHeight = DockPanel(form, "ReportTreePanel")->Height();
    places.WatchHeight = DockPanel(form, "WatchPanel")->Height();
    places.InspectorVisible = DockPanel(form, "InspectorPanel")->Visible();
    places.ReportTreeVisible = DockPanel(form, "ReportTreePanel")->Visible();
    // Floating and docked visibility are both handled by ToolWindowVisible.
    places.DataTreeVisible = ToolWindowVisible(form, QStringLiteral("DataTree"));
    WritePlaces(places, settings, section);
}

void TqorDesignerDocks::ToggleToolWindow(TqorDesignerForm& form, const QString& which) {
    // A floating data tree is shown or hidden as a window; in every other case the panel's
    // visibility is flipped and the docks refit.
    if (which == u"DataTree" && DataTreeFloating(form)) {
        if (ToolWindowVisible(form, which))
            form.FDataTree->Hide();
        else
            form.FDataTree->Show();
        return;
    }
    TPanel* panel = PanelOf(form, which);
    panel->SetVisible(!panel->Visible());
    FitDocks(form);
}

bool TqorDesignerDocks::ToolWindowVisible(TqorDesignerForm& form, const QString& which) {
    // A floating window counts as shown unless it was closed, also while the designer is hidden.
    if (which == u"DataTree" && DataTreeFloating(form)) return !form.FDataTree->Widget()->isHidden();
    return PanelOf(form, which)->Visible();
}

bool TqorDesignerDocks::DockAccepts(TqorDesignerForm& form, const TObject* dragged) {
    return dragged && form.FDataTree && dragged == form.FDataTree->MainDataPanel;
}

bool TqorDesignerDocks::DataTreeFloating(TqorDesignerForm& form) {
    // Anything other than the right dock as the panel's parent counts as floating; with no data
    // tree this is false.
    return form.FDataTree && form.FDataTree->MainDataPanel->Parent() != form.RightDockTB;
}

void TqorDesignerDocks::FloatDataTree(TqorDesignerForm& form, QPoint at) {
    if (DataTreeFloating(form)) return;
    TqorDataTreeForm* tree = form.FDataTree;
    TPanel* panel = tree->MainDataPanel;
    // The dock's width is remembered for redocking, and the window takes the dock's size with a
    // minimum of 160 by 240: a dock of 210 by 600 gives 210 by 600, a dock of 120 by 200 gives 160
    // by 240.
    const int width = int(form.RightDockTB->Width());
    const int height = int(form.RightDockTB->Height());
    DockedRightWidth() = form.RightDockTB->Width();
    panel->SetParent(tree);
    panel->SetAlign(alClient);
    tree->SetBorderStyle(bsSizeToolWin);
    // As a Qt::Tool child of the designer's widget, the window belongs to the designer window.
    tree->Widget()->setParent(form.Widget(), Qt::Tool);
    tree->SetBounds(at.x(), at.y(), std::max(width, 160), std::max(height, 240));
    // The emptied dock stays as a narrow strip the panel can be dropped back on.
    form.RightDockTB->SetWidth(FloatingDockWidth);
    form.RightDockTB->SetVisible(true);
    // The menu is unchecked on hiding only while the tree floats. DockDataTree hides the window
    // while it is still floating and then sets the check again itself.
    tree->OnHide = TNotifyEvent([&form](TObject*) {
        if (DataTreeFloating(form)) form.DataTreeMI->SetIsChecked(false);
    });
    tree->OnShow = TNotifyEvent([&form](TObject*) { form.DataTreeMI->SetIsChecked(true); });
    tree->Show();
    FitDocks(form);
}

void TqorDesignerDocks::DockDataTree(TqorDesignerForm& form) {
    if (!DataTreeFloating(form)) return;
    TqorDataTreeForm* tree = form.FDataTree;
    tree->Hide();
    // The window goes back to standing alone, as before it floated: it must not die with the designer's.
    tree->Widget()->setParent(nullptr);
    TPanel* panel = tree->MainDataPanel;
    panel->SetParent(form.RightDockTB);
    panel->SetAlign(alClient);
    form.RightDockTB->SetWidth(DockedRightWidth());
    form.RightDockTB->SetVisible(true);
    form.DataTreeMI->SetIsChecked(true);
    FitDocks(form);
    // The tree recomputes its size once the panel is back in the dock.
    tree->UpdateSize();
}

void TqorDesignerDocks::EndDockDrag(TqorDesignerForm& form, bool droppedOnDock, QPoint at) {
    // Nothing happens after an accepted drop or when the tree is already floating; a release
    // inside the dock's own rectangle also leaves the panel in place.
    if (droppedOnDock || DataTreeFloating(form)) return;
    // Let go inside its own dock, the panel stays.
    QWidget* dock = form.RightDockTB->Widget();
    if (dock->rect().contains(dock->mapFromGlobal(at))) return;
    FloatDataTree(form, at);
}

void TqorDesignerDocks::CommitInspector(TqorDesignerForm& form) {
    if (form.FInspector) form.FInspector->FormDeactivate(nullptr);
}

QString TqorDesignerDocks::InsertExpression(TqorDesignerForm& form, const QString& expr) {
    return qorEditExpression(&form, expr);
}

void TqorDesignerDocks::UpdateDataTree(TqorDesignerForm& form) {
    if (form.FDataTree) form.FDataTree->UpdateItems();
}

void TqorDesignerDocks::UpdateInspector(TqorDesignerForm& form) {
    // Skipped while updates are disabled by LockInspector; otherwise the inspector gets the form's
    // objects and the shared selection list.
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
    // Needs both the watch list and a report.
    if (form.FWatchList && form.Report) form.FWatchList->SetScript(form.Report->Script());
}

void TqorDesignerDocks::SetWatchRunning(TqorDesignerForm& form, bool running) {
    if (form.FWatchList) form.FWatchList->SetScriptRunning(running);
}

void TqorDesignerDocks::UpdateWatches(TqorDesignerForm& form) {
    if (form.FWatchList) form.FWatchList->UpdateWatches();
}

void TqorDesignerDocks::Evaluate(TqorDesignerForm& form, const QString& expression) {
    // Without a report no dialog opens; an empty expression leaves the dialog's field as it is,
    // and the dialog runs modally.
    if (!form.Report) return;
    TObjectPtr<TqorEvaluateForm> dialog(Construct<TqorEvaluateForm>(&form));
    dialog->SetScript(form.Report->Script());
    if (!expression.isEmpty()) dialog->ExpressionE->SetText(expression);
    qorShowModal(*dialog);
}
