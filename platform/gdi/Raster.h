// The pixel rules of the drawing layer, in device pixels, independent of any device context.
//
// A pixel (x, y) is the unit square around the integer point (x, y). Every primitive decides which
// pixels it covers by these rules, so that pictures are exact and the same on every machine:
// - thin lines: one pixel per step along the major axis, the minor coordinate rounded to the
//   nearest pixel; a tie (the line passing exactly between two pixels) goes to the smaller y on a
//   flat line and to the larger x on a steep one, and the last pixel is never drawn;
// - fills: a pixel belongs to a polygon when its centre lies inside by the even-odd rule, centres
//   exactly on a left or top boundary counting as inside, on a right or bottom one as outside;
// - wide pens: a pixel is covered when its centre is within half the width of the path (round caps
//   and joins), boundary centres again counting on the top and left side only.
// Everything is clipped to the picture before it is walked, so a huge coordinate costs no more than
// the picture's size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace raster {

using Coord = std::int64_t;

struct IPoint {
    Coord x;
    Coord y;
};

// A rectangle of pixels, right and bottom excluded.
struct IRect {
    Coord left;
    Coord top;
    Coord right;
    Coord bottom;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    IRect Intersect(const IRect& o) const;
};

// Which paint each covered pixel of a primitive receives; a pixel gets one paint only, the pen's
// winning over the brush's, so that an exclusive-or drawing inverts each pixel once.
enum Paint : std::uint8_t { PAINT_NONE = 0, PAINT_BRUSH = 1, PAINT_PEN = 2, PAINT_PEN_GAP = 3 };

class Mask {
public:
    explicit Mask(const IRect& area);

    const IRect& Area() const { return m_area; }
    void Set(Coord x, Coord y, Paint paint)
    {
        if (x >= m_area.left && x < m_area.right && y >= m_area.top && y < m_area.bottom)
            m_cells[Index(x, y)] = paint;
    }
    Paint Get(Coord x, Coord y) const { return static_cast<Paint>(m_cells[Index(x, y)]); }
    // Brush paint for the pixels x0 <= x < x1 of row y that hold no paint yet.
    void FillSpan(Coord y, Coord x0, Coord x1);
    // FillSpan on the rows top <= y < bottom; only the rows inside the area are visited, so a
    // shape far larger than the picture costs no more than the picture.
    void FillRows(Coord top, Coord bottom, Coord x0, Coord x1);
    // paint on every pixel of rect that lies inside the area.
    void SetRect(const IRect& rect, Paint paint);

private:
    size_t Index(Coord x, Coord y) const
    {
        return static_cast<size_t>((y - m_area.top) * (m_area.right - m_area.left) + (x - m_area.left));
    }
    IRect m_area;
    std::vector<std::uint8_t> m_cells;
};

// Calls plot(x, y, k) for the pixels of the thin line from a to b inside clip, b excluded; k is the
// pixel's step from a, which places it in a dash pattern. A line of no length draws nothing.
template <class Plot>
void ThinLine(IPoint a, IPoint b, const IRect& clip, Plot&& plot);

// Calls span(y, x0, x1) for the pixels x0 <= x < x1 of each row y of clip that lie inside the
// polygon by the even-odd rule.
template <class Span>
void PolygonSpans(const std::vector<IPoint>& points, const IRect& clip, Span&& span);

// Marks as pen paint the pixels of mask's area covered by a pen of the given width (> 1) along the
// path through the points (closed back to the first one when asked).
void WideStroke(const std::vector<IPoint>& points, bool closed, int width, Mask& mask);

// Pen paint and gap paint of a dashed thin pen at step k of a line (styles of GdiObjects.h).
bool DashIsOn(int style, Coord k);

// --- implementation of the templates ---

namespace detail {

using Wide = __int128;

// floor(n / d) and ceil(n / d) for d > 0.
inline Wide FloorDiv(Wide n, Wide d)
{
    Wide q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
inline Wide CeilDiv(Wide n, Wide d)
{
    Wide q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// The steps k of 0 <= k < n for which start + step * k lies in [low, high).
inline bool StepRange(Coord start, int step, Coord n, Coord low, Coord high, Coord& k0, Coord& k1)
{
    if (step > 0) {
        k0 = low - start;
        k1 = high - 1 - start;
    } else {
        k0 = start - (high - 1);
        k1 = start - low;
    }
    if (k0 < 0)
        k0 = 0;
    if (k1 > n - 1)
        k1 = n - 1;
    return k0 <= k1;
}

} // namespace detail

template <class Plot>
void ThinLine(IPoint a, IPoint b, const IRect& clip, Plot&& plot)
{
    using detail::Wide;
    const Coord dx = b.x - a.x;
    const Coord dy = b.y - a.y;
    const Coord adx = dx < 0 ? -dx : dx;
    const Coord ady = dy < 0 ? -dy : dy;
    if (clip.IsEmpty() || (adx == 0 && ady == 0))
        return;
    Coord k0 = 0;
    Coord k1 = 0;
    if (adx >= ady) {
        const int sx = dx > 0 ? 1 : -1;
        if (!detail::StepRange(a.x, sx, adx, clip.left, clip.right, k0, k1))
            return;
        for (Coord k = k0; k <= k1; ++k) {
            const Wide num = static_cast<Wide>(2) * k * ady;
            // The nearest pixel, a tie going up the screen (to the smaller y).
            const Wide q = dy >= 0 ? detail::CeilDiv(num - adx, 2 * static_cast<Wide>(adx))
                                   : detail::FloorDiv(num + adx, 2 * static_cast<Wide>(adx));
            const Coord y = dy >= 0 ? a.y + static_cast<Coord>(q) : a.y - static_cast<Coord>(q);
            if (y >= clip.top && y < clip.bottom)
                plot(a.x + sx * k, y, k);
        }
    } else {
        const int sy = dy > 0 ? 1 : -1;
        if (!detail::StepRange(a.y, sy, ady, clip.top, clip.bottom, k0, k1))
            return;
        for (Coord k = k0; k <= k1; ++k) {
            const Wide num = static_cast<Wide>(2) * k * adx;
            // The nearest pixel, a tie going right (to the larger x).
            const Wide q = dx >= 0 ? detail::FloorDiv(num + ady, 2 * static_cast<Wide>(ady))
                                   : detail::CeilDiv(num - ady, 2 * static_cast<Wide>(ady));
            const Coord x = dx >= 0 ? a.x + static_cast<Coord>(q) : a.x - static_cast<Coord>(q);
            if (x >= clip.left && x < clip.right)
                plot(x, a.y + sy * k, k);
        }
    }
}

template <class Span>
void PolygonSpans(const std::vector<IPoint>& points, const IRect& clip, Span&& span)
{
    using detail::Wide;
    const size_t n = points.size();
    if (n < 3 || clip.IsEmpty())
        return;
    Coord minY = points[0].y;
    Coord maxY = points[0].y;
    for (const IPoint& p : points) {
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    const Coord y0 = minY > clip.top ? minY : clip.top;
    const Coord y1 = maxY < clip.bottom ? maxY : clip.bottom; // rows y0 <= y < y1
    std::vector<Coord> crossings;
    for (Coord y = y0; y < y1; ++y) {
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            IPoint p = points[i];
            IPoint q = points[(i + 1) % n];
            if (p.y == q.y)
                continue;
            if (p.y > q.y) {
                IPoint t = p;
                p = q;
                q = t;
            }
            // Half-open in y: the edge owns its top row and leaves its bottom row to the next one.
            if (y < p.y || y >= q.y)
                continue;
            // The first pixel centre at or right of the crossing.
            const Wide num = static_cast<Wide>(y - p.y) * (q.x - p.x);
            crossings.push_back(p.x + static_cast<Coord>(detail::CeilDiv(num, q.y - p.y)));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            Coord xa = crossings[i] > clip.left ? crossings[i] : clip.left;
            Coord xb = crossings[i + 1] < clip.right ? crossings[i + 1] : clip.right;
            if (xa < xb)
                span(y, xa, xb);
        }
    }
}

} // namespace raster
