// The export layout grid: links to anchors of the prepared report.
#include "engine/qorExportMatrix.h"

#include "engine/qorPreviewPages.h"

int TqorIEMatrix::AnchorPage(const QString& name) const {
    // A store of another kind keeps no anchors: the link points at the first page.
    auto* pages = Report ? dynamic_cast<TqorPreviewPages*>(Report->PreviewPages()) : nullptr;
    return pages ? pages->GetAnchorPage(name) : 1;
}
