// CViewMapping: maps the two coordinates of a view between the model's world (millimetres in the
// plan views, metres in the 3-D view) and the screen (device pixels). A world origin and extent,
// a screen origin and size, and per axis a scale (device units per world unit) and its inverse.
// A negative screen size turns an axis over: the plan views give y a negative size so that world y
// grows upwards.
//
// The members are plain data: code that changes an origin, extent or size writes the member and
// then calls UpdateScales. Axis 0 is x, 1 is y.
//
// Floats become integer pixels by adding 5e-7 and truncating toward zero (MapPoint, ToPixel);
// a value outside the int range stops at the range's end instead of overflowing.
#pragma once

#include "foundation/Truncation.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"

// Each axis scaled on its own.
constexpr int MAPPING_NORMAL = 1000;
// Both axes take the smaller scale magnitude, each keeping its own direction.
constexpr int MAPPING_EQUAL_SCALES = 1001;
// The mode of a polyline's own mapping, scaled like MAPPING_NORMAL.
constexpr int MAPPING_POLYLINE = 1002;

// Guards against division by zero and truncation just below a whole number.
constexpr double MAPPING_EXTENT_GUARD = 5e-5;
constexpr float MAPPING_SCALE_GUARD = 5e-6f;
constexpr float MAPPING_PIXEL_GUARD = 5e-7f;

class CViewMapping : public CObject {
public:
    // Mode 1000, origins, extents and sizes 0, scales and inverse scales 1: every value maps to
    // itself until the mapping is set up.
    CViewMapping();
    ~CViewMapping() override;
    CViewMapping(const CViewMapping& other);
    CViewMapping& operator=(const CViewMapping& other);

    // scale = screen size / (world extent + 5e-5) per axis in double precision, stored as float;
    // in MAPPING_EQUAL_SCALES the larger magnitude is brought down to the smaller one; inverse
    // scale = 1 / (scale + 5e-6) in single precision. Clears the recompute flag.
    void UpdateScales();

    // Each int is stored plus 5e-7.
    void SetScreenOrigin(int x, int y);
    // The scales are not recomputed: the caller calls UpdateScales.
    void SetWorldExtent(int cx, int cy);
    // Screen size plus 5e-7 each, then UpdateScales.
    void SetScreenSize(int cx, int cy);

    // (value - world origin) x scale + screen origin, as a float.
    float WorldToScreen(int axis, float value) const;
    // (value - screen origin) x inverse scale + world origin, as a float.
    float ScreenToWorld(int axis, float value) const;
    // The device pixel of a world coordinate: WorldToScreen plus 5e-7, truncated.
    int ToPixel(int axis, float value) const;
    // The whole world unit of a device coordinate: ScreenToWorld plus 5e-7, truncated.
    int ToWorldUnit(int axis, float value) const;
    // Both coordinates of a world point become device pixels, in place.
    void MapPoint(POINT& point) const;

    // A copy of the mode, origins, extents and sizes with its scales computed afresh, as a view
    // hands it out to map mouse points back exactly as it drew.
    CViewMapping Rescaled() const;

    int mode = MAPPING_NORMAL;
    float worldOrigin[2] = {0.0f, 0.0f};
    float worldExtent[2] = {0.0f, 0.0f};
    float screenOrigin[2] = {0.0f, 0.0f};
    float screenSize[2] = {0.0f, 0.0f};
    BYTE recompute = 1;
    float scale[2] = {1.0f, 1.0f};
    float inverseScale[2] = {1.0f, 1.0f};
};

