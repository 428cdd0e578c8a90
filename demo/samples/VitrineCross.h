#pragma once
// The showcase's cross-tab samples, built apart from the other samples: the cross-tab's and the
// chart's headers each name their own sort orders, so the two are never included together.
#include "platform/Geometry.h"

class TqorBand;

// The colours of the samples: text, header fill and total fill.
struct TqorCrossColours {
    TAlphaColor Ink, Header, Total;
};

// A cross-tab over the dataset "Cross" on `band`: each seller's amounts by year, or by year and
// quarter, which makes it wider than a page.
void qorVitrineSalesCross(TqorBand* band, bool quarters, const TqorCrossColours& colours);
// A cross-tab on `band` that the report's script fills while it prints; the script goes into the
// band's report.
void qorVitrineScriptCross(TqorBand* band, const TqorCrossColours& colours);
