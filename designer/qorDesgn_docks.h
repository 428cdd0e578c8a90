#pragma once
// The designer window's tool windows (object inspector, data tree, report tree, watch window)
// and the two docks that hold them. Each tool window is a form of its own whose panel lives
// in a dock of the designer; the data tree's panel may also float in its own window. The places
// the panels had when a designer closed (docked or floating, their size, whether shown) are
// kept in the user's settings file and given back to the next designer.
//
// `TqorDesignerDocks` is the one place where the window talks to its tool windows, so the
// window's other files need not know their classes.
#include "platform/Interaction.h"

#include <QPoint>
#include <QString>

class TCustomIniFile;
class TqorDesignerForm;
class TObject;

class TqorDesignerDocks {
public:
    static void CreateToolWindows(TqorDesignerForm& form);
    // Puts the panels where the settings file's section says the last designer had them;
    // nothing moves while it says nothing.
    static void RestorePlaces(TqorDesignerForm& form, const TCustomIniFile* settings, const QString& section);
    // Writes where the panels are into the section, for the next designer.
    static void SavePlaces(TqorDesignerForm& form, TCustomIniFile& settings, const QString& section);
    // Shows or hides a tool window's panel ("Inspector", "DataTree", "ReportTree").
    static void ToggleToolWindow(TqorDesignerForm& form, const QString& which);
    static bool ToolWindowVisible(TqorDesignerForm& form, const QString& which);

    // The data tree's panel leaves the right dock for a window of its own and comes back when
    // dragged onto the dock: a drag from its title strip that ends outside the dock while the
    // panel sits in it floats the panel at `at`; the dock takes only that panel.
    static bool DockAccepts(TqorDesignerForm& form, const TObject* dragged);
    static void DockDataTree(TqorDesignerForm& form);
    static void FloatDataTree(TqorDesignerForm& form, QPoint at);
    static bool DataTreeFloating(TqorDesignerForm& form);
    static void EndDockDrag(TqorDesignerForm& form, bool droppedOnDock, QPoint at);

    static void CommitInspector(TqorDesignerForm& form);
    static QString InsertExpression(TqorDesignerForm& form, const QString& expr);
    static void UpdateDataTree(TqorDesignerForm& form);
    // The inspector takes the selection and re-reads its properties.
    static void UpdateInspector(TqorDesignerForm& form);
    static void LockInspector(TqorDesignerForm& form, bool locked);
    static void UpdateReportTree(TqorDesignerForm& form);
    static void SelectionToTrees(TqorDesignerForm& form);
    static void SetToolsColor(TqorDesignerForm& form);
    static void UpdateWatchScript(TqorDesignerForm& form);
    static void SetWatchRunning(TqorDesignerForm& form, bool running);
    static void UpdateWatches(TqorDesignerForm& form);
    // The evaluate dialog on the report's script, with `expression` filled in.
    static void Evaluate(TqorDesignerForm& form, const QString& expression);
};
