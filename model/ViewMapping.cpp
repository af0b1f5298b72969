/*
 * Converts coordinates between world and screen, one axis at a time, by an origin shift and a
 * scale. UpdateScales derives the scales and their inverses from the extents and sizes; the
 * conversions read those stored results, so a changed extent or size has no effect until it runs.
 * The integer conversions build on the float ones, and MapPoint on ToPixel.
 */
#include "model/ViewMapping.h"

#include <climits>
#include <cmath>

CViewMapping::CViewMapping() = default;

CViewMapping::~CViewMapping() = default;

CViewMapping::CViewMapping(const CViewMapping& other) : CObject(other)
{
    *this = other;
}

CViewMapping& CViewMapping::operator=(const CViewMapping& other)
{
    mode = other.mode;
    for (int i = 0; i < 2; ++i) {
        worldOrigin[i] = other.worldOrigin[i];
        worldExtent[i] = other.worldExtent[i];
        screenOrigin[i] = other.screenOrigin[i];
        screenSize[i] = other.screenSize[i];
        scale[i] = other.scale[i];
        inverseScale[i] = other.inverseScale[i];
    }
    recompute = other.recompute;
    return *this;
}

void CViewMapping::UpdateScales()
{
    for (int i = 0; i < 2; ++i)
        scale[i] = static_cast<float>(static_cast<double>(screenSize[i]) /
                                      (static_cast<double>(worldExtent[i]) + MAPPING_EXTENT_GUARD));
    // With scales 0.5 and -0.25, x drops to 0.25 and y stays -0.25: one magnitude, each axis with
    // its own sign.
    if (mode == MAPPING_EQUAL_SCALES) {
        // A scale of 0 counts as negative when its sign is given back.
        if (std::fabs(scale[1]) <= std::fabs(scale[0]))
            scale[0] = scale[0] > 0.0f ? std::fabs(scale[1]) : -std::fabs(scale[1]);
        else
            scale[1] = scale[1] > 0.0f ? std::fabs(scale[0]) : -std::fabs(scale[0]);
    }
    // Runs after the equalising step so that the inverses match the final scales; a scale of 0
    // gives about 200000 instead of a division by zero.
    for (int i = 0; i < 2; ++i)
        inverseScale[i] = 1.0f / (scale[i] + MAPPING_SCALE_GUARD);
    recompute = 0;
}

void CViewMapping::SetScreenOrigin(int x, int y)
{
    screenOrigin[0] = static_cast<float>(x) + MAPPING_PIXEL_GUARD;
    screenOrigin[1] = static_cast<float>(y) + MAPPING_PIXEL_GUARD;
}

// Called before SetScreenSize, it needs no separate UpdateScales, as that call recomputes both
// axes.
void CViewMapping::SetWorldExtent(int cx, int cy)
{
    worldExtent[0] = static_cast<float>(cx) + MAPPING_PIXEL_GUARD;
    worldExtent[1] = static_cast<float>(cy) + MAPPING_PIXEL_GUARD;
}

void CViewMapping::SetScreenSize(int cx, int cy)
{
    screenSize[0] = static_cast<float>(cx) + MAPPING_PIXEL_GUARD;
    screenSize[1] = static_cast<float>(cy) + MAPPING_PIXEL_GUARD;
    UpdateScales();
}

float CViewMapping::WorldToScreen(int axis, float value) const
{
    return (value - worldOrigin[axis]) * scale[axis] + screenOrigin[axis];
}

float CViewMapping::ScreenToWorld(int axis, float value) const
{
    return (value - screenOrigin[axis]) * inverseScale[axis] + worldOrigin[axis];
}

int CViewMapping::ToPixel(int axis, float value) const
{
    // Truncation goes toward zero: 12.7 becomes 12 and -12.7 becomes -12.
    return TruncateToInt(WorldToScreen(axis, value) + MAPPING_PIXEL_GUARD);
}

int CViewMapping::ToWorldUnit(int axis, float value) const
{
    return TruncateToInt(ScreenToWorld(axis, value) + MAPPING_PIXEL_GUARD);
}

void CViewMapping::MapPoint(POINT& point) const
{
    point.x = ToPixel(0, static_cast<float>(point.x));
    point.y = ToPixel(1, static_cast<float>(point.y));
}

// Works on a copy, so this mapping keeps its own scales and recompute flag.
CViewMapping CViewMapping::Rescaled() const
{
    CViewMapping copy(*this);
    copy.UpdateScales();
    return copy;
}
