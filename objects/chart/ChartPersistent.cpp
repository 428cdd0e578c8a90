/*
 * Copies and compares the published values of chart settings objects by walking their property
 * tables. `ForEachChartValue` runs a recursive walk over the same properties of two objects and
 * calls the visitor for each plain value. It goes down into sub-objects only when `SettingsObject`
 * accepts both sides and their classes match. `CopyChartValues` checks the classes and then runs
 * the walk with `CopyValue` as the visitor. `TChartPersistent::Assign` sends only exact same-class
 * sources down this path.
 */
#include "objects/chart/ChartPersistent.h"

#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"

using TypeInfoDetail::Category;

namespace {

// The persistent sub-object a class property holds, when it is one the walk enters.
TPersistent* SettingsObject(TPersistent* instance, const TPropInfo* prop) {
    // Null values, components and collections all give nullptr, so the walk never enters shared or
    // owned-list objects.
    auto* value = ObjectAs<TPersistent>(GetObjectProp(instance, prop));
    if (!value || value->InheritsFrom<TComponent>() || value->InheritsFrom<TCollection>()) return nullptr;
    return value;
}

// The getter and setter are chosen from the property's category; class and method properties are
// left alone here, because the walk handles sub-objects itself.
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

} // namespace

void TChartPersistent::DeclareClass(TDeclare& c) {
    c.Name("TChartPersistent");
}

void TChartPersistent::Assign(TPersistent* source) {
    // This needs an exact class match, not a subclass. Any other source, including null, is passed
    // to the platform's `Assign`.
    if (source && source->ClassType() == ClassType()) return CopyChartValues(this, source);
    inherited::Assign(source);
}

void ForEachChartValue(TPersistent* instance, TPersistent* other, const TChartValueVisitor& visit) {
    // The lambda takes itself as `self`, because a lambda cannot name itself; this is how it
    // recurses into sub-objects.
    const auto walk = [&visit](const auto& self, TPersistent* a, TPersistent* b,
                               const QString& prefix) -> void {
        for (const TPropInfo* prop : a->ClassType()->Properties()) {
            // `IsStored` is asked of the first object only. For `CopyChartValues` that is the
            // destination.
            if (!prop->IsStored(a)) continue;
            switch (prop->Category()) {
            case Category::Class: {
                TPersistent* subA = SettingsObject(a, prop);
                TPersistent* subB = SettingsObject(b, prop);
                // When either side has no accepted sub-object, or their classes differ, that whole
                // branch is skipped without notice. For example, walking into Title and then Font
                // builds the prefix "Title.Font.", so Color is reported as "Title.Font.Color".
                if (subA && subB && subA->ClassType() == subB->ClassType())
                    self(self, subA, subB, prefix + prop->Name() + u'.');
                break;
            }
            case Category::Method:
                break;
            default:
                // Read-only values are skipped, since they could not be copied back.
                if (prop->IsWritable()) visit(a, b, prop, prefix + prop->Name());
            }
        }
    };
    walk(walk, instance, other, QString());
}

bool SameChartValue(TPersistent* a, TPersistent* b, const TPropInfo* prop) {
    switch (prop->Category()) {
    case Category::Ordinal:
        return GetOrdProp(a, prop) == GetOrdProp(b, prop);
    case Category::Int64:
        return GetInt64Prop(a, prop) == GetInt64Prop(b, prop);
    case Category::Float:
        // Floats are compared exactly, so two NaN values count as different.
        return GetFloatProp(a, prop) == GetFloatProp(b, prop);
    case Category::String:
        return GetStrProp(a, prop) == GetStrProp(b, prop);
    // Variants, classes and methods always count as different.
    default:
        return false;
    }
}

void CopyChartValues(TPersistent* dest, TPersistent* source) {
    // The classes are checked before anything is copied, so a failed assign leaves `dest`
    // untouched. A null side appears as "nil" in the message.
    if (!source || !dest || source->ClassType() != dest->ClassType())
        throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                                .arg(source ? source->ClassName() : QStringLiteral("nil"),
                                     dest ? dest->ClassName() : QStringLiteral("nil")));
    ForEachChartValue(dest, source,
                      [](TPersistent* to, TPersistent* from, const TPropInfo* prop, const QString&) {
                          CopyValue(to, from, prop);
                      });
}
