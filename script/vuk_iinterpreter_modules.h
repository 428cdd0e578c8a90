#pragma once
// Binding modules: the classes through which host classes, routines, constants and types reach
// scripts, and the process-wide list `vukRTTIModules` from which AddRTTI instantiates them.
#include "script/vuk_iinterpreter_symbols.h"

#include <memory>
#include <vector>

// A binding module registers its symbols on the script in its constructor. An instance is
// owned by the script's table, where it sits under the empty name.
class TvukRTTIModule : public TvukObject {
public:
    explicit TvukRTTIModule(TvukScript* script) : FScript(script) {}
    TvukScript* Script() const noexcept { return FScript; }

private:
    TvukScript* FScript;
};

// The "class reference" of a module: constructs one instance for a script.
using TvukRTTIModuleClass = std::unique_ptr<TvukRTTIModule> (*)(TvukScript* script);

// The class reference of module class T (each binding unit keeps its TFunctions class in an
// anonymous namespace and announces vukModuleClass<TFunctions>()).
template <typename T>
TvukRTTIModuleClass vukModuleClass() {
    return [](TvukScript* script) -> std::unique_ptr<TvukRTTIModule> { return std::make_unique<T>(script); };
}

// The module classes in announcement order, which is the order AddRTTI instantiates them.
class TvukRTTIModuleList {
public:
    void Add(TvukRTTIModuleClass moduleClass) { FItems.push_back(moduleClass); }
    // Appends the module unless the list has it: start-up may run more than once.
    void AddOnce(TvukRTTIModuleClass moduleClass);
    void Insert(int index, TvukRTTIModuleClass moduleClass);
    void Remove(TvukRTTIModuleClass moduleClass);
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    TvukRTTIModuleClass operator[](int index) const { return FItems.at(static_cast<size_t>(index)); }

private:
    std::vector<TvukRTTIModuleClass> FItems;
};

// The process-wide list, created by the first call; nil once vukFreeRTTIModules ran at shutdown,
// until start-up creates it again (vukCreateRTTIModules).
TvukRTTIModuleList* vukRTTIModules();
void vukCreateRTTIModules();
void vukFreeRTTIModules();
