#pragma once
// TPersistent: an object that can be copied from another (`Assign`) and that can store values
// besides its published properties (`DefineProperties`, written in the binary property-stream
// format of platform/PropertyStream.h).
#include "platform/Objects.h"

class TFiler;

class TPersistent : public TPublished<TPersistent, TObject> {
public:
    static void DeclareClass(TDeclare& c);

    // Copies `source` into this object. The base asks the source (`AssignTo`); when neither
    // side knows the other it raises EConvertError "Cannot assign a %s to a %s".
    virtual void Assign(TPersistent* source);

    // Declares the values kept outside the published properties, with the filer's
    // DefineProperty / DefineBinaryProperty. The base declares none.
    virtual void DefineProperties(TFiler* filer);

    // The object that owns this one in the platform's sense (a collection for its items, the
    // owner for a component); nullptr by default.
    virtual TPersistent* GetOwner() { return nullptr; }
    // "Owner path.ClassName" style name used in messages and by designers.
    virtual QString GetNamePath();

protected:
    // Copies this object into `dest`; the base raises the assignment error.
    virtual void AssignTo(TPersistent* dest);
    [[noreturn]] void AssignError(TPersistent* source);
};
