// The base GUI object for scripts: its tree of children. The platform has no styles, no
// animation objects and no stream forms of control trees (forms are built by code): style
// lookups find nothing, animations by name or trigger find no animation to start or stop, a
// property animation sets the property to its final value at once, and the stream forms and
// Clone raise ENotSupportedException.
#include "platform/Controls.h"
#include "platform/List.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iclassesrtti_parts.h"

#include <algorithm>

namespace {

// Stores the object's integer script handle in the pointer-sized slot instead of the object's
// address, so a script reading the list back gets handles it can use.
void AddHandle(TList& list, TObject* object) {
    list.Add(reinterpret_cast<void*>(static_cast<intptr_t>(HandleOf(object))));
}

// The controls among the children, in tab order; with `children`, each followed by its own.
void AddTabOrder(const TFmxObject& parent, TList& list, bool children) {
    // Children that are not controls (ObjectAs gives nil) are skipped and never appear in the
    // list.
    QList<TControl*> controls;
    for (TFmxObject* child : parent.ChildList())
        if (auto* control = ObjectAs<TControl>(child)) controls.append(control);
    // A stable sort keeps child-list order among equal tab orders: children A (1), B (0), C (1)
    // come out as B, A, C.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* control : controls) {
        AddHandle(list, control);
        // Depth first: when `children` is set, each control's own controls follow it directly, and
        // the recursion passes true so every level is included.
        if (children) AddTabOrder(*control, list, true);
    }
}

// The property a dotted path ("Position.X") names, and the object that has it.
std::pair<TObject*, const TPropInfo*> PropertyPath(TObject* object, const QString& path) {
    // "Position.X" splits into ["Position", "X"]. Every part but the last is followed as an object
    // property, and the loop stops early if an object turns nil. A single-part path such as
    // "Opacity" skips the loop and names a property of the starting object.
    const QStringList parts = path.split(u'.');
    for (qsizetype i = 0; i + 1 < parts.size() && object; ++i)
        object = GetObjectProp(object, FindPropInfo(object, parts[i]));
    // A nil object anywhere along the path raises rather than looking up the last property on nil.
    if (!object) vukNilObjectError();
    return {object, FindPropInfo(object, parts.last())};
}

// Property animations: the platform animates nothing, so the property takes its final value.
void AnimateFloat(TFmxObject& self, TvukArgs& a) {
    // Duration, type, interpolation and (for the Delay form) delay are ignored. Index 1 is
    // NewValue in every form bound to this handler, so the final value is set at once.
    const auto [object, prop] = PropertyPath(&self, a.Str(0));
    SetFloatProp(object, prop, a.Float(1));
}
void AnimateColor(TFmxObject& self, TvukArgs& a) {
    const auto [object, prop] = PropertyPath(&self, a.Str(0));
    // The colour is read as an unsigned 32-bit pattern and cast to int with the same bits, so a
    // colour above the signed range, such as 0xFF0000FF, reaches the property unchanged.
    SetOrdProp(object, prop, static_cast<int>(a.Color(1)));
}

// Accepts any arguments and always throws. It is instantiated with the method-handler shape
// (TFmxObject&, TvukArgs&), so every stream and Clone method shares it and a script calling one
// gets the exception instead of a result.
template <typename... Args>
void NotSupported(Args&&...) {
    throw ENotSupportedException(QStringLiteral("Copies and stream forms of controls are not supported"));
}
// Handler for methods with no effect on this platform; as a void handler, the script receives 0.
void Nothing(TFmxObject&, TvukArgs&) {}

} // namespace

// The two ordinal types are added before the class whose animation method declarations name them.
void vukBindFmxObject(TvukScript* script) {
    // The property animations' type and interpolation are ordinals.
    script->AddType(QStringLiteral("TAnimationType"), fvtInt);
    script->AddType(QStringLiteral("TInterpolationType"), fvtInt);
    // Ancestor is TComponent. If the script already has TFmxObject, AddClass gives nil and none of
    // the members below are registered. FindStyleResource always returns 0 because style lookups
    // find nothing.
    TvukClassBinder<TFmxObject>(script, QStringLiteral("TComponent"))
        .Method("function Clone(AOwner: TComponent): TFmxObject", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("procedure CloneChildFromStream(AStream: TStream)", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("procedure AddObject(AObject: TFmxObject)",
                [](TFmxObject& self, TvukArgs& a) { self.AddObject(&a.Ref<TFmxObject>(0)); })
        .Method("procedure InsertObject(Index: Integer; AObject: TFmxObject)",
                [](TFmxObject& self, TvukArgs& a) { self.InsertObject(a.Int(0), &a.Ref<TFmxObject>(1)); })
        .Method("procedure RemoveObject(AObject: TFmxObject)",
                [](TFmxObject& self, TvukArgs& a) { self.RemoveObject(&a.Ref<TFmxObject>(0)); })
        .Method("procedure RemoveObject(Index: Integer)",
                [](TFmxObject& self, TvukArgs& a) { self.RemoveObject(a.Int(0)); })
        .Method("procedure Exchange(AObject1: TFmxObject; AObject2: TFmxObject)",
                [](TFmxObject& self, TvukArgs& a) {
                    // Ref raises for a nil in either argument before Exchange runs, so neither
                    // object is touched.
                    self.Exchange(&a.Ref<TFmxObject>(0), &a.Ref<TFmxObject>(1));
                })
        .Method("procedure DeleteChildren()", [](TFmxObject& self, TvukArgs&) { self.DeleteChildren(); })
        .Method("procedure BringToFront()", [](TFmxObject& self, TvukArgs&) { self.BringToFront(); })
        .Method("procedure SendToBack()", [](TFmxObject& self, TvukArgs&) { self.SendToBack(); })
        .Method("procedure AddObjectsToList(AList: TList)",
                [](TFmxObject& self, TvukArgs& a) {
                    // Ref makes a nil list raise. Handles are appended after whatever the list
                    // already holds.
                    TList& list = a.Ref<TList>(0);
                    // Appends the handle of each TFmxObject that ForEachControl yields for this
                    // object.
                    ForEachControl<TFmxObject>(&self, [&](TFmxObject* child) { AddHandle(list, child); });
                })
        .Method("procedure AddControlsToList(AList: TList)",
                [](TFmxObject& self, TvukArgs& a) {
                    TList& list = a.Ref<TList>(0);
                    // The same walk as AddObjectsToList, but only objects that are TControl are
                    // added.
                    ForEachControl<TControl>(&self, [&](TControl* child) { AddHandle(list, child); });
                })
        .Method("procedure GetTabOrderList(List: TList; AChildren: Boolean)",
                [](TFmxObject& self, TvukArgs& a) { AddTabOrder(self, a.Ref<TList>(0), a.Bool(1)); })
        .Method("procedure LoadFromStream(AStream: TStream)", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("procedure SaveToStream(Stream: TStream)", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("procedure LoadFromBinStream(AStream: TStream)", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("procedure SaveToBinStream(AStream: TStream)", NotSupported<TFmxObject&, TvukArgs&>)
        .Method("function FindStyleResource(AStyleLookup: string): TFmxObject",
                [](TFmxObject&, TvukArgs&) { return 0; })
        .Method("procedure UpdateStyle()", Nothing)
        .Method("procedure StartAnimation(AName: string)", Nothing)
        .Method("procedure StopAnimation(AName: string)", Nothing)
        .Method("procedure StartTriggerAnimation(AInstance: TFmxObject; ATrigger: string)", Nothing)
        .Method("procedure StartTriggerAnimationWait(AInstance: TFmxObject; ATrigger: string)", Nothing)
        .Method("procedure StopTriggerAnimation(AInstance: TFmxObject)", Nothing)
        .Method("procedure ApplyTriggerEffect(AInstance: TFmxObject; ATrigger: string)", Nothing)
        .Method("procedure AnimateFloat(APropertyName: string; NewValue: Single; Duration: Single; AType: "
                "TAnimationType; AInterpolation: TInterpolationType)",
                AnimateFloat)
        .Method(
            "procedure AnimateColor(APropertyName: string; NewValue: TAlphaColor; Duration: Single; AType: "
            "TAnimationType; AInterpolation: TInterpolationType)",
            AnimateColor)
        .Method(
            "procedure AnimateFloatDelay(APropertyName: string; NewValue: Single; Duration: Single; Delay: "
            "Single; AType: TAnimationType; AInterpolation: TInterpolationType)",
            AnimateFloat)
        .Method(
            "procedure AnimateFloatWait(APropertyName: string; NewValue: Single; Duration: Single; AType: "
            "TAnimationType; AInterpolation: TInterpolationType)",
            AnimateFloat)
        .Method("procedure StopPropertyAnimation(APropertyName: string)", Nothing)
        .Property(
            "Parent", "TFmxObject", [](TFmxObject& self) { return self.Parent(); },
            [](TFmxObject& self, const Variant& value) {
                // Unlike Ref, vukObjectOf lets nil through to SetParent, while a dead handle or an
                // object of another class raises.
                self.SetParent(static_cast<TFmxObject*>(vukObjectOf(value, TFmxObject::StaticClass())));
            })
        .Property(
            "Index", "Integer", [](TFmxObject& self) { return self.Index(); },
            [](TFmxObject& self, const Variant& value) { self.SetIndex(value.AsInteger()); });
}
