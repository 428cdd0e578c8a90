/*
 * Keeps the script's ownership records and the glue between script values and C++ records. Two
 * process-wide tables hold handles: Adopted, the objects a script may free though nothing owns
 * them, and Stored, the address and handle of each object a script attached to a string list.
 * Geometry arguments are read out of their wrapper objects, and geometry results are copied into
 * new adopted wrappers returned as handles. Enumeration values and integer constants are
 * registered as script variables.
 */
#include "script/vuk_iclassesrtti_binder.h"

#include "platform/Collection.h"
#include "platform/Component.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iinterpreter_variables.h"

#include <QHash>
#include <QSet>

void vukNilObjectError() {
    throw EInvalidPointer(QStringLiteral("Invalid pointer operation"));
}

// --- Ownership

namespace {

QSet<int>& Adopted() {
    static QSet<int> handles;
    return handles;
}

QHash<const TObject*, int>& Stored() {
    static QHash<const TObject*, int> handles;
    return handles;
}

} // namespace

void vukAdoptObject(TObject* object) {
    if (object) Adopted().insert(object->ObjectHandle());
}

void vukFreeObject(TObject* object) {
    if (!object) return;
    // Removing both tests and clears adoption, so the object counts as adopted for this one call
    // only.
    const bool owned = Adopted().remove(object->ObjectHandle());
    if (!owned) {
        auto* component = ObjectAs<TComponent>(object);
        auto* item = ObjectAs<TCollectionItem>(object);
        // Without adoption only a component with an owner or an item in a collection may be freed;
        // anything else raises before FreeObject and stays alive.
        if (!(component && component->Owner()) && !(item && item->Collection())) vukNilObjectError();
    }
    FreeObject(object);
}

void vukRememberObject(const TObject* object) {
    // insert replaces an earlier entry, so an address reused by a later object takes that object's
    // handle.
    if (object) Stored().insert(object, object->ObjectHandle());
}

int vukHandleOfStored(const TObject* object) {
    if (!object) return 0;
    const auto found = Stored().constFind(object);
    // An address the script never stored belongs to C++ code, which keeps it alive.
    if (found == Stored().constEnd()) return HandleOf(object);
    return found.value();
}

// --- Arguments

namespace {

template <typename Wrapper>
Wrapper& WrapperArg(const TvukArgs& args, int index) {
    return args.Ref<Wrapper>(index);
}

} // namespace

TRectF TvukArgs::Rect(int index) const {
    return WrapperArg<TvukRectF>(*this, index).GetRect();
}

TRectF& TvukArgs::RectRef(int index) const {
    return *WrapperArg<TvukRectF>(*this, index).GetRectP();
}

TPointF TvukArgs::Point(int index) const {
    return WrapperArg<TvukPointF>(*this, index).GetRect();
}

TVector TvukArgs::Vector(int index) const {
    return WrapperArg<TvukVector>(*this, index).GetRect();
}

TMatrix TvukArgs::Matrix(int index) const {
    return WrapperArg<TvukMatrix>(*this, index).GetRect();
}

// --- Results

namespace {

template <typename Wrapper, typename Record>
Variant NewWrapper(const Record& record) {
    // The wrapper gets a copy of the record and is adopted, so the script may Free it.
    TObject* wrapper = Construct<Wrapper>(record);
    vukAdoptObject(wrapper);
    return Variant(HandleOf(wrapper));
}

} // namespace

Variant vukResult(const TRectF& rect) {
    return NewWrapper<TvukRectF>(rect);
}

Variant vukResult(const TPointF& point) {
    return NewWrapper<TvukPointF>(point);
}

Variant vukResult(const TVector& vector) {
    return NewWrapper<TvukVector>(vector);
}

Variant vukResult(const TMatrix& matrix) {
    return NewWrapper<TvukMatrix>(matrix);
}

// --- Enumerations and constants

void vukAddEnumValue(TvukScript* script, const QString& typ, const QString& name, int value) {
    const TvukCustomVariable* existing = script->Find(name);
    // A name already held by a read-only enumeration value of another type, with types compared
    // without case, is left alone: the first type keeps it.
    const bool clash = existing && existing->Typ == fvtEnum && existing->IsReadOnly &&
                       existing->TypeName.compare(typ, Qt::CaseInsensitive) != 0;
    if (clash) return;
    auto item = std::make_unique<TvukVariable>(name, fvtEnum, typ);
    item->SetValue(Variant(value));
    item->IsReadOnly = true;
    script->Add(name, std::move(item));
}

void vukAddEnum(TvukScript* script, const QString& typ, const QString& names, bool asSet) {
    script->Add(typ, std::make_unique<TvukVariable>(typ, fvtEnum, typ));
    // Values count 0, 1, 2 or, as a set, 1, 2, 4: "a, b, c" gives a=1, b=2, c=4, each name trimmed
    // of the blanks after the commas.
    int value = asSet ? 1 : 0;
    for (const QString& part : names.split(u',')) {
        vukAddEnumValue(script, typ, part.trimmed(), value);
        value = asSet ? value * 2 : value + 1;
    }
}

void vukAddIntConsts(TvukScript* script, std::initializer_list<std::pair<const char*, int>> constants) {
    const QString integer = QStringLiteral("Integer");
    for (const auto& [name, value] : constants)
        script->AddConst(QString::fromLatin1(name), integer, Variant(value));
}
