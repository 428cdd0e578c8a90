// TqorStretcheable: the class table of the stretchable view.
#include "report/qorClass.h"

template <>
const TTypeInfo* TypeInfoOf<TqorStretchMode>() {
    // The names follow the enum's declaration order, so each position is that mode's value.
    return EnumTypeInfo<TqorStretchMode>("TqorStretchMode",
                                         {"smDontStretch", "smActualHeight", "smMaxHeight"});
}

void TqorStretcheable::DeclareClass(TDeclare& c) {
    c.Name("TqorStretcheable");
    // The declared default matches FStretchMode's initial value, so a view that keeps
    // smDontStretch is stored without this property.
    c.Property("StretchMode", &TqorStretcheable::StretchMode, &TqorStretcheable::SetStretchMode)
        .Default(smDontStretch);
}
