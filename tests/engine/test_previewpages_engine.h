#pragma once
// An engine double for the store's tests and benchmarks: it runs nothing, and its state
// (the pass, Running, CurY, TotalPages) is set by hand. Install it as the report's engine:
//
//     qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TTestEngine>(r); };
#include "report/qorClass.h"

class TTestEngine : public TPublished<TTestEngine, TqorCustomEngine> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestEngine"); }
    using TPublished::TPublished;
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TqorBand*) override {}
    void ShowBand(const TClass*) override {}
    long double HeaderHeight() override { return 0; }
    long double FooterHeight() override { return 0; }
    long double FreeSpace() override { return 0; }
    Variant GetAggregateValue(const QString&, const QString&, TqorBand*, int) override { return Variant(); }
    bool Run() override { return true; }
};
