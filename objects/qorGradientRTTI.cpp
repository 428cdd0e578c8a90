/*
 * Script binding for the gradient object: the module's constructor declares the TqorGradientStyle
 * enumeration and the gradient class under TqorView, and qorGradientRTTIInitialize hands the
 * module to qorAddRTTIModule, which skips it if it is already listed.
 */
#include "objects/qorGradientRTTI.h"

#include "objects/qorGradient.h"
#include "objects/qorObjectsInit.h"
#include "script/vuk_iinterpreter.h"

namespace {

class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        script->AddEnum(QStringLiteral("TqorGradientStyle"),
                        QStringLiteral("gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, "
                                       "gsHorizCenter"));
        script->AddClass(TqorGradientView::StaticClass(), QStringLiteral("TqorView"));
    }
};

} // namespace

TvukRTTIModuleClass qorGradientRTTI() {
    return vukModuleClass<TFunctions>();
}

void qorGradientRTTIInitialize() {
    qorAddRTTIModule(qorGradientRTTI());
}
