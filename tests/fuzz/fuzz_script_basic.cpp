// DirazOzirez scripts: compiling, the intermediate program, and a bounded run.
// Seeds: script/lang/*.bas
#include "FuzzScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScript(QStringLiteral("DirazOzirez"), data, size);
    return 0;
}
