/*
 * Keeps the process-wide list of binding module classes in a function-local static, together with
 * a flag that stops vukRTTIModules from lazily creating the list again once shutdown has freed it.
 */
#include "script/vuk_iinterpreter_modules.h"

#include <algorithm>

namespace {

struct ModuleListState {
    std::unique_ptr<TvukRTTIModuleList> List;
    bool Freed = false;
};

ModuleListState& State() {
    static ModuleListState state;
    return state;
}

} // namespace

void TvukRTTIModuleList::AddOnce(TvukRTTIModuleClass moduleClass) {
    if (std::find(FItems.begin(), FItems.end(), moduleClass) == FItems.end()) FItems.push_back(moduleClass);
}

// Out-of-range indices are clamped. With 4 items, -3 inserts first and 10 appends.
void TvukRTTIModuleList::Insert(int index, TvukRTTIModuleClass moduleClass) {
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, moduleClass);
}

void TvukRTTIModuleList::Remove(TvukRTTIModuleClass moduleClass) {
    auto it = std::find(FItems.begin(), FItems.end(), moduleClass);
    if (it != FItems.end()) FItems.erase(it);
}

TvukRTTIModuleList* vukRTTIModules() {
    ModuleListState& state = State();
    if (!state.List && !state.Freed) state.List = std::make_unique<TvukRTTIModuleList>();
    return state.List.get();
}

void vukCreateRTTIModules() {
    State().Freed = false;
    vukRTTIModules();
}

// Setting Freed makes vukRTTIModules return nullptr until vukCreateRTTIModules clears it.
void vukFreeRTTIModules() {
    ModuleListState& state = State();
    state.List.reset();
    state.Freed = true;
}
