// The prepared-pages store: drawing, hit-testing, printing and exporting prepared pages come
// with the drawing, printing and export units; until they are built the store draws nothing,
// finds nothing under the mouse, and prints and exports nothing (reporting so).
#include "engine/qorPreviewPages.h"

void TqorPreviewPages::DrawPage(int, TCanvas*, long double, long double, long double, long double) {}

void TqorPreviewPages::ObjectOver(int, int, int, TMouseButton, TShiftState, long double, long double,
                                  long double, bool, TCursor&, bool) {}

bool TqorPreviewPages::Print() {
    return false;
}

bool TqorPreviewPages::Export(TqorCustomExportFilter*) {
    return false;
}
