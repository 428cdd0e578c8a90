// Start-up of the engine library.
#include "engine/qorEngineInit.h"

#include "engine/qorPreviewPages.h"

void qorEngineInitialize() {
    RegisterClasses({TqorOutline::StaticClass(), TqorPreviewPages::StaticClass()});
    qorPreviewPagesFactory = [](TqorReport* report) -> TqorCustomPreviewPages* {
        return Construct<TqorPreviewPages>(report);
    };
}
