#include "model/Shape.h"

#include "foundation/Truncation.h"
#include "foundation/gdi/ScreenFonts.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

IMPLEMENT_SERIAL(NShape, CObject, 1)
IMPLEMENT_SERIAL(NRectWithTextShape, NShape, 1)
IMPLEMENT_SERIAL(NShpLine, NRectWithTextShape, 1)
IMPLEMENT_SERIAL(NShpPolyLine, NRectWithTextShape, 1)
IMPLEMENT_SERIAL(NShpRectangle, NRectWithTextShape, 1)
IMPLEMENT_SERIAL(NShpText, NRectWithTextShape, 1)

namespace {

CPoint Mapped(const CViewMapping& mapping, int x, int y)
{
    CPoint p(x, y);
    mapping.MapPoint(p);
    return p;
}

CRect Normalised(const CRect& r)
{
    CRect n = r;
    n.NormalizeRect();
    return n;
}

CString OneChar(const CTextString& text, int i)
{
    return CString(*text.CharAt(i), 1);
}

// Text placement is worked out in 64 bits: corners mapped far outside the picture stop at the
// ends of the int range, where sums and differences of two of them no longer fit an int.
int Pixel(long long value)
{
    return TruncateToInt(static_cast<double>(value));
}

// a + (b - a - extent) / 2: a text of that extent centred between the edges a and b.
int Centred(int a, int b, int extent)
{
    return Pixel(a + (static_cast<long long>(b) - a - extent) / 2);
}

// The height of each of n character cells sharing the span between two edges.
int CellHeight(int a, int b, int n)
{
    return TruncateToInt(std::abs(static_cast<double>(b) - a) / (n + 5e-7));
}

} // namespace

NShape::NShape() = default;

NShape::~NShape() = default;

void NShape::Draw(CDC* /*dc*/, const CViewMapping* /*mapping*/) {}

bool NShape::HitTest(const CPoint& /*point*/)
{
    return true;
}

NRectWithTextShape::NRectWithTextShape() : text("NShpText") {}

NRectWithTextShape::~NRectWithTextShape() = default;

bool NRectWithTextShape::HitTest(const CPoint& point)
{
    return Normalised(rect).PtInRect(point);
}

NShpLine::NShpLine()
{
    kind = SHAPE_KIND_LINE;
}

NShpLine::~NShpLine() = default;

void NShpLine::Draw(CDC* dc, const CViewMapping* mapping)
{
    if (!dc || !mapping)
        return;
    dc->SelectObject(GetPen());
    dc->MoveTo(Mapped(*mapping, x1, y1));
    dc->LineTo(Mapped(*mapping, x2, y2));
    dc->SelectStockObject(BLACK_PEN);
}

NShpPolyLine::NShpPolyLine()
{
    kind = SHAPE_KIND_POLYLINE;
    mapping.mode = MAPPING_POLYLINE;
    mapping.UpdateScales();
}

NShpPolyLine::~NShpPolyLine() = default;

void NShpPolyLine::Draw(CDC* dc, const CViewMapping* viewMapping)
{
    if (!dc || !viewMapping || !visible || points.GetCount() < 2)
        return;
    const CPoint3D* first = points.GetAt(firstIndex);
    if (!first)
        return;
    dc->SelectObject(GetPen());
    dc->MoveTo(Mapped(*viewMapping, TruncateToInt(first->x), TruncateToInt(first->y)));
    const int end = std::min(lastIndex, points.GetCount());
    for (int i = firstIndex + 1; i < end; ++i) {
        const CPoint3D* p = points.GetAt(i);
        dc->LineTo(Mapped(*viewMapping, TruncateToInt(p->x), TruncateToInt(p->y)));
    }
    dc->SelectStockObject(BLACK_PEN);
}

NShpRectangle::NShpRectangle()
{
    kind = SHAPE_KIND_RECTANGLE;
}

NShpRectangle::~NShpRectangle() = default;

void NShpRectangle::Draw(CDC* dc, const CViewMapping* mapping)
{
    if (!dc || !mapping)
        return;
    if (selected)
        dc->SelectStockObject(WHITE_BRUSH);
    else
        dc->SelectObject(GetBrush());
    dc->SelectObject(GetPen());

    const CRect world = Normalised(rect);
    // L, T, R, B: the corners as mapped; a view whose y grows upwards puts T below B.
    const CPoint topLeft = Mapped(*mapping, world.left, world.top);
    const CPoint bottomRight = Mapped(*mapping, world.right, world.bottom);
    const int L = topLeft.x;
    const int T = topLeft.y;
    const int R = bottomRight.x;
    const int B = bottomRight.y;
    dc->Rectangle(L, T, R, B);
    dc->SetBkMode(TRANSPARENT);

    const int n = text.GetCharCount();
    if (n > 0) {
        const CRect N = Normalised(CRect(L, T, R, B));
        CFont* previous = nullptr;
        if (!vertical) {
            const CString whole(text.GetText());
            previous = SelectFittingFont(dc, CRect(N.left, Pixel(N.top + 1LL), N.right, Pixel(N.bottom - 1LL)), whole);
            const CSize extent = dc->GetTextExtent(whole);
            dc->TextOut(Centred(L, R, extent.cx), Centred(T, B, extent.cy), whole);
        } else {
            const int cell = CellHeight(N.top, N.bottom, n);
            previous = SelectFittingFont(dc, CRect(N.left, N.top, N.right, Pixel(N.top + static_cast<long long>(cell))),
                                         OneChar(text, 0));
            // The column is centred between the two edges, from the upper one on the screen down,
            // whichever way the view's y axis runs.
            long long y = N.top + (std::llabs(static_cast<long long>(B) - T) - static_cast<long long>(n) * cell) / 2;
            for (int i = 0; i < n; ++i, y += cell) {
                const CString letter = OneChar(text, i);
                const CSize extent = dc->GetTextExtent(letter);
                dc->TextOut(Centred(L, R, extent.cx), Pixel(y), letter);
            }
        }
        dc->SelectObject(previous);
    }
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
}

NShpText::NShpText()
{
    kind = SHAPE_KIND_TEXT;
}

NShpText::~NShpText() = default;

namespace {

// Offset of a text of extent e in a span of s pixels for an alignment code; an unknown code moves
// the text by its own width, in both directions, as the shape always has.
long long AlignOffset(int code, long long span, int extent, int width)
{
    switch (code) {
    case SHAPE_ALIGN_CENTRE:
        return (span - extent) / 2;
    case SHAPE_ALIGN_END:
        return span - extent;
    case SHAPE_ALIGN_START:
        return 0;
    default:
        return width;
    }
}

} // namespace

void NShpText::Draw(CDC* dc, const CViewMapping* mapping)
{
    if (!dc || !mapping || text.Equals("TODO"))
        return;
    const CRect world = Normalised(rect);
    const int left = mapping->ToPixel(0, static_cast<float>(world.left));
    int top = mapping->ToPixel(1, static_cast<float>(world.top));
    const CPoint bottomRight = Mapped(*mapping, world.right, world.bottom);
    const int right = bottomRight.x;
    int bottom = bottomRight.y;
    if (top > bottom)
        std::swap(top, bottom);
    const long long W = static_cast<long long>(right) - left + 1;
    const long long H = static_cast<long long>(bottom) - top + 1;
    dc->SetBkMode(TRANSPARENT);

    const CString whole(text.GetText());
    const int n = text.GetCharCount();
    CFont* previous = nullptr;
    if (!vertical) {
        previous = SelectFittingFont(dc, CRect(left, top, right, bottom), whole);
        const CSize extent = dc->GetTextExtent(whole);
        const long long dx = AlignOffset(horizontalAlign, W, extent.cx, extent.cx);
        const long long dy = AlignOffset(verticalAlign, H, extent.cy, extent.cx);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(Pixel(left + dx - 1), Pixel(top + dy), whole);
    } else if (n > 0) {
        const int cell = CellHeight(top, bottom, n);
        CRect fit = Normalised(CRect(left, top, right, bottom));
        fit.bottom = Pixel(fit.top + static_cast<long long>(cell));
        previous = SelectFittingFont(dc, fit, OneChar(text, 0));
        const int step = dc->GetTextExtent(whole).cy + 1;
        const long long column = static_cast<long long>(n) * step;
        long long y = 0;
        switch (verticalAlign) {
        case SHAPE_ALIGN_CENTRE:
            y = top + (bottom - column - top) / 2;
            break;
        case SHAPE_ALIGN_END:
            y = top;
            break;
        case SHAPE_ALIGN_START:
            y = bottom - column;
            break;
        default:
            y = step;
            break;
        }
        for (int i = 0; i < n; ++i, y += step) {
            const CString letter = OneChar(text, i);
            const CSize extent = dc->GetTextExtent(letter);
            dc->TextOut(Centred(left, right, extent.cx), Pixel(y), letter);
        }
    }
    if (previous)
        dc->SelectObject(previous);
}
