#include "script/vuk_init.h"

#include "script/vuk_ipascal.h"

void vukInitialize() {
    vukRegisterZidadoZurivo();
}
