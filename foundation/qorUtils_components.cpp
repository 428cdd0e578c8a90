// Component references by name: lookup and the stored full name.
#include "foundation/qorUtils.h"

#include "platform/Component.h"
#include "platform/Exceptions.h"

namespace {

TqorGlobalComponentLookup& GlobalLookup() {
    static TqorGlobalComponentLookup lookup;
    return lookup;
}

// Reports are recognised through the class registry, where the report core registers them.
bool IsReport(const TComponent* component) {
    const TClass* report = GetClass(u"TqorReport");
    return report && component->InheritsFrom(report);
}

// Forms and data modules are the components the global lookup finds under their own name.
bool IsGlobal(TComponent* component) {
    return !component->Name().isEmpty() && qorFindGlobalComponent(component->Name()) == component;
}

TComponent* FindQualified(const QString& name, qsizetype dot) {
    TComponent* global = qorFindGlobalComponent(name.left(dot));
    if (!global) return nullptr;
    // The platform keeps the rest in a short string.
    const QString rest = name.mid(dot + 1).left(255);
    const qsizetype inner = rest.indexOf(u'.');
    if (inner < 0) return global->FindComponent(rest);
    TComponent* sub = global->FindComponent(QStringView(rest).left(inner));
    return sub ? sub->FindComponent(QStringView(rest).sliced(inner + 1)) : nullptr;
}

} // namespace

TqorGlobalComponentLookup qorSetGlobalComponentLookup(TqorGlobalComponentLookup lookup) {
    std::swap(GlobalLookup(), lookup);
    return lookup;
}

TComponent* qorFindGlobalComponent(const QString& name) {
    const TqorGlobalComponentLookup& lookup = GlobalLookup();
    return lookup ? lookup(name) : nullptr;
}

TComponent* qorFindComponent(TComponent* owner, const QString& name) {
    try {
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0) return FindQualified(name, dot);
        if (!owner) return nullptr;
        TComponent* found = owner->FindComponent(name);
        if (!found && owner->Owner() && IsReport(owner)) found = owner->Owner()->FindComponent(name);
        return found;
    } catch (const std::exception&) {
        throw EClassNotFound(QStringLiteral("Missing ") + name);
    }
}

QString qorGetFullName(TComponent* root, TComponent* c) {
    if (!c) return QString();
    TComponent* owner = c->Owner();
    if (!owner || owner == root || (root && owner == root->Owner() && IsReport(root))) return c->Name();
    if (IsGlobal(owner)) return owner->Name() + u'.' + c->Name();
    return QString();
}
