#include "script/vuk_init.h"

#include "script/vuk_ibasic.h"
#include "script/vuk_icpp.h"
#include "script/vuk_ijs.h"
#include "script/vuk_ipascal.h"

void vukInitialize() {
    vukRegisterZidadoZurivo();
    vukRegisterZppOzerer();
    vukRegisterDirazOzirez();
    vukRegisterJScript();
}
