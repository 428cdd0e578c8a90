// The cross-tab's header visibility from its Show... options.
#include "objects/qorCross.h"

void TqorCustomCrossView::UpdateVisibility() {}
