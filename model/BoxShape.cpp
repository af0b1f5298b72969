/*
 * Places, hit-tests and draws cell boxes and division planes in three views of one model in whole
 * millimetres. A view is numbered by the axis it looks along, and the axis helpers pick the two
 * coordinates it shows. Points from a view pass through MirrorVertical before they change a shape,
 * and shapes pass through it again before the mapping takes them to the screen. A cell lives in
 * its box alone, while a plane is held by anchor and corner, from which its box is derived.
 */
#include "model/BoxShape.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "foundation/WindowConstants.h"
#include "model/ViewMapping.h"
#include "platform/gdi/DC.h"

IMPLEMENT_SERIAL(NShpBox, NShape, 1)
IMPLEMENT_SERIAL(CShpRectangle, NShpBox, 1)
IMPLEMENT_SERIAL(CShpSurface, NShpBox, 1)

bool AMBIANCES_SHOWN = false;
bool AVERAGES_SHOWN = false;
// Mirrored views turn about the middle of this box, so a change to it shifts both what they draw
// and how MoveTo and ResizeTo read a point.
CIntBox ARRANGEMENT_EXTENT;

CPen EDGE_PEN(PS_DASH, 5, RGB(123, 123, 123));
CBrush SELECTED_BRUSH(HS_DIAGCROSS, RGB(255, 0, 0));
CPen NEUTRAL_PEN(PS_SOLID, 0, RGB(220, 220, 220));
CBrush NEUTRAL_BRUSH(RGB(220, 220, 220));

namespace {

// The colour of planes: nearly black.
constexpr COLORREF PLANE_COLOUR = RGB(10, 10, 10);

// Without a brush the one already in the device context stays selected.
void SelectIfPresent(CDC* dc, CBrush* brush)
{
    if (brush)
        dc->SelectObject(brush);
}

void SelectIfPresent(CDC* dc, CPen* pen)
{
    if (pen)
        dc->SelectObject(pen);
}

// A point of the model seen in the view, mirrored by the arrangement and mapped to the screen.
CPoint ScreenPoint(const CIntPoint2D& p, int view, bool flag, const CViewMapping& mapping)
{
    // The mirror works in model millimetres, so it has to come before the mapping.
    POINT q{p.x, MirrorVertical(view, flag, p.y)};
    mapping.MapPoint(q);
    return CPoint(q);
}

} // namespace

CRect InsetEdgeRect(const CRect& screen)
{
    CRect r = screen;
    r.NormalizeRect();
    // A rectangle without height is opened by 2 each way, so that its top and bottom edges stay
    // apart: 30 to 30 becomes 28 to 32, while 10 to 50 shrinks to 12 to 48.
    if (r.top == r.bottom) {
        r.top -= 2;
        r.bottom += 2;
    } else {
        r.top += 2;
        r.bottom -= 2;
    }
    r.left += 2;
    r.right -= 2;
    return r;
}

int HorizontalAxis(int view)
{
    return view == 0 ? 2 : 0;
}

int VerticalAxis(int view)
{
    return view == 1 ? 2 : 1;
}

bool IsVerticalMirrored(int view, bool flag)
{
    return flag ? (view == 0 || view == 2) : view == 1;
}

// Reflects v about the middle of the arrangement: with origin 100 and size 400, 150 becomes 2 *
// 100 + 400 - 150 = 450. Applied twice it gives v back, so the same call serves drawing and input.
int MirrorVertical(int view, bool flag, int v)
{
    if (!IsVerticalMirrored(view, flag))
        return v;
    const CIntBox& e = ARRANGEMENT_EXTENT;
    return view == 1 ? 2 * e.z + e.dz - v : 2 * e.y + e.dy - v;
}

// Any axis other than 0 and 1 ends at z, so a caller whose axis may be unset must check it first.
int& AxisCoordinate(CIntPoint3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

int AxisCoordinate(const CIntPoint3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

int& BoxOrigin(CIntBox& b, int axis)
{
    return axis == 0 ? b.x : axis == 1 ? b.y : b.z;
}

int BoxOrigin(const CIntBox& b, int axis)
{
    return axis == 0 ? b.x : axis == 1 ? b.y : b.z;
}

int& BoxSize(CIntBox& b, int axis)
{
    return axis == 0 ? b.dx : axis == 1 ? b.dy : b.dz;
}

int BoxSize(const CIntBox& b, int axis)
{
    return axis == 0 ? b.dx : axis == 1 ? b.dy : b.dz;
}

CIntPoint2D PointInView(const CIntPoint3D& p, int view)
{
    return CIntPoint2D(AxisCoordinate(p, HorizontalAxis(view)), AxisCoordinate(p, VerticalAxis(view)));
}

NShpBox::NShpBox() = default;
NShpBox::~NShpBox() = default;

void NShpBox::Serialize(CArchive& ar)
{
    // The selection belongs to the session: a loaded shape starts unselected.
    if (ar.IsLoading())
        selected = 0;
}

void NShpBox::CopyFrom(const NShpBox& other)
{
    axis = other.axis;
    element = other.element;
    box = other.box;
    visible = other.visible;
    for (int f = 0; f < 6; ++f)
        faces[f] = other.faces[f];
    kind = other.kind;
    selected = other.selected;
    layer = other.layer;
    anchor = other.anchor;
    corner = other.corner;
}

void NShpBox::SetFaceCondition(int faceAxis, int side, CBCondition* condition)
{
    // Null changes nothing, so this call cannot clear a condition. The ambiance and the output are
    // separate, and setting one keeps the other.
    if (!condition)
        return;
    CBoxFace& face = Face(faceAxis, side);
    if (condition->listFlag == CONDITION_LIST_AMBIANCES)
        face.ambiance = condition;
    else
        face.output = condition;
}

CRect NShpBox::GetRectInView(int view) const
{
    const int h = HorizontalAxis(view);
    const int v = VerticalAxis(view);
    return CRect(BoxOrigin(box, h), BoxOrigin(box, v), BoxOrigin(box, h) + BoxSize(box, h),
                 BoxOrigin(box, v) + BoxSize(box, v));
}

// The point must already be in unmirrored model coordinates. The right and bottom edges are
// outside: a box from 0 to 100 holds 0 but not 100.
bool NShpBox::HitTestInView(int view, const CPoint& point) const
{
    CRect r = GetRectInView(view);
    r.NormalizeRect();
    return r.PtInRect(point);
}

bool NShpBox::IsInsideRect(int view, const CRect& rect) const
{
    CRect r = GetRectInView(view);
    r.NormalizeRect();
    // Only the shape's rectangle is normalized, so rect must come with left below right and top
    // below bottom. A shape that ends exactly on the right or bottom of rect does not count as
    // inside.
    return rect.left <= r.left && r.right < rect.right && rect.top <= r.top && r.bottom < rect.bottom;
}

CIntPoint2D NShpBox::GetOrigin2D(int) const
{
    return CIntPoint2D(0, 0);
}

// Mirrors the origin point, not the rectangle: in an extent from 0 to 400, a box from 100 to 150
// answers 300, though it is drawn from 250 to 300. Handing the result to MoveTo leaves a cell or
// plane where it is.
CIntPoint2D NShpBox::GetOriginInView(int view, bool flag) const
{
    CIntPoint2D p = GetOrigin2D(view);
    p.y = MirrorVertical(view, flag, p.y);
    return p;
}

void NShpBox::DrawInView(CDC*, int, const CViewMapping*, bool) const {}

void NShpBox::MoveTo(int view, bool flag, const CPoint& point)
{
    const int h = point.x;
    const int v = MirrorVertical(view, flag, point.y);
    const int ha = HorizontalAxis(view);
    const int va = VerticalAxis(view);
    if (kind == SHAPE_KIND_CELL) {
        BoxOrigin(box, ha) = h;
        BoxOrigin(box, va) = v;
    } else if (kind == SHAPE_KIND_PLANE) {
        // The corner follows by the anchor's shift, so it must be updated while the old anchor is
        // still there: anchor 100 and corner 500 moved to 130 give corner 530.
        AxisCoordinate(corner, ha) += h - AxisCoordinate(anchor, ha);
        AxisCoordinate(corner, va) += v - AxisCoordinate(anchor, va);
        AxisCoordinate(anchor, ha) = h;
        AxisCoordinate(anchor, va) = v;
        box.x = anchor.x - BORDER_WIDTH;
        box.y = anchor.y - BORDER_WIDTH;
        box.z = anchor.z - BORDER_WIDTH;
    }
}

void NShpBox::ResizeTo(int view, bool flag, const CPoint& point)
{
    if (kind != SHAPE_KIND_CELL)
        return;
    const int v = MirrorVertical(view, flag, point.y);
    const int ha = HorizontalAxis(view);
    const int va = VerticalAxis(view);
    // The 1 keeps the given point inside the box, whose far edge is exclusive: origin 100 and
    // point 149 give size 50, so the box ends at 150.
    BoxSize(box, ha) = point.x - BoxOrigin(box, ha) + 1;
    BoxSize(box, va) = v - BoxOrigin(box, va) + 1;
}

void NShpBox::SetCorner(const CIntPoint3D& point)
{
    if (kind != SHAPE_KIND_PLANE)
        return;
    corner = point;
    box.dx = corner.x - anchor.x;
    box.dy = corner.y - anchor.y;
    box.dz = corner.z - anchor.z;
    // Along its own axis the plane gets a slab reaching BORDER_WIDTH to each side of the anchor,
    // which gives a hit test something to catch. The range check matters because BoxSize would
    // take an unset axis for z.
    if (axis >= 0 && axis < 3)
        BoxSize(box, axis) = 2 * BORDER_WIDTH;
}

void NShpBox::SetAxisPosition(int c)
{
    if (axis < 0 || axis >= 3)
        return;
    // The shift is measured from the old anchor, so the corner has to move first.
    AxisCoordinate(corner, axis) += c - AxisCoordinate(anchor, axis);
    if (kind == SHAPE_KIND_PLANE) {
        AxisCoordinate(anchor, axis) = c;
        box.x = anchor.x - BORDER_WIDTH;
        box.y = anchor.y - BORDER_WIDTH;
        box.z = anchor.z - BORDER_WIDTH;
    }
}

void NShpBox::SetAnchorCoordinate(int coordinateAxis, const int& value)
{
    if (kind != SHAPE_KIND_PLANE)
        return;
    // The corner and the box size stay as they were; along an in-plane axis the size is right
    // again only after SetCorner has run.
    AxisCoordinate(anchor, coordinateAxis) = value;
    BoxOrigin(box, coordinateAxis) = value - BORDER_WIDTH;
}

void NShpBox::SetCornerCoordinate(int coordinateAxis, const int& value)
{
    CIntPoint3D c = corner;
    AxisCoordinate(c, coordinateAxis) = value;
    // Going through SetCorner recomputes the box, and its test of the kind makes this call do
    // nothing for other shapes.
    SetCorner(c);
}

CShpRectangle::CShpRectangle()
{
    kind = SHAPE_KIND_CELL;
}

CShpRectangle::~CShpRectangle() = default;

CIntPoint2D CShpRectangle::GetOrigin2D(int view) const
{
    return CIntPoint2D(BoxOrigin(box, HorizontalAxis(view)), BoxOrigin(box, VerticalAxis(view)));
}

void CShpRectangle::DrawInView(CDC* dc, int view, const CViewMapping* mapping, bool flag) const
{
    // The fill and outline: selection first, then what the palettes show of the front face, then
    // the element's own colours.
    if (selected) {
        // Only the fill marks the selection; the outline takes whatever pen the device context
        // holds.
        dc->SelectObject(&SELECTED_BRUSH);
    } else {
        // View 0 takes side 1 with the flag and side 0 without it; views 1 and 2 take the opposite
        // sides.
        const CBoxFace& front = Face(view, (view == 0) == flag ? 1 : 0);
        if (AMBIANCES_SHOWN && front.ambiance) {
            SelectIfPresent(dc, front.ambiance->GetBrush());
        } else if (AVERAGES_SHOWN && front.output) {
            SelectIfPresent(dc, front.output->GetBrush());
        } else if (element) {
            if (AMBIANCES_SHOWN || AVERAGES_SHOWN) {
                // While a palette is shown, a cell without such a condition in front turns grey,
                // so that its own colours are not mistaken for a condition's.
                dc->SelectObject(&NEUTRAL_BRUSH);
                dc->SelectObject(&NEUTRAL_PEN);
            } else {
                SelectIfPresent(dc, element->GetBrush());
                SelectIfPresent(dc, element->GetPen());
            }
        } else {
            dc->SelectStockObject(HOLLOW_BRUSH);
            dc->SelectStockObject(BLACK_PEN);
        }
    }
    // The rectangle in the model, mirrored where the view is, then on the screen.
    CRect model = GetRectInView(view);
    const bool mirrored = IsVerticalMirrored(view, flag);
    if (mirrored) {
        // The mirror swaps the two edges, so the old top is kept until the bottom has been
        // computed: 100 to 150 in an extent from 0 to 400 becomes 250 to 300.
        const int top = model.top;
        model.top = MirrorVertical(view, flag, model.bottom);
        model.bottom = MirrorVertical(view, flag, top);
    }
    model.NormalizeRect();
    POINT topLeft{model.left, model.top};
    POINT bottomRight{model.right, model.bottom};
    mapping->MapPoint(topLeft);
    mapping->MapPoint(bottomRight);
    const CRect screen(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    dc->Rectangle(&screen);
    // The edges of faces without a present neighbour.
    dc->SelectObject(&EDGE_PEN);
    const CRect e = InsetEdgeRect(screen);
    const int h = HorizontalAxis(view);
    const int v = VerticalAxis(view);
    // The bottom edge on the screen stands for the low side of the vertical axis, or for the high
    // side when the view is mirrored.
    const int m = mirrored ? 1 : 0;
    auto edge = [&](const CBoxFace& face, int x1, int y1, int x2, int y2) {
        if (face.neighbourPresent)
            return;
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    edge(Face(h, 0), e.left, e.bottom, e.left, e.top);
    edge(Face(h, 1), e.right, e.bottom, e.right, e.top);
    edge(Face(v, m), e.left, e.bottom, e.right, e.bottom);
    edge(Face(v, 1 - m), e.left, e.top, e.right, e.top);
    // The stock objects again, so that the next shape starts from the device context's defaults.
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
}

CShpSurface::CShpSurface()
{
    kind = SHAPE_KIND_PLANE;
}

// With a kind other than SHAPE_KIND_PLANE, SetCorner and SetAnchorCoordinate leave the object
// alone.
CShpSurface::CShpSurface(int shapeKind)
{
    kind = shapeKind;
}

CShpSurface::~CShpSurface() = default;

CIntPoint2D CShpSurface::GetOrigin2D(int view) const
{
    // The anchor lies on the plane itself, while the box starts BORDER_WIDTH before it.
    return GetAnchorInView(view);
}

CIntPoint2D CShpSurface::GetAnchorInView(int view) const
{
    return PointInView(anchor, view);
}

CIntPoint2D CShpSurface::GetCornerInView(int view) const
{
    return PointInView(corner, view);
}

void CShpSurface::DrawInView(CDC* dc, int view, const CViewMapping* mapping, bool flag) const
{
    // A plane seen face on has no line to show.
    if (view == axis)
        return;
    CPen pen(PS_SOLID, selected ? 5 : 0, PLANE_COLOUR);
    dc->SelectObject(&pen);
    const CPoint from = ScreenPoint(GetAnchorInView(view), view, flag, *mapping);
    const CPoint to = ScreenPoint(GetCornerInView(view), view, flag, *mapping);
    dc->MoveTo(from);
    dc->LineTo(to);
    // The pen is local and must leave the device context before it is destroyed at the end of this
    // method.
    dc->SelectStockObject(BLACK_PEN);
}
