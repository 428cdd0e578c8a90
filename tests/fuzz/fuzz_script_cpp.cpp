// Z++Ozerer scripts: compiling, the intermediate program, and a bounded run.
// Seeds: script/lang/*.zpp
#include "FuzzScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScript(QStringLiteral("Z++Ozerer"), data, size);
    return 0;
}
