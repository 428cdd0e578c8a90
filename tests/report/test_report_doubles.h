#pragma once
// Test doubles of the services a report works with: an engine, a prepared-pages store with
// its outline, a preview control, a preview window and a designer, each recording what the
// report asks of it. `ReportObjectTest` installs the engine and store factories and the script
// engine, and adds the resource texts the tests read.
//
// The engine's Run runs `OnRun` (when set) while `Running` is True and returns its answer, else
// `RunResult`; aggregate questions are recorded and answered with `AggregateResult`. Windows
// shown modally close themselves at once.
#include "report/qorClass.h"
#include "report/qorClass_report_show.h"
#include "tests/common/NullPreviewPages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class TFakeEngine : public TPublished<TFakeEngine, TqorCustomEngine> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TqorBand*) override {}
    void ShowBand(const TClass*) override {}
    long double HeaderHeight() override { return 0; }
    long double FooterHeight() override { return 0; }
    long double FreeSpace() override { return 0; }
    Variant GetAggregateValue(const QString& name, const QString& expression, TqorBand* band,
                              int flags) override;
    bool Run() override;

    struct TAggregateCall {
        QString Name;
        QString Expression;
        TqorBand* Band;
        int Flags;
    };
    std::vector<TAggregateCall> AggregateCalls;
    Variant AggregateResult = Null();
    int Runs = 0;
    bool RunResult = true;
    std::function<bool()> OnRun;
};

class TFakeOutline : public TPublished<TFakeOutline, TqorCustomOutline> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    int GetCount() override { return 0; }
    void AddItem(const QString&, int) override {}
    void LevelDown(int) override {}
    void LevelRoot() override {}
    void LevelUp() override {}
    void GetItem(int, QString&, int&, int&) override {}
    void ShiftItems(TqorXMLItem*, int) override {}
    TqorXMLItem* GetCurPosition() override { return nullptr; }
};

class TFakePreviewPages : public TPublished<TFakePreviewPages, TNullPreviewPages> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TFakePreviewPages(TqorReport* report);
    void Clear() override { ++Clears; }
    int GetLogicalPageNo() override { return LogicalPageNo; }
    int GetLogicalTotalPages() override { return LogicalTotalPages; }
    bool Print() override {
        ++Prints;
        return PrintResult;
    }
    bool Export(TqorCustomExportFilter* filter) override {
        Exported.push_back(filter);
        return PrintResult;
    }

    int Clears = 0;
    int Prints = 0;
    std::vector<TqorCustomExportFilter*> Exported;
    bool PrintResult = true;
    int LogicalPageNo = 0;
    int LogicalTotalPages = 0;
};

class TFakePreview : public TPublished<TFakePreview, TqorCustomPreview> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void Init() override { ++Inits; }
    void Lock() override {}
    void Unlock() override {}
    void RefreshReport() override {}
    void InternalOnProgressStart(TqorReport*, TqorProgressType, int progress) override {
        Progress.push_back(QStringLiteral("start %1").arg(progress));
    }
    void InternalOnProgress(TqorReport*, TqorProgressType, int progress) override {
        Progress.push_back(QStringLiteral("progress %1").arg(progress));
    }
    void InternalOnProgressStop(TqorReport*, TqorProgressType, int progress) override {
        Progress.push_back(QStringLiteral("stop %1").arg(progress));
    }
    int Inits = 0;
    QStringList Progress;
};

// A preview window with a preview control of its own.
class TFakePreviewForm : public TPublished<TFakePreviewForm, TqorCustomPreviewForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TFakePreviewForm(TComponent* owner = nullptr);
    void Init() override { ++Inits; }
    void SetMessageText(const QString& value, bool isHint) override {
        Messages.push_back((isHint ? QStringLiteral("hint ") : QString()) + value);
    }
    int Inits = 0;
    int Shows = 0;
    // Shows of every window, readable after a modal window was freed.
    static inline int AllShows = 0;
    QStringList Messages;
};

class TFakeDesigner : public TPublished<TFakeDesigner, TqorCustomDesigner> {
public:
    static void DeclareClass(TDeclare& c);
    TFakeDesigner(TComponent* owner, TqorReport* report, bool previewDesigner);
    // Runs when the window is shown.
    static inline std::function<void(TFakeDesigner*)> OnShown;
    static inline int Made = 0;
    TStrings* GetCode() override { return nullptr; }
    QString InsertExpression(const QString& expr) override { return expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
};

class ReportObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    TObjectPtr<TqorReport> report;
};
