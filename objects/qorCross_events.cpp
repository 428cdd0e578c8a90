// The cross-tab's layout hooks: host code may fix a column's width or a row's height.
#include "objects/qorCross.h"

void TqorCustomCrossView::DoCalcWidth(int column, long double& width) {
    if (OnBeforeCalcWidth.Assigned()) OnBeforeCalcWidth(column, GetColumnIndexes(column), width);
}

void TqorCustomCrossView::DoCalcHeight(int row, long double& height) {
    if (OnBeforeCalcHeight.Assigned()) OnBeforeCalcHeight(row, GetRowIndexes(row), height);
}
