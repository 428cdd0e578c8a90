#pragma once
// The settings objects of a chart (pens, fonts, axes, legend, marks...) and the walk over
// their published values that copying and the chart stream share.
//
// A settings class derives from `TChartPersistent` and declares its properties; `Assign`
// from an object of the same class then copies every published value, sub-objects
// included, without code of its own:
//
//     class TChartPen : public TPublished<TChartPen, TChartPersistent> { ... };
//     pen.Assign(&otherPen);
//
// What is walked: ordinal, 64-bit, float, string and variant properties that are writable
// and stored, and the persistent sub-objects that class properties hold (not components,
// not collections). Component references and events belong to the owner of the chart, not
// to its settings.
#include "platform/Persistent.h"
#include "platform/TypeInfo.h"

#include <QString>
#include <functional>
#include <utility>

class TChartPersistent : public TPublished<TChartPersistent, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    // Same class: every published value is copied; otherwise the platform's rules apply.
    void Assign(TPersistent* source) override;
};

// Calls `visit` for every value of `instance` as described above, in table order, sub-objects
// in place, together with the same value of `other` (an object of the same class, or
// `instance` itself); `path` is the dotted name from `instance` ("Title.Font.Color").
using TChartValueVisitor = std::function<void(TPersistent* owner, TPersistent* otherOwner,
                                              const TPropInfo* prop, const QString& path)>;
void ForEachChartValue(TPersistent* instance, TPersistent* other, const TChartValueVisitor& visit);
// Whether the property holds the same value in both (variants: never).
bool SameChartValue(TPersistent* a, TPersistent* b, const TPropInfo* prop);

// Copies every value `ForEachChartValue` walks from `source` into `dest`, which must be of the
// same class (EConvertError "Cannot assign a %s to a %s" otherwise).
void CopyChartValues(TPersistent* dest, TPersistent* source);

// A settings sub-object, made as the platform's class factories make objects.
template <typename T, typename... Args>
TObjectPtr<T> MakeChartPart(Args&&... args) {
    return TObjectPtr<T>(Construct<T>(std::forward<Args>(args)...));
}

// Declares a published property kept in a public field of the same name.
template <typename Declaration, typename Member>
auto ChartField(Declaration& c, const QString& name, Member member) {
    return c.Property(name, member, member);
}
