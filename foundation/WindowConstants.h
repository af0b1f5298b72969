// Window sizes that the units of the two window programs define for themselves (internal
// linkage, one copy per unit). BORDER_WIDTH is read from the system metrics once, when the unit
// starts. The solver's units do not include this header.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/SystemMetrics.h"

[[maybe_unused]] static const CSize DEFAULT_WINDOW_SIZE(780, 500);
[[maybe_unused]] static const CSize PANE_SIZE(240, 250);
// Fourteen system border widths: the thickness of grid planes and handles in the plan views.
[[maybe_unused]] static const int BORDER_WIDTH = GetSystemMetrics(SM_CXBORDER) * 28 / 2;
