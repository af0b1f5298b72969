/*
 * Works out which pixels a shape covers, without knowing any colours. Strokes and fills leave
 * marks in a Mask, a grid of one cell per pixel, and the caller turns these marks into colours
 * afterwards. Pen marks overwrite while brush marks take empty cells only, so an outline has to be
 * marked before its interior. Wide strokes are built from round-capped segments, and dash patterns
 * are answered pixel by pixel.
 */
#include "platform/gdi/Raster.h"

#include "platform/core/GdiObjects.h"

#include <cmath>

namespace raster {

IRect IRect::Intersect(const IRect& o) const
{
    IRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    // Rectangles that do not meet would give negative sizes, so the result becomes the zero
    // rectangle.
    if (r.IsEmpty())
        return IRect{0, 0, 0, 0};
    return r;
}

Mask::Mask(const IRect& area) : m_area(area.IsEmpty() ? IRect{0, 0, 0, 0} : area)
{
    // An empty area was replaced by zeros above, so this product cannot turn negative and the mask
    // simply has no cells.
    m_cells.assign(static_cast<size_t>((m_area.right - m_area.left) * (m_area.bottom - m_area.top)), PAINT_NONE);
}

void Mask::FillSpan(Coord y, Coord x0, Coord x1)
{
    if (y < m_area.top || y >= m_area.bottom)
        return;
    x0 = std::max(x0, m_area.left);
    x1 = std::min(x1, m_area.right);
    for (Coord x = x0; x < x1; ++x) {
        std::uint8_t& cell = m_cells[Index(x, y)];
        // A cell that already holds a pen or gap mark keeps it.
        if (cell == PAINT_NONE)
            cell = PAINT_BRUSH;
    }
}

void Mask::FillRows(Coord top, Coord bottom, Coord x0, Coord x1)
{
    for (Coord y = std::max(top, m_area.top); y < std::min(bottom, m_area.bottom); ++y)
        FillSpan(y, x0, x1);
}

// Unlike FillSpan, this replaces whatever mark the cells hold.
void Mask::SetRect(const IRect& rect, Paint paint)
{
    const IRect r = rect.Intersect(m_area);
    for (Coord y = r.top; y < r.bottom; ++y)
        for (Coord x = r.left; x < r.right; ++x)
            m_cells[Index(x, y)] = paint;
}

namespace {

// One round-capped segment of a wide path.
void StrokeSegment(IPoint a, IPoint b, double radius, Mask& mask)
{
    const IRect& area = mask.Area();
    // Rounded up, so that a width of 3 with radius 1.5 searches 2 pixels round the segment.
    const Coord reach = static_cast<Coord>(std::ceil(radius));
    IRect box{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach + 1,
              std::max(a.y, b.y) + reach + 1};
    box = box.Intersect(area);
    if (box.IsEmpty())
        return;
    const double ax = static_cast<double>(a.x);
    const double ay = static_cast<double>(a.y);
    const double ux = static_cast<double>(b.x - a.x);
    const double uy = static_cast<double>(b.y - a.y);
    const double len2 = ux * ux + uy * uy;
    const double r2 = radius * radius;
    for (Coord y = box.top; y < box.bottom; ++y) {
        for (Coord x = box.left; x < box.right; ++x) {
            const double px = static_cast<double>(x) - ax;
            const double py = static_cast<double>(y) - ay;
            // The place of the nearest point along the segment, 0 at a and 1 at b. The clamp below
            // makes the caps round, and a segment of no length uses 0 and becomes a disc.
            double t = len2 > 0 ? (px * ux + py * uy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double nx = px - t * ux;
            const double ny = py - t * uy;
            const double d2 = nx * nx + ny * ny;
            bool inside = d2 < r2;
            // A horizontal line of width 2 at y = 5 has rows 4 and 6 exactly on the boundary.
            // Taking row 4 alone makes it two pixels thick instead of three.
            if (!inside && d2 == r2) {
                // A centre on the boundary counts on the top and left side of the stroke only.
                inside = ny < 0 || (ny == 0 && nx < 0);
            }
            if (inside)
                mask.Set(x, y, PAINT_PEN);
        }
    }
}

} // namespace

void WideStroke(const std::vector<IPoint>& points, bool closed, int width, Mask& mask)
{
    if (points.empty())
        return;
    const double radius = width / 2.0;
    // A single point becomes a round dot.
    if (points.size() == 1) {
        StrokeSegment(points[0], points[0], radius, mask);
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
        StrokeSegment(points[i], points[i + 1], radius, mask);
    if (closed)
        StrokeSegment(points.back(), points.front(), radius, mask);
}

bool DashIsOn(int style, Coord k)
{
    // Dash lengths in pixels, on and off in turn.
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const int* pattern = nullptr;
    int count = 0;
    switch (style) {
    case PS_DASH:
        pattern = dash;
        count = 2;
        break;
    case PS_DOT:
        pattern = dot;
        count = 2;
        break;
    case PS_DASHDOT:
        pattern = dashDot;
        count = 4;
        break;
    case PS_DASHDOTDOT:
        pattern = dashDotDot;
        count = 6;
        break;
    default:
        // Other styles have no gaps.
        return true;
    }
    Coord period = 0;
    for (int i = 0; i < count; ++i)
        period += pattern[i];
    // For PS_DASHDOT the period is 24, so k = 40 gives 16. Taking off 9 and 6 leaves 1, inside the
    // third entry, and entries with an even index are on.
    Coord pos = k % period;
    for (int i = 0; i < count; ++i) {
        if (pos < pattern[i])
            return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

} // namespace raster
