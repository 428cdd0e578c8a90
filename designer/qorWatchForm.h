#pragma once
// The designer's watch list: expressions evaluated in the report's script each time the
// designer refreshes the list (after a script run stops). While no script runs, each watch
// reads "not accessible". The tool buttons add, delete and edit watches through the evaluate
// dialog in watch mode; the window never closes itself (the designer hides and shows it).
//
//     auto* watches = Construct<TqorWatchForm>(designer);
//     watches->SetScript(report->Script());
//     watches->SetScriptRunning(true);
//     watches->AddWatch("Total");
//     watches->UpdateWatches();          // WatchLB: "Total: 42"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <vector>

class TvukScript;

struct TqorWatch {
    QString Expression;
    bool Enabled = true;
};

class TqorWatchForm : public TPublished<TqorWatchForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorWatchForm(TComponent* owner = nullptr);

    TToolBar* ToolBar1;
    TSpeedButton* AddB;
    TSpeedButton* DeleteB;
    TSpeedButton* EditB;
    TListBox* WatchLB;

    // The report's script (not owned); nullptr once it is freed.
    TvukScript* Script() const;
    void SetScript(TvukScript* script);
    // A script run is in progress or paused, so expressions can be evaluated.
    bool ScriptRunning() const { return FScriptRunning; }
    void SetScriptRunning(bool running) { FScriptRunning = running; }
    const std::vector<TqorWatch>& Watches() const { return FWatches; }
    // Appends an enabled watch and refreshes the list.
    void AddWatch(const QString& expression);

    // Evaluates every watch again and rebuilds the list.
    void UpdateWatches();
    // The text of one watch's value: "not accessible" without a running script.
    QString CalcWatch(const QString& expression) const;

    void FormCreate(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void AddBClick(TObject* sender);
    void DeleteBClick(TObject* sender);
    void EditBClick(TObject* sender);

private:
    // The evaluate dialog in watch mode with `expression`; true with the new expression on OK.
    bool AskExpression(QString& expression);

    int FScriptHandle = 0;
    bool FScriptRunning = false;
    std::vector<TqorWatch> FWatches;
};
