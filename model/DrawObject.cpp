/*
 * Creates shapes by kind number, keeps them in one owning list, and runs drawing, hit testing,
 * selection and deletion as walks over that list. Drawing and hit testing start at the tail, so
 * the oldest shape comes first and newer ones paint over it. The plan views draw box shapes
 * through their own mappings, while the general drawing uses the main one.
 */
#include "model/DrawObject.h"

#include "model/BoxShape.h"
#include "model/Shape.h"

#include <memory>

IMPLEMENT_SERIAL(CDrawObject, CObject, 1)
IMPLEMENT_SERIAL(HyperCube, CDrawObject, 1)

CDrawObject::CDrawObject() = default;

CDrawObject::~CDrawObject()
{
    DeleteAllShapes();
}

NShape* CDrawObject::AddShape(int parameter, int kind)
{
    std::unique_ptr<NShape> shape;
    switch (kind) {
    case SHAPE_KIND_CELL: {
        auto cell = std::make_unique<CShpRectangle>();
        cell->box = CIntBox(0, 0, 0, 100, 100, 100);
        shape = std::move(cell);
        break;
    }
    case SHAPE_KIND_PLANE: {
        auto plane = std::make_unique<CShpSurface>();
        // The axis is stored as given, with no range check here.
        plane->axis = parameter;
        shape = std::move(plane);
        break;
    }
    case SHAPE_KIND_RECTANGLE:
        shape = std::make_unique<NShpRectangle>();
        break;
    case SHAPE_KIND_LINE:
        shape = std::make_unique<NShpLine>();
        break;
    case SHAPE_KIND_POLYLINE:
        shape = std::make_unique<NShpPolyLine>();
        break;
    case SHAPE_KIND_TEXT:
        shape = std::make_unique<NShpText>();
        break;
    default:
        return nullptr;
    }
    // From here the list owns the shape through a raw pointer; an unknown kind has already
    // returned, so the list never receives a null.
    NShape* added = shape.release();
    shapes.AddHead(added);
    return added;
}

void CDrawObject::Draw(CDC* dc) const
{
    for (POSITION pos = shapes.GetTailPosition(); pos;)
        static_cast<NShape*>(shapes.GetPrev(pos))->Draw(dc, &mainMapping);
}

NShape* CDrawObject::HitTest(const CPoint& point) const
{
    for (POSITION pos = shapes.GetTailPosition(); pos;) {
        auto* shape = static_cast<NShape*>(shapes.GetPrev(pos));
        // The kind is tested first, so other shapes are never asked; where two matches overlap,
        // the older one is returned.
        if ((shape->kind == SHAPE_KIND_RECTANGLE || shape->kind == SHAPE_KIND_TEXT) && shape->HitTest(point))
            return shape;
    }
    return nullptr;
}

void CDrawObject::DeleteAllShapes()
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the shape is deleted. The nodes keep dangling pointers until
        // RemoveAll, so nothing may walk the list in between.
        std::unique_ptr<CObject> doomed(shapes.GetNext(pos));
    }
    shapes.RemoveAll();
}

HyperCube::HyperCube() = default;
HyperCube::~HyperCube() = default;

void HyperCube::SetAllSelected(bool selected)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        static_cast<NShape*>(shapes.GetNext(pos))->selected = selected ? 1 : 0;
}

void HyperCube::DrawShapesInView(CDC* dc, int view, bool flag) const
{
    // This also guards the index into viewMappings: with VIEW_COUNT 5, views -1 and 5 draw
    // nothing.
    if (view < 0 || view >= VIEW_COUNT)
        return;
    for (POSITION pos = shapes.GetTailPosition(); pos;) {
        // Only box shapes know how a plan view sees them.
        const auto* shape = dynamic_cast<const NShpBox*>(static_cast<CObject*>(shapes.GetPrev(pos)));
        if (shape && shape->visible)
            shape->DrawInView(dc, view, &viewMappings[view], flag);
    }
}

void CDrawObject::SetScreenSize(int cx, int cy)
{
    mainMapping.SetScreenSize(cx, cy);
}

CViewMapping CDrawObject::GetViewMapping(int view) const
{
    return (view >= 0 && view < VIEW_COUNT ? viewMappings[view] : mainMapping).Rescaled();
}
