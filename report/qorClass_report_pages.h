#pragma once
// The pages of a report: the page base, the data page and the report page are part of
// report/qorClass.h; the dialog page has its own header. This header brings them all.
#include "report/qorClass.h"
#include "report/qorClass_page_dialog.h"
