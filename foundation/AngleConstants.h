// Angle constants of the window programs' units, each computed in single precision.
#pragma once

[[maybe_unused]] static const float PI_SINGLE = 3.1415927f;
[[maybe_unused]] static const float TWO_PI = PI_SINGLE + PI_SINGLE;
[[maybe_unused]] static const float HALF_PI = PI_SINGLE * 0.5f;
[[maybe_unused]] static const float QUARTER_PI = PI_SINGLE * 0.25f;
[[maybe_unused]] static const float RAD_TO_DEG = 180.0f / PI_SINGLE;
// 0.0055555557 is the float nearest 1/180, not 1/180 itself.
[[maybe_unused]] static const float DEG_TO_RAD = PI_SINGLE * 0.0055555557f;
