// Parts of a band's output.
#include "engine/qorEngine_part.h"

// Records each object's visibility at its FAll index for ShowOnly and the destructor.
TqorBandPartView::TqorBandPartView(TqorBand* band) : FAll(band->Objects()) {
    FVisible.reserve(static_cast<size_t>(FAll.size()));
    for (TqorComponent* c : FAll)
        FVisible.push_back(c->Visible());
}

// Restores every recorded visibility, undoing ShowOnly.
TqorBandPartView::~TqorBandPartView() {
    for (qsizetype i = 0; i < FAll.size(); ++i)
        FAll[i]->SetVisible(FVisible[static_cast<size_t>(i)]);
}
