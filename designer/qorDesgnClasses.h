#pragma once
// Class tests the designer makes over and over: whether an object is of any of some classes.
//
//     if (IsAnyOf<TqorPageHeader, TqorPageFooter>(band)) ...
#include "platform/Objects.h"

template <class... T>
bool IsAnyOf(const TObject* object) {
    return object && (object->InheritsFrom(T::StaticClass()) || ...);
}
