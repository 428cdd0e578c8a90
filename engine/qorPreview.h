#pragma once
// The preview: the page workspace (engine/qorPreview_workspace.h), the preview control an
// application places (engine/qorPreview_control.h) and the preview window a report opens when it
// has no control of its own (engine/qorPreview_form.h).
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_form.h"
#include "engine/qorPreview_workspace.h"
