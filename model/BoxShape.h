// The box shapes of the plan views: NShpBox, a shape holding a 3-D box in millimetres that knows
// how the box looks from each of the three plan views, and its two kinds: CShpRectangle, a cell of
// a cell box (a material, six faces with their conditions, neighbour flags and division planes,
// a cell index), and CShpSurface, a division plane of a grid (an anchor and a corner point).
//
// Plan view v looks along axis v: view 0 shows (z, y), view 1 (x, z), view 2 (x, y) as
// (horizontal, vertical). A face is addressed by (axis, side), side 0 the low face; its record is
// faces[2 * axis + side].
//
// Axis arrangement: the document's flag mirrors the vertical coordinate of some views inside
// ARRANGEMENT_EXTENT (flag set: views 0 and 2 by y; flag clear: view 1 by z). The mirror is its own
// inverse and is applied alike to points going into the model and to coordinates coming out.
//
// Materials, conditions and planes are borrowed: the document's lists own the elements, the grid
// owns the planes.
#pragma once

#include "foundation/Element.h"
#include "foundation/IntBox.h"
#include "foundation/IntPoint.h"
#include "foundation/CellIndex.h"
#include "model/Layer.h"
#include "model/Shape.h"
#include "platform/core/Rect.h"

class CMaterial;
class CBCondition;
class CShpSurface;
class CDC;
class CViewMapping;
class CPen;
class CBrush;

// The axis member of every box that is not a division plane.
constexpr int AXIS_NONE = 3;

// Set by the document while the ambiances (the output averages) are the displayed list.
extern bool AMBIANCES_SHOWN;
extern bool AVERAGES_SHOWN;
// The bounds of the current cell box's grid, inside which the axis arrangement mirrors.
extern CIntBox ARRANGEMENT_EXTENT;

// The drawing tools of the plan views: the dashed grey pen of the edges of faces without a present
// neighbour, the red cross hatch of selected cells, the light grey of cells whose front face has no
// condition of the displayed kind.
extern CPen EDGE_PEN;
extern CBrush SELECTED_BRUSH;
extern CPen NEUTRAL_PEN;
extern CBrush NEUTRAL_BRUSH;

// The axis shown horizontally (vertically) by a plan view: 2, 0, 0 (1, 2, 1) for views 0, 1, 2.
int HorizontalAxis(int view);
int VerticalAxis(int view);
// Whether the axis arrangement mirrors the vertical coordinate of the view.
bool IsVerticalMirrored(int view, bool flag);
// The vertical coordinate v of the view, mirrored inside ARRANGEMENT_EXTENT when the arrangement
// asks for it, otherwise unchanged.
int MirrorVertical(int view, bool flag, int v);

// The coordinate of a point along an axis (0 x, 1 y, 2 z).
int& AxisCoordinate(CIntPoint3D& p, int axis);
int AxisCoordinate(const CIntPoint3D& p, int axis);
// The origin (size) of a box along an axis.
int& BoxOrigin(CIntBox& b, int axis);
int BoxOrigin(const CIntBox& b, int axis);
int& BoxSize(CIntBox& b, int axis);
int BoxSize(const CIntBox& b, int axis);

// One face of a box.
struct CBoxFace {
    // 1 while the cell next to this face, in the same line of cells, is present.
    BYTE neighbourPresent = 1;
    CBCondition* ambiance = nullptr;
    CBCondition* output = nullptr;
    // The division plane the face lies on.
    CShpSurface* plane = nullptr;
};

class NShpBox : public NShape {
    DECLARE_SERIAL(NShpBox)
public:
    NShpBox();
    ~NShpBox() override;

    // Nothing is stored in an archive; a loaded box starts unselected.
    void Serialize(CArchive& ar) override;

    // Copies axis, material, box, visible flag, the six faces, kind, selected flag, layer, anchor
    // and corner; not the element part and not the cell index.
    void CopyFrom(const NShpBox& other);

    CIntBox GetBox() const { return box; }
    CIntPoint3D GetAnchor() const { return anchor; }
    CIntPoint3D GetCorner() const { return corner; }

    CBoxFace& Face(int axis, int side) { return faces[2 * axis + side]; }
    const CBoxFace& Face(int axis, int side) const { return faces[2 * axis + side]; }
    // Stores the condition on the face: as its ambiance when the condition's list flag is 1, else
    // as its output; the other one is left as it is.
    void SetFaceCondition(int axis, int side, CBCondition* condition);

    // The box seen in the view: (h, v, h + dh, v + dv), not mirrored.
    CRect GetRectInView(int view) const;
    // The point (mm) lies in the view's rectangle: left and top inclusive, right and bottom not.
    bool HitTestInView(int view, const CPoint& point) const;
    // The view's rectangle lies strictly inside rect, whose right and bottom edges it may not touch.
    bool IsInsideRect(int view, const CRect& rect) const;

    // The origin of the shape seen in the view; GetOriginInView mirrors it by the arrangement.
    virtual CIntPoint2D GetOrigin2D(int view) const;
    CIntPoint2D GetOriginInView(int view, bool flag) const;
    // Draws the shape as the view sees it, through the view's mapping; a plain box draws nothing.
    virtual void DrawInView(CDC* dc, int view, const CViewMapping* mapping, bool flag) const;

    // Moves a cell or a plane so that its origin seen in the view lies at the point (mm).
    void MoveTo(int view, bool flag, const CPoint& point);
    // Sets a cell's two sizes seen in the view so that its far edge lands on the point.
    void ResizeTo(int view, bool flag, const CPoint& point);
    // A plane's end point, and its hit slab: 2 * BORDER_WIDTH thick around the plane.
    void SetCorner(const CIntPoint3D& point);
    // Slides a plane along its own axis to the coordinate c.
    void SetAxisPosition(int c);
    // A plane's anchor coordinate on an axis, with the slab origin following; other shapes are
    // left alone.
    void SetAnchorCoordinate(int axis, const int& value);
    // A plane's corner with the coordinate on the axis replaced (through SetCorner).
    void SetCornerCoordinate(int axis, const int& value);

    int axis = AXIS_NONE;
    CMaterial* element = nullptr;
    CIntBox box;
    CBoxFace faces[6];
    CCellIndex cellIndex;
    CIntPoint3D anchor;
    CIntPoint3D corner;
};

class CShpRectangle : public NShpBox {
    DECLARE_SERIAL(CShpRectangle)
public:
    CShpRectangle();
    ~CShpRectangle() override;

    // The box origin seen in the view.
    CIntPoint2D GetOrigin2D(int view) const override;
    // A filled rectangle: the selected hatch, else the brush of the displayed condition on the face
    // towards the viewer, else light grey while a condition list is displayed, else the material's
    // colours (hollow and black without a material); then a dashed edge along every side whose
    // face has no present neighbour.
    void DrawInView(CDC* dc, int view, const CViewMapping* mapping, bool flag) const override;
};

class CShpSurface : public NShpBox {
    DECLARE_SERIAL(CShpSurface)
public:
    CShpSurface();
    explicit CShpSurface(int shapeKind);
    ~CShpSurface() override;

    // The anchor seen in the view.
    CIntPoint2D GetOrigin2D(int view) const override;
    CIntPoint2D GetAnchorInView(int view) const;
    CIntPoint2D GetCornerInView(int view) const;
    // A line from the anchor to the corner, 5 pixels wide while selected; not drawn in the view
    // that looks along the plane's own axis.
    void DrawInView(CDC* dc, int view, const CViewMapping* mapping, bool flag) const override;
};

// A point seen in a plan view: view 0 (z, y), view 1 (x, z), view 2 (x, y).
CIntPoint2D PointInView(const CIntPoint3D& p, int view);

// The screen rectangle of the edge lines: normalised, then 2 pixels inside on every side (outside
// vertically for a rectangle of no height).
CRect InsetEdgeRect(const CRect& screen);
