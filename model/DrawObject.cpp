#include "model/DrawObject.h"

#include "model/BoxShape.h"

#include <memory>

IMPLEMENT_SERIAL(CDrawObject, CObject, 1)
IMPLEMENT_SERIAL(HyperCube, CDrawObject, 1)

CDrawObject::CDrawObject() = default;

CDrawObject::~CDrawObject()
{
    DeleteAllShapes();
}

NShpBox* CDrawObject::AddShape(int parameter, int kind)
{
    std::unique_ptr<NShpBox> shape;
    switch (kind) {
    case SHAPE_KIND_CELL:
        shape = std::make_unique<CShpRectangle>();
        shape->box = CIntBox(0, 0, 0, 100, 100, 100);
        break;
    case SHAPE_KIND_PLANE:
        shape = std::make_unique<CShpSurface>();
        shape->axis = parameter;
        break;
    default:
        return nullptr;
    }
    NShpBox* added = shape.release();
    shapes.AddHead(added);
    return added;
}

void CDrawObject::DeleteAllShapes()
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;) {
        std::unique_ptr<CObject> doomed(shapes.GetNext(pos));
    }
    shapes.RemoveAll();
}

HyperCube::HyperCube() = default;
HyperCube::~HyperCube() = default;

void HyperCube::SetAllSelected(bool selected)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        static_cast<NShpBox*>(shapes.GetNext(pos))->selected = selected ? 1 : 0;
}

void HyperCube::DrawShapesInView(CDC* dc, int view, bool flag) const
{
    if (view < 0 || view >= VIEW_COUNT)
        return;
    for (POSITION pos = shapes.GetTailPosition(); pos;) {
        const auto* shape = static_cast<const NShpBox*>(shapes.GetPrev(pos));
        if (shape->visible)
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
