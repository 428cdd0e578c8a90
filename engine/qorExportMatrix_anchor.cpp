// The export layout grid: links to anchors of the prepared report.
#include "engine/qorExportMatrix.h"

int TqorIEMatrix::AnchorPage(const QString&) const {
    // Anchors live in the prepared-pages store; a report without one has none, which makes
    // every link point at the first page.
    return 1;
}
