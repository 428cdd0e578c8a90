#pragma once
// Names of classes, properties and components compare without regard to case. These helpers
// hash and compare them that way without building folded copies.
#include <QStringView>
#include <cstddef>

bool SameName(QStringView a, QStringView b);
// The order of names without regard to case: below, equal to or above 0 as a is before, the same
// as or after b, exactly as QString::compare with Qt::CaseInsensitive orders them.
int CompareNames(QStringView a, QStringView b);
// A hash under which SameName-equal names collide.
size_t NameHash(QStringView name);

struct TNameHash {
    size_t operator()(QStringView name) const { return NameHash(name); }
};
struct TNameEqual {
    bool operator()(QStringView a, QStringView b) const { return SameName(a, b); }
};
