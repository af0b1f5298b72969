// The drawing primitives of the device context: lines, rectangles, polygons, fills, pixels and
// block transfers, by the pixel rules of Raster.h.
#include "platform/gdi/DC.h"

#include "platform/core/SystemMetrics.h"

#include <QImage>

using raster::Coord;
using raster::IPoint;
using raster::IRect;
using raster::Mask;

namespace {

// Picture pixels are 0xffRRGGBB; colours are 0x00BBGGRR.
DWORD ToPixel(COLORREF c)
{
    // Red and blue trade places and the high byte is set to opaque: pure red 0x000000FF becomes
    // 0xFFFF0000.
    return 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// The inverse of ToPixel; the alpha byte is dropped, so 0xFFFF0000 reads back as 0x000000FF.
COLORREF FromPixel(DWORD p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The sixteen binary raster operations: the code less one is the truth table of the result over
// (pen, destination) = (1, 1), (1, 0), (0, 1), (0, 0), from the high bit down.
DWORD ApplyRop2(int rop2, DWORD pen, DWORD dst)
{
    // R2_XORPEN is 7, so the table is 6, binary 0110: the two middle terms are kept, pen & ~dst
    // and ~pen & dst, which together are the exclusive or.
    const unsigned table = static_cast<unsigned>(rop2 - 1);
    DWORD r = 0;
    if (table & 8)
        r |= pen & dst;
    if (table & 4)
        r |= pen & ~dst;
    if (table & 2)
        r |= ~pen & dst;
    if (table & 1)
        r |= ~pen & ~dst;
    // The terms above work on the alpha byte as well, and an exclusive or of two opaque pixels
    // would leave it 0, so it is set again here.
    return 0xFF000000u | (r & 0x00FFFFFFu);
}

// The 8 x 8 hatch patterns, fixed to the picture's origin.
bool HatchBit(int hatch, Coord x, Coord y)
{
    // The low three bits repeat the pattern every eight pixels. As x and y are picture
    // coordinates, hatched areas that touch continue one another without a seam.
    const int u = static_cast<int>(x & 7);
    const int v = static_cast<int>(y & 7);
    switch (hatch) {
    case HS_HORIZONTAL:
        return v == 0;
    case HS_VERTICAL:
        return u == 0;
    case HS_FDIAGONAL:
        return u == v;
    case HS_BDIAGONAL:
        return u + v == 7;
    case HS_CROSS:
        return u == 0 || v == 0;
    case HS_DIAGCROSS:
    default:
        // An unknown hatch code is drawn as the diagonal cross.
        return u == v || u + v == 7;
    }
}

// Nothing is checked here: y must be a row of the picture and x a column in it. The painting loops
// pass x = 0 to get a row pointer that they index by picture column.
inline DWORD* PixelAt(QImage& image, Coord x, Coord y)
{
    return reinterpret_cast<DWORD*>(image.scanLine(static_cast<int>(y))) + x;
}

// Puts two opposite corners, given in either order, into left, top, right, bottom: (10, 10) and
// (4, 2) give 4, 2, 10, 10.
IRect Normalised(Coord l, Coord t, Coord r, Coord b)
{
    return IRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

// The mapping is a plain shift by the viewport origin, without scaling, so lengths such as pen
// widths and block sizes are the same in logical and device units.
IPoint CDC::ToDevice(LONG x, LONG y) const
{
    return IPoint{static_cast<Coord>(x) + m_viewportOrg.x, static_cast<Coord>(y) + m_viewportOrg.y};
}

// Without a picture the result is empty. Code that clips to it then has no rows to visit, which is
// what keeps FillDeviceRect and SetPixel from touching a null m_image.
IRect CDC::PictureRect() const
{
    if (!m_image || m_image->isNull())
        return IRect{0, 0, 0, 0};
    return IRect{0, 0, m_image->width(), m_image->height()};
}

// Answers whether the brush paints this pixel at all. On false, rgb is left alone and the caller
// must keep the picture's pixel: this is the case in the gaps of a hatch unless the background
// mode is OPAQUE, and for every kind other than solid and hatched.
bool CDC::BrushPixel(const BrushValue& brush, Coord x, Coord y, DWORD& rgb) const
{
    switch (brush.kind) {
    case BS_SOLID:
        rgb = ToPixel(brush.color);
        return true;
    case BS_HATCHED:
        if (HatchBit(brush.hatch, x, y)) {
            rgb = ToPixel(brush.color);
            return true;
        }
        if (m_bkMode == OPAQUE) {
            rgb = ToPixel(m_bkColor);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Marks the pen's pixels in the mask and leaves the picture alone; PaintMask applies the colours
// later. Points are in device coordinates, and a null pen or fewer than two points marks nothing.
void CDC::StrokePath(const std::vector<IPoint>& points, bool closed, Mask& mask) const
{
    if (m_penValue.style == PS_NULL || points.size() < 2)
        return;
    // Wide pens are stroked solid: the dash style is not looked at on this branch.
    if (m_penValue.width > 1) {
        raster::WideStroke(points, closed, m_penValue.width, mask);
        return;
    }
    const int style = m_penValue.style;
    // Pixels already covered by earlier segments. Added to k, it carries the dash pattern on round
    // each corner instead of starting it anew.
    Coord run = 0;
    auto segment = [&](IPoint a, IPoint b) {
        raster::ThinLine(a, b, mask.Area(), [&](Coord x, Coord y, Coord k) {
            // Gaps get a mark of their own rather than being left empty, because a later FillSpan
            // claims the empty cells and would run the brush into the dashes.
            mask.Set(x, y, raster::DashIsOn(style, run + k) ? raster::PAINT_PEN : raster::PAINT_PEN_GAP);
        });
        // The longer of the two axis distances is the length in pixels: from (0, 0) to (10, 4) the
        // run grows by 10.
        run += std::max(b.x > a.x ? b.x - a.x : a.x - b.x, b.y > a.y ? b.y - a.y : a.y - b.y);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i)
        segment(points[i], points[i + 1]);
    if (closed)
        segment(points.back(), points.front());
}

// Combines each marked pixel with the picture exactly once, however many segments crossed it. With
// an exclusive-or pen, a second pass over a shared corner would cancel the first. The mask must
// have been clipped to the picture, since rows and columns are not checked again here.
void CDC::PaintMask(const Mask& mask)
{
    const IRect& area = mask.Area();
    if (area.IsEmpty())
        return;
    const DWORD pen = ToPixel(m_penValue.color);
    const DWORD gap = ToPixel(m_bkColor);
    // In transparent mode the gaps of a dashed pen keep what the picture already shows.
    const bool paintGaps = m_bkMode == OPAQUE;
    for (Coord y = area.top; y < area.bottom; ++y) {
        DWORD* row = PixelAt(*m_image, 0, y);
        for (Coord x = area.left; x < area.right; ++x) {
            DWORD source = 0;
            switch (mask.Get(x, y)) {
            case raster::PAINT_PEN:
                source = pen;
                break;
            case raster::PAINT_PEN_GAP:
                if (!paintGaps)
                    continue;
                source = gap;
                break;
            case raster::PAINT_BRUSH:
                // The brush is asked for picture coordinates, so a hatch does not shift with the
                // shape that it fills.
                if (!BrushPixel(m_brushValue, x, y, source))
                    continue;
                break;
            default:
                continue;
            }
            row[x] = ApplyRop2(m_rop2, source, row[x]);
        }
    }
}

// The position is kept in logical units and converted when it is used, so a change of the viewport
// origin in between also moves the start of the next line.
CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    // The start must be converted before m_position is overwritten below. The position moves on
    // even when there is no picture to draw to.
    const IPoint a = ToDevice(m_position.x, m_position.y);
    const IPoint b = ToDevice(x, y);
    m_position = CPoint(x, y);
    if (!m_image)
        return FALSE;
    // A margin round the two ends. The full pen width is more than the half width by which a wide
    // stroke spreads, and the extra 1 is there because right and bottom are exclusive.
    const Coord reach = m_penValue.width > 1 ? m_penValue.width : 1;
    IRect box{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach + 1,
              std::max(a.y, b.y) + reach + 1};
    // The mask covers just the visible part of the box, so a line that runs far outside the
    // picture costs no memory for its hidden part.
    Mask mask(box.Intersect(PictureRect()));
    StrokePath({a, b}, false, mask);
    PaintMask(mask);
    return TRUE;
}

// The right and bottom edges are exclusive: corners (0, 0) and (10, 10) cover pixels 0 to 9 each
// way. Pen and brush are marked in one mask and painted together at the end.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_image)
        return FALSE;
    const IPoint p = ToDevice(x1, y1);
    const IPoint q = ToDevice(x2, y2);
    const IRect r = Normalised(p.x, p.y, q.x, q.y);
    // Nothing to cover counts as success, unlike a missing picture.
    if (r.IsEmpty())
        return TRUE;
    const bool nullPen = m_penValue.style == PS_NULL;
    const bool widePen = !nullPen && m_penValue.width > 1;
    const Coord reach = widePen ? m_penValue.width : 0;
    Mask mask(IRect{r.left - reach, r.top - reach, r.right + reach, r.bottom + reach}.Intersect(PictureRect()));
    // The outline runs through the centres of the outermost pixels.
    const std::vector<IPoint> frame = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    // Without an outline the last row and column stay unpainted too: corners (0, 0) and (10, 10)
    // fill 0 to 8, which is 9 by 9 pixels.
    if (nullPen) {
        if (m_brushValue.kind != BS_NULL)
            mask.FillRows(r.top, r.bottom - 1, r.left, r.right - 1);
    } else if (widePen) {
        StrokePath(frame, true, mask);
        // This must follow the stroke. The fill reaches under the inner half of the wide outline,
        // and FillSpan leaves the cells that the pen has already taken.
        if (m_brushValue.kind != BS_NULL)
            mask.FillRows(r.top, r.bottom - 1, r.left, r.right - 1);
    } else {
        // This case marks the whole strip as pen, so a dashed pen shows no gaps here.
        if (r.right - r.left == 1 || r.bottom - r.top == 1) {
            // A rectangle one pixel thin is all edge.
            mask.SetRect(r, raster::PAINT_PEN);
        } else {
            StrokePath(frame, true, mask);
        }
        // The interior starts one pixel inside the outline: 1 to 8 for a rectangle from 0 to 10.
        // For a strip one pixel thin the range is empty and nothing is filled.
        if (m_brushValue.kind != BS_NULL)
            mask.FillRows(r.top + 1, r.bottom - 1, r.left + 1, r.right - 1);
    }
    PaintMask(mask);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

namespace {

// Needs at least one point, as points[0] seeds the box; DrawPath guarantees two. Points (2, 3) and
// (5, 3) with a reach of 1 give left 1, top 2, right 7, bottom 5, the last two exclusive.
IRect BoundsOf(const std::vector<IPoint>& points, Coord reach)
{
    IRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const IPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return IRect{box.left - reach, box.top - reach, box.right + reach + 1, box.bottom + reach + 1};
}

} // namespace

// The common path of Polygon and Polyline; the flag decides both whether the outline is closed and
// whether the interior is filled. The current position is neither read nor moved.
BOOL CDC::DrawPath(const POINT* lpPoints, int nCount, bool polygon)
{
    if (!m_image || !lpPoints || nCount < 2)
        return FALSE;
    std::vector<IPoint> points;
    points.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        points.push_back(ToDevice(lpPoints[i].x, lpPoints[i].y));
    const Coord reach = m_penValue.width > 1 ? m_penValue.width : 1;
    Mask mask(BoundsOf(points, reach).Intersect(PictureRect()));
    StrokePath(points, polygon, mask);
    // The interior comes after the outline, so that spans which run into the edge leave the pen's
    // marks and gaps in place.
    if (polygon && m_brushValue.kind != BS_NULL)
        raster::PolygonSpans(points, mask.Area(), [&](Coord y, Coord x0, Coord x1) { mask.FillSpan(y, x0, x1); });
    PaintMask(mask);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return DrawPath(lpPoints, nCount, true);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return DrawPath(lpPoints, nCount, false);
}

// Takes device coordinates and writes the brush straight into the picture, without a mask and
// without the raster operation set for the pen. A rectangle with its corners swapped is not put in
// order and paints nothing.
void CDC::FillDeviceRect(const IRect& rect, const BrushValue& brush)
{
    const IRect r = rect.Intersect(PictureRect());
    for (Coord y = r.top; y < r.bottom; ++y) {
        DWORD* row = PixelAt(*m_image, 0, y);
        for (Coord x = r.left; x < r.right; ++x) {
            DWORD rgb = 0;
            if (BrushPixel(brush, x, y, rgb))
                row[x] = rgb;
        }
    }
}

void CDC::FillDeviceRect(const IRect& rect, COLORREF color)
{
    FillDeviceRect(rect, BrushValue{BS_SOLID, 0, color});
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!m_image || !lpRect || !pBrush || !pBrush->IsCreated())
        return;
    const IPoint p = ToDevice(lpRect->left, lpRect->top);
    const IPoint q = ToDevice(lpRect->right, lpRect->bottom);
    // The brush handed in is used, not the selected one, but the gaps of a hatch still follow this
    // context's background mode and colour.
    FillDeviceRect(IRect{p.x, p.y, q.x, q.y}, BrushValue{pBrush->GetKind(), pBrush->GetHatch(), pBrush->GetColor()});
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    if (!m_image || !lpRect)
        return;
    const IPoint p = ToDevice(lpRect->left, lpRect->top);
    const IPoint q = ToDevice(lpRect->right, lpRect->bottom);
    FillDeviceRect(IRect{p.x, p.y, q.x, q.y}, crColor);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!m_image || !lpRect || !pBrush || !pBrush->IsCreated())
        return;
    const IPoint p = ToDevice(lpRect->left, lpRect->top);
    const IPoint q = ToDevice(lpRect->right, lpRect->bottom);
    const IRect r{p.x, p.y, q.x, q.y};
    if (r.IsEmpty())
        return;
    const BrushValue brush{pBrush->GetKind(), pBrush->GetHatch(), pBrush->GetColor()};
    // The top and bottom strips take the corners, and the side strips run between them. In a
    // rectangle one pixel high or wide, opposite strips fall on the same pixels, which does no
    // harm because the brush overwrites.
    FillDeviceRect(IRect{r.left, r.top, r.right, r.top + 1}, brush);
    FillDeviceRect(IRect{r.left, r.bottom - 1, r.right, r.bottom}, brush);
    FillDeviceRect(IRect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
    FillDeviceRect(IRect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
}

void CDC::InvertRect(LPCRECT lpRect)
{
    if (!m_image || !lpRect)
        return;
    const IPoint p = ToDevice(lpRect->left, lpRect->top);
    const IPoint q = ToDevice(lpRect->right, lpRect->bottom);
    // Clipping comes first, so the loop below stays inside the picture. Inverting the same
    // rectangle twice brings its colours back, as long as nothing was drawn in between.
    const IRect r = IRect{p.x, p.y, q.x, q.y}.Intersect(PictureRect());
    for (Coord y = r.top; y < r.bottom; ++y) {
        DWORD* row = PixelAt(*m_image, 0, y);
        for (Coord x = r.left; x < r.right; ++x)
            row[x] = 0xFF000000u | ~row[x];
    }
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    // Push buttons are the one control drawn; other types and states report FALSE and leave the
    // picture as it was.
    if (!m_image || !lpRect || nType != DFC_BUTTON || !(nState & DFCS_BUTTONPUSH))
        return FALSE;
    const IPoint p = ToDevice(lpRect->left, lpRect->top);
    const IPoint q = ToDevice(lpRect->right, lpRect->bottom);
    IRect r{p.x, p.y, q.x, q.y};
    if (r.IsEmpty())
        return TRUE;
    const bool pushed = (nState & DFCS_PUSHED) != 0;
    // Two bevels, outer then inner: (top and left colour, bottom and right colour).
    const COLORREF bevels[2][2] = {
        {pushed ? GetSysColor(COLOR_3DSHADOW) : GetSysColor(COLOR_3DHILIGHT),
         pushed ? GetSysColor(COLOR_3DHILIGHT) : GetSysColor(COLOR_3DDKSHADOW)},
        {pushed ? GetSysColor(COLOR_3DDKSHADOW) : GetSysColor(COLOR_3DLIGHT),
         pushed ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_3DSHADOW)},
    };
    for (const auto& bevel : bevels) {
        if (r.IsEmpty())
            return TRUE;
        // The lower right colour takes the bottom left and top right corner pixels; the strips in
        // the other colour stop one pixel short of them.
        FillDeviceRect(IRect{r.left, r.bottom - 1, r.right, r.bottom}, bevel[1]);
        FillDeviceRect(IRect{r.right - 1, r.top, r.right, r.bottom - 1}, bevel[1]);
        FillDeviceRect(IRect{r.left, r.top, r.right - 1, r.top + 1}, bevel[0]);
        FillDeviceRect(IRect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, bevel[0]);
        // Each bevel takes one pixel off every side, so a 20 by 10 button keeps a face of 16 by 6.
        r = IRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (!r.IsEmpty())
        FillDeviceRect(r, GetSysColor(COLOR_3DFACE));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    const IPoint d = ToDevice(x, y);
    const IRect picture = PictureRect();
    // This also catches a context without a picture, whose rectangle is empty, so m_image is not
    // touched in that case.
    if (d.x < picture.left || d.x >= picture.right || d.y < picture.top || d.y >= picture.bottom)
        return CLR_INVALID;
    *PixelAt(*m_image, d.x, d.y) = ToPixel(crColor);
    return crColor & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const IPoint d = ToDevice(x, y);
    const IRect picture = PictureRect();
    if (d.x < picture.left || d.x >= picture.right || d.y < picture.top || d.y >= picture.bottom)
        return CLR_INVALID;
    // The const row access matters: Qt's scanLine would first make a deep copy if the image data
    // were shared, just to read one pixel.
    return FromPixel(reinterpret_cast<const DWORD*>(m_image->constScanLine(static_cast<int>(d.y)))[d.x]);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (!m_image)
        return FALSE;
    // These three operations work on the destination alone, so pSrcDC may be null for them.
    const bool needsSource = dwRop != DSTINVERT && dwRop != BLACKNESS && dwRop != WHITENESS;
    if (dwRop != SRCCOPY && dwRop != SRCPAINT && dwRop != SRCAND && dwRop != SRCINVERT && dwRop != NOTSRCCOPY &&
        needsSource)
        return FALSE;
    if (needsSource && (!pSrcDC || !pSrcDC->m_image))
        return FALSE;
    if (nWidth <= 0 || nHeight <= 0)
        return TRUE;
    const IPoint d = ToDevice(x, y);
    IPoint s{0, 0};
    if (needsSource)
        s = pSrcDC->ToDevice(xSrc, ySrc);
    // Clip the destination, then the source, moving both by the same amount.
    IRect target{d.x, d.y, d.x + nWidth, d.y + nHeight};
    // Copying 20 columns to x = -5 from source column 0 leaves target columns 0 to 14, which read
    // source columns 5 to 19. If the source is 12 wide, columns 5 to 11 remain and the target
    // shrinks to 0 to 6.
    target = target.Intersect(PictureRect());
    if (needsSource) {
        const IRect source = pSrcDC->PictureRect();
        IRect fromSource{target.left - d.x + s.x, target.top - d.y + s.y, target.right - d.x + s.x,
                         target.bottom - d.y + s.y};
        fromSource = fromSource.Intersect(source);
        target = IRect{fromSource.left - s.x + d.x, fromSource.top - s.y + d.y, fromSource.right - s.x + d.x,
                       fromSource.bottom - s.y + d.y};
    }
    if (target.IsEmpty())
        return TRUE;
    // Each source row is copied before it is written, so that a context can copy onto itself,
    // and walk the rows upwards when a context copies onto itself further down.
    std::vector<DWORD> rowCopy;
    // When a picture moves down by one row, a walk from the top would overwrite row 1 with row 0
    // and then copy that to row 2. From the bottom, each row is read before it is written.
    const bool upwards = needsSource && pSrcDC->m_image == m_image && d.y > s.y;
    for (Coord i = 0; i < target.bottom - target.top; ++i) {
        const Coord ty = upwards ? target.bottom - 1 - i : target.top + i;
        DWORD* out = PixelAt(*m_image, 0, ty);
        const DWORD* in = nullptr;
        if (needsSource) {
            const Coord sy = ty - d.y + s.y;
            const DWORD* srcRow = reinterpret_cast<const DWORD*>(pSrcDC->m_image->constScanLine(static_cast<int>(sy)));
            rowCopy.assign(srcRow + (target.left - d.x + s.x), srcRow + (target.right - d.x + s.x));
            in = rowCopy.data();
        }
        for (Coord tx = target.left; tx < target.right; ++tx) {
            const DWORD src = in ? in[tx - target.left] : 0;
            DWORD& dst = out[tx];
            switch (dwRop) {
            case SRCCOPY:
                // The pixel is taken whole, with its alpha byte; the combining operations below
                // set that byte themselves.
                dst = src;
                break;
            case SRCPAINT:
                dst = 0xFF000000u | (src | dst);
                break;
            case SRCAND:
                dst = 0xFF000000u | (src & dst);
                break;
            case SRCINVERT:
                dst = 0xFF000000u | (src ^ dst);
                break;
            case NOTSRCCOPY:
                dst = 0xFF000000u | ~src;
                break;
            case DSTINVERT:
                dst = 0xFF000000u | ~dst;
                break;
            case BLACKNESS:
                dst = 0xFF000000u;
                break;
            case WHITENESS:
                dst = 0xFFFFFFFFu;
                break;
            default:
                break;
            }
        }
    }
    return TRUE;
}
