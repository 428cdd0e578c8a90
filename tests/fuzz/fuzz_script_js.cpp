// JScript scripts: compiling, the intermediate program, and a bounded run.
// Seeds: script/lang/*.js
#include "FuzzScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScript(QStringLiteral("JScript"), data, size);
    return 0;
}
