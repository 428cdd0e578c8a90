#include "objects/chart/ChartPersistent.h"

#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"

using TypeInfoDetail::Category;

namespace {

// The persistent sub-object a class property holds, when it is one the walk enters.
TPersistent* SettingsObject(TPersistent* instance, const TPropInfo* prop) {
    auto* value = ObjectAs<TPersistent>(GetObjectProp(instance, prop));
    if (!value || value->InheritsFrom<TComponent>() || value->InheritsFrom<TCollection>()) return nullptr;
    return value;
}

void CopyValue(TPersistent* dest, TPersistent* source, const TPropInfo* prop) {
    switch (prop->Category()) {
    case Category::Ordinal:
        return SetOrdProp(dest, prop, GetOrdProp(source, prop));
    case Category::Int64:
        return SetInt64Prop(dest, prop, GetInt64Prop(source, prop));
    case Category::Float:
        return SetFloatProp(dest, prop, GetFloatProp(source, prop));
    case Category::String:
        return SetStrProp(dest, prop, GetStrProp(source, prop));
    case Category::Variant:
        return SetVariantProp(dest, prop, GetVariantProp(source, prop));
    case Category::Class:
    case Category::Method:
        return;
    }
}

void CopyValues(TPersistent* dest, TPersistent* source) {
    for (const TPropInfo* prop : source->ClassType()->Properties()) {
        if (!prop->IsStored(source)) continue;
        if (prop->Category() == Category::Class) {
            TPersistent* from = SettingsObject(source, prop);
            TPersistent* to = SettingsObject(dest, prop);
            if (from && to && from->ClassType() == to->ClassType()) CopyValues(to, from);
        } else if (prop->IsWritable()) {
            CopyValue(dest, source, prop);
        }
    }
}

} // namespace

void TChartPersistent::DeclareClass(TDeclare& c) {
    c.Name("TChartPersistent");
}

void TChartPersistent::Assign(TPersistent* source) {
    if (source && source->ClassType() == ClassType()) return CopyChartValues(this, source);
    inherited::Assign(source);
}

void ForEachChartValue(TPersistent* instance, const QString& prefix, const TChartValueVisitor& visit) {
    for (const TPropInfo* prop : instance->ClassType()->Properties()) {
        if (!prop->IsStored(instance)) continue;
        const QString path = prefix + prop->Name();
        switch (prop->Category()) {
        case Category::Class:
            if (TPersistent* sub = SettingsObject(instance, prop)) ForEachChartValue(sub, path + u'.', visit);
            break;
        case Category::Method:
            break;
        default:
            if (prop->IsWritable()) visit(instance, prop, path);
        }
    }
}

void CopyChartValues(TPersistent* dest, TPersistent* source) {
    if (!source || !dest || source->ClassType() != dest->ClassType())
        throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                                .arg(source ? source->ClassName() : QStringLiteral("nil"),
                                     dest ? dest->ClassName() : QStringLiteral("nil")));
    CopyValues(dest, source);
}
