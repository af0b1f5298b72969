// CDrawObject: the container of shapes on which the modeler's model is built. It owns its shapes
// and makes them through one factory; new shapes go to the head of the list, so a walk from the
// tail meets them in the order of their creation.
//
// HyperCube adds the cell counts of a box of cells, its visible range (the first visible layer
// along X, 1-based, and the numbers of visible layers along Y and Z) and a display layer. The
// division grid and the cell box derive from it.
#pragma once

#include "foundation/IntPoint.h"
#include "model/ViewMapping.h"
#include "platform/core/ObList.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/Rect.h"

class NShape;
class CDC;

// The views of a model: 0, 1, 2 the plan views along X, Y and Z, 4 the 3-D view.
constexpr int VIEW_COUNT = 5;

class CDrawObject : public CObject {
    DECLARE_SERIAL(CDrawObject)
public:
    CDrawObject();
    ~CDrawObject() override;
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // A new shape of the kind, put at the head of the list: 0 a cell (box origin 0, size 100 mm
    // on every axis; the parameter is not used), 1 a division plane along the axis given by the
    // parameter, 2 a rectangle with the text "NShpText", 3 a line, 4 a polyline, 5 a text. Null,
    // and nothing created, for any other kind.
    NShape* AddShape(int parameter, int kind);
    // Deletes every shape, from the head to the tail, and empties the list.
    void DeleteAllShapes();

    const CObList& GetShapes() const { return shapes; }
    int GetShapeCount() const { return shapes.GetCount(); }

    // Every shape's Draw through the main mapping, in creation order. Cells and planes draw
    // nothing there: the plan views draw them through HyperCube::DrawShapesInView.
    void Draw(CDC* dc) const;
    // The first shape in creation order of kind 2 or 5 whose HitTest accepts the point; null when
    // none does.
    NShape* HitTest(const CPoint& point) const;

    // The main mapping's screen size (each plus 5e-7) and its scales.
    void SetScreenSize(int cx, int cy);
    // A copy of a view's mapping with its scales computed afresh; the main mapping for a view
    // outside 0 .. 4.
    CViewMapping GetViewMapping(int view) const;

protected:
    // Owned; newest at the head.
    CObList shapes{10};

public:
    CViewMapping mainMapping;
    CViewMapping viewMappings[VIEW_COUNT];
    // Cleared by the constructor and by the cell builder; no operation of the container reads it.
    BYTE flag = 0;
    CIntPoint2D extent1;
    CIntPoint2D extent2;
};

class HyperCube : public CDrawObject {
    DECLARE_SERIAL(HyperCube)
public:
    HyperCube();
    ~HyperCube() override;

    // Sets the selected flag of every shape.
    void SetAllSelected(bool selected);
    // Draws every visible shape, in creation order, as the plan view sees it through the view's
    // mapping.
    void DrawShapesInView(CDC* dc, int view, bool flag) const;

    int nx = 0;
    int ny = 0;
    int nz = 0;
    int firstVisibleX = 0;
    int visibleY = 0;
    int visibleZ = 0;
    int layer = 0;
};
