// ZidadoZurivo scripts: compiling, the intermediate program, and a bounded run.
// Seeds: script/*.pas
#include "FuzzScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScript(QStringLiteral("ZidadoZurivo"), data, size);
    return 0;
}
