#include "script/vuk_init.h"

#include "script/vuk_ibasic.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_icpp.h"
#include "script/vuk_idialogsrtti.h"
#include "script/vuk_iformsrtti.h"
#include "script/vuk_igraphicsrtti.h"
#include "script/vuk_iilparser_grammar.h"
#include "script/vuk_iinirtti.h"
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_ijs.h"
#include "script/vuk_ipascal.h"
#include "script/vuk_isysrtti.h"
#include "script/vuk_itools.h"

namespace {

// Appends a binding module once, however often start-up runs.
void Announce(TvukRTTIModuleClass moduleClass) {
    TvukRTTIModuleList* modules = vukRTTIModules();
    for (int i = 0; i < modules->Count(); ++i)
        if ((*modules)[i] == moduleClass) return;
    modules->Add(moduleClass);
}

} // namespace

void vukFinalize() {
    vukFreeRTTIModules();
    vukFreeLanguages();
    vukFreeGrammars();
}

void vukInitialize() {
    vukCreateRTTIModules();
    vukRegisterZidadoZurivo();
    vukRegisterZppOzerer();
    vukRegisterDirazOzirez();
    vukRegisterJScript();
    // The binding modules in the order scripts receive them; the built-in library comes first.
    Announce(vukModuleClass<TvukSysFunctions>());
    Announce(vukClassesRTTI());
    Announce(vukGraphicsRTTI());
    Announce(vukFormsRTTI());
    // The report classes' module takes its place here, before the dialogs.
    Announce(vukDialogsRTTI());
    Announce(vukIniRTTI());
}
