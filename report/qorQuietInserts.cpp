// TqorQuietInserts: insertions into a report that are not announced.
#include "report/qorQuietInserts.h"

#include <algorithm>
#include <vector>

namespace {

// The owners with a live scope; the GUI thread's alone, like the objects themselves.
std::vector<const TComponent*>& QuietOwners() {
    static std::vector<const TComponent*> owners;
    return owners;
}

} // namespace

TqorQuietInserts::TqorQuietInserts(const TComponent* owner) : FOwner(owner) {
    QuietOwners().push_back(owner);
}

TqorQuietInserts::~TqorQuietInserts() {
    std::vector<const TComponent*>& owners = QuietOwners();
    owners.erase(std::find(owners.begin(), owners.end(), FOwner));
}

bool TqorQuietInserts::Active(const TComponent* owner) {
    const std::vector<const TComponent*>& owners = QuietOwners();
    return !owners.empty() && std::find(owners.begin(), owners.end(), owner) != owners.end();
}
