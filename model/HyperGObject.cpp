#include "model/HyperGObject.h"

#include "foundation/Truncation.h"
#include "model/BoxFaceTables.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/ColourClass.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

IMPLEMENT_SERIAL(HyperGObject, CDrawObject, 1)

namespace {

// Millimetres of the cells to metres of the blocks.
constexpr float MM_TO_M = 0.001f;

// The octants in the order in which their lists are filled.
constexpr int OCTANT_FILL_ORDER[OCTANT_COUNT] = {7, 3, 5, 1, 6, 2, 4, 0};

bool IsPresent(const CShpRectangle& cell)
{
    return cell.layer != LAYER_REMOVED;
}

// A cell becomes a block when it is present, visible, and of a material the palette shows.
bool IsShown(const CShpRectangle& cell)
{
    return IsPresent(cell) && cell.visible && cell.element && cell.element->shown;
}

// The cells of the box that the model shows, from the head of its shape list: the newest first.
std::vector<CShpRectangle*> ShownCells(const CCellBox* box)
{
    std::vector<CShpRectangle*> cells;
    if (!box)
        return cells;
    for (POSITION pos = box->GetShapes().GetHeadPosition(); pos;) {
        auto* cell = static_cast<CShpRectangle*>(box->GetShapes().GetNext(pos));
        if (IsShown(*cell))
            cells.push_back(cell);
    }
    return cells;
}

void CellBoxInMetres(const CShpRectangle& cell, CBox3D& box)
{
    const CIntBox b = cell.GetBox();
    box.origin = CPoint3D(b.x * MM_TO_M, b.y * MM_TO_M, b.z * MM_TO_M);
    box.size = CPoint3D(b.dx * MM_TO_M, b.dy * MM_TO_M, b.dz * MM_TO_M);
}

// The colour class of each element of the displayed list: its position in the list, the order in
// which the class colours were filled.
using ElementPositions = std::unordered_map<const GElement*, int>;

ElementPositions PositionsOf(int displayedList, const CMaterialList* materials, const CBConditionList* conditions)
{
    ElementPositions positions;
    if (!materials || !conditions)
        return positions;
    const std::vector<GElement*> elements = DisplayedElements(displayedList, *materials, *conditions);
    for (size_t i = 0; i < elements.size(); ++i)
        positions.emplace(elements[i], static_cast<int>(i));
    return positions;
}

int PositionOf(const ElementPositions& positions, const GElement* element, int fallback)
{
    const auto it = element ? positions.find(element) : positions.end();
    return it == positions.end() ? fallback : it->second;
}

// The class of a face showing the condition of a cell's face: 0 without one, or for one the
// palette hides.
int ConditionClass(const ElementPositions& positions, const CBCondition* condition)
{
    if (!condition || !condition->shown)
        return 0;
    return PositionOf(positions, condition, 0);
}

void SetColourClasses(CMeshBlock& block, const CShpRectangle& cell, int displayedList,
                      const ElementPositions& positions)
{
    if (displayedList == DISPLAYED_MATERIALS) {
        const int selectedClass = ColourClasses().GetCount() - 1;
        const int c = cell.selected ? selectedClass : PositionOf(positions, cell.element, 0);
        for (CBlockFace& face : block.faces)
            face.colourClass = c;
        return;
    }
    if (displayedList != DISPLAYED_AMBIANCES && displayedList != DISPLAYED_AVERAGES)
        return;
    for (int k = 0; k < BOX_FACE_SLOTS; ++k) {
        const CBoxFace& record = cell.Face(k / 2, k % 2);
        const CBCondition* condition = displayedList == DISPLAYED_AMBIANCES ? record.ambiance : record.output;
        block.faces[BlockFaceOfSlot(k)].colourClass = ConditionClass(positions, condition);
    }
}

} // namespace

int ViewingOctant(const CTransform3D& rotation)
{
    CPoint3D v;
    int octant = 0;
    const CPoint3D axes[3] = {CPoint3D(1, 0, 0), CPoint3D(0, 1, 0), CPoint3D(0, 0, 1)};
    for (int a = 0; a < 3; ++a) {
        rotation.RotateVector(axes[a], v);
        if (v.z >= 0.0f)
            octant |= 4 >> a;
    }
    return octant;
}

CIntBox ProblemBoundingBox(const CThermalProblem& problem, float factor)
{
    if (problem.blocks.GetSize() == 0)
        return CIntBox(0, 0, 0, 1, 1, 1);
    CIntBox bounds;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        const CBox3D& box = problem.blocks[b].box;
        const CIntBox one(box.origin.x * factor, box.origin.y * factor, box.origin.z * factor, box.size.x * factor,
                          box.size.y * factor, box.size.z * factor);
        if (b == 0)
            bounds = one;
        else
            bounds.Union(one);
    }
    return bounds;
}

void ClearAllFaceMeshes(CThermalProblem& problem)
{
    for (int b = 0; b < problem.blocks.GetSize(); ++b)
        problem.blocks[b].ClearFaceMeshes();
}

CString BlockModelErrorText(int code)
{
    CTextString number;
    number.FromInt(code, 0);
    return CString("Erreur ") + number.GetText() + " en lecture des donn\xe9" "es";
}

HyperGObject::HyperGObject()
{
    mainMapping.mode = MAPPING_EQUAL_SCALES;
    mainMapping.UpdateScales();
    // The modeler meshes in one pass: a pass count of its own keeps the growth factor of the pass
    // sizing defined. The mesh level of 0 gives every block one cell per axis.
    problem.pass = 1;
    problem.passCount = 1;
    problem.meshLevel = 0;
}

HyperGObject::~HyperGObject() = default;

template <class Visit>
void HyperGObject::ForEachFace(Visit visit) const
{
    const auto* node = displayFaces.GetHead();
    for (int i = 0; i < displayFaces.GetCount(); ++i, node = node->next)
        visit(*node->item);
}

std::vector<CSolid3D*> HyperGObject::Faces() const
{
    std::vector<CSolid3D*> faces;
    faces.reserve(static_cast<size_t>(displayFaces.GetCount()));
    ForEachFace([&](CSolid3D& face) { faces.push_back(&face); });
    return faces;
}

int HyperGObject::Rebuild(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                          const CBConditionList* conditions)
{
    // 1, 2.
    problem.meshLevel = 0;
    const int code = BuildBlocks(displayedList, boxes, materials, conditions);
    // 3.
    if (code != 0) {
        if (errorReporter)
            errorReporter(BlockModelErrorText(code));
        return code;
    }
    // 4, 5. Every side with triangles gets a face; the faces are made at once, so that a long
    // list is not re-indexed face by face.
    int count = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (const CBlockFace& face : problem.blocks[b].faces)
            count += face.mesh.triangles.GetSize() > 0 ? 1 : 0;
    }
    ResetFaces(count);
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (CBlockFace& face : problem.blocks[b].faces)
            face.mesh.FindNeighbours();
        LoadBlockFaces(b);
        AddBlockFaces(b);
    }
    // 6. The mapping fits the diagonal of the model and centres its box.
    const CIntBox bounds = GetBoundingBox();
    const double diagonal = std::sqrt(static_cast<double>(bounds.dx) * bounds.dx +
                                      static_cast<double>(bounds.dy) * bounds.dy +
                                      static_cast<double>(bounds.dz) * bounds.dz);
    const int d = TruncateToInt(diagonal);
    mainMapping.SetWorldExtent(d, d);
    mainMapping.UpdateScales();
    // The centre of the box, whatever its origin: a model whose low-end cells are removed or
    // hidden stays in the middle of the pane.
    mainMapping.worldOrigin[0] = static_cast<float>(bounds.x + bounds.dx / 2) + MAPPING_PIXEL_GUARD;
    mainMapping.worldOrigin[1] = static_cast<float>(bounds.y + bounds.dy / 2) + MAPPING_PIXEL_GUARD;
    // 7. All faces turn about the centre of the model.
    const CPoint3D centre(bounds.x + bounds.dx * 0.5f, bounds.y + bounds.dy * 0.5f, bounds.z + bounds.dz * 0.5f);
    ForEachFace([&](CSolid3D& face) { face.transform.SetPivot(centre); });
    // 8.
    BuildDepthLists();
    loaded = 1;
    return 0;
}

bool HyperGObject::BlocksMatch(const std::vector<CShpRectangle*>& cells) const
{
    if (static_cast<int>(cells.size()) != problem.blocks.GetSize())
        return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (problem.blocks[static_cast<int>(i)].sourceCell != cells[i])
            return false;
    }
    return true;
}

void HyperGObject::CreateBlocks(const std::vector<CShpRectangle*>& cells)
{
    ClearAllFaceMeshes(problem);
    problem.blocks.RemoveAll();
    problem.blocks.SetSize(static_cast<int>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        CMeshBlock& block = problem.blocks[static_cast<int>(i)];
        const CShpRectangle& cell = *cells[i];
        block.firstIndex = cell.cellIndex;
        block.sourceCell = cells[i];
        block.material = cell.element;
        for (CBlockFace& face : block.faces)
            face.input.id = -1;
    }
}

int HyperGObject::BuildBlocks(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                              const CBConditionList* conditions)
{
    // 1, 2. The blocks are those of the shown cells of the current box. They are made anew when
    // asked, and also whenever the cells they were made from are no longer exactly the shown
    // ones (another box, a cell removed or hidden, a material hidden or reassigned), so that no
    // block shows a stale cell or refers to one that is gone.
    const std::vector<CShpRectangle*> cells = ShownCells(boxes ? boxes->current : nullptr);
    bool contacts = needsRebuild != 0;
    if (needsRebuild || !BlocksMatch(cells)) {
        CreateBlocks(cells);
        contacts = true;
    }

    // 3. Every block refreshed from its cell. A cell that moved or changed size changes the
    // contacts too. The block's box also gives its faces their thickness and area, and a cell too
    // thin or too small to be a block is refused with the block's code.
    const ElementPositions positions = PositionsOf(displayedList, materials, conditions);
    int code = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        CMeshBlock& block = problem.blocks[b];
        const auto& cell = *static_cast<const CShpRectangle*>(block.sourceCell);
        block.material = cell.element;
        CBox3D box;
        CellBoxInMetres(cell, box);
        if (!(box.origin == block.box.origin) || !(box.size == block.box.size))
            contacts = true;
        if (code == 0)
            code = block.SetBox(box);
        SetColourClasses(block, cell, displayedList, positions);
    }
    if (code != 0) {
        // The blocks are made again once the cells are right.
        needsRebuild = 1;
        return code;
    }

    // 4. One cell per axis, the face meshes of the last pass.
    code = problem.BuildMeshPass(contacts, true);
    // A pass that failed leaves the blocks half made: the next rebuild makes them again.
    needsRebuild = code != 0 ? 1 : 0;
    if (code != 0)
        return code;
    // 5. A side that touches another block gets no display face.
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (CBlockFace& face : problem.blocks[b].faces) {
            if (face.neighbours.GetSize() > 0)
                face.mesh.Clear();
        }
    }
    // 6. The display does not use these values; they keep the problem as the solver's own code
    // leaves it after a pass.
    for (int b = 0; b < problem.blocks.GetSize(); ++b)
        problem.blocks[b].InitTemperatures(static_cast<float>(b));
    code = problem.ComputeResults(false);
    return code;
}

void HyperGObject::LoadBlockFaces(int b)
{
    CBoxFaceTables& tables = BoxFaceTables();
    const CMeshBlock& block = problem.blocks[b];
    tables.cellIndex = block.GetFirstIndex();
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int k = BoxFaceSlot(axis, side);
            const CBlockFace& face = block.faces[BlockFaceOfSlot(k)];
            tables.gridCounts[k][0] = face.cellCount[0];
            tables.gridCounts[k][1] = face.cellCount[1];
            const float origin = block.box.origin.GetAxis(axis);
            tables.planeCoordinate[k] = side == 0 ? origin : origin + block.box.size.GetAxis(axis);
            CFaceMesh& mesh = tables.faceMesh[k];
            mesh = face.mesh;
            if (mesh.vertices.GetSize() <= 2)
                continue;
            float lowest = 1e7f;
            float highest = -1e7f;
            for (int v = 0; v < mesh.vertices.GetSize(); ++v) {
                CFaceVertex& vertex = mesh.vertices[v];
                vertex.point.x *= METRES_TO_MILLIMETRES;
                vertex.point.y *= METRES_TO_MILLIMETRES;
                vertex.value2 = vertex.value;
                lowest = std::min(lowest, vertex.value2);
                highest = std::max(highest, vertex.value2);
            }
            mesh.FindNeighbours();
            SetColourClassBounds(0, lowest, highest);
        }
    }
}

void HyperGObject::AddBlockFaces(int b)
{
    const CMeshBlock& block = problem.blocks[b];
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int k = BoxFaceSlot(axis, side);
            const CBlockFace& face = block.faces[BlockFaceOfSlot(k)];
            if (face.mesh.triangles.GetSize() < 1)
                continue;
            BoxFaceTables().colourIndex[k] = face.colourClass;
            AddFace(SOLID_TYPE_CELLS, side, axis);
        }
    }
}

void HyperGObject::ResetFaces(int count)
{
    for (auto& list : octantLists)
        list.clear();
    displayFaces.SetCount(0);
    displayFaces.AppendNew(count);
    m_nextFace = displayFaces.GetHead();
}

void HyperGObject::AddFace(int type, int side, int axis)
{
    // 1. The next fresh face; one more at the tail when all are taken.
    CSolid3D* face = nullptr;
    if (m_nextFace) {
        face = m_nextFace->item.get();
        m_nextFace = m_nextFace == displayFaces.GetTail() ? nullptr : m_nextFace->next;
    } else {
        displayFaces.AppendNew(1);
        face = displayFaces.GetTail()->item.get();
    }
    // 2 to 5.
    face->polygons.SetCount(0);
    face->visible = 0;
    face->type = type;
    if (type == SOLID_TYPE_CELLS)
        BuildCellFacePolygon(side, axis, face->polygons);
    face->normal = CSolid3D::OutwardNormal(axis, side);
    face->axis = axis;
    face->side = side;
    const int k = BoxFaceSlot(axis, side);
    face->planeValue = k >= 0 ? BoxFaceTables().planeCoordinate[k] * METRES_TO_MILLIMETRES : 0.0f;
    face->cellIndex = BoxFaceTables().cellIndex;
}

void HyperGObject::BuildDepthLists()
{
    // Only the faces of the cells are ordered.
    FillDepthLists([](const CSolid3D& face) { return face.type == SOLID_TYPE_CELLS ? 0 : -1; });
}

void HyperGObject::FillDepthLists(const std::function<int(const CSolid3D&)>& groupOf)
{
    for (auto& list : octantLists)
        list.clear();
    // For an octant the painting runs through the cells from the far corner to the near one (x
    // outer, y, z inner, each from the end that lies away from the viewer), in each cell through
    // the groups in order, and in each group through the X, Y and Z side that faces the viewer.
    // That order is a sort on the cell index, with no table over the index range.
    struct Entry {
        int index[3];
        int group;
        int axis;
        int side;
        int order; // the face's place in the display list: the later of two on one side wins
        CSolid3D* face;
    };
    std::vector<Entry> entries;
    ForEachFace([&](CSolid3D& face) {
        const int group = groupOf(face);
        if (group < 0 || BoxFaceSlot(face.axis, face.side) < 0)
            return;
        entries.push_back({{face.cellIndex.i, face.cellIndex.j, face.cellIndex.k}, group, face.axis, face.side,
                           static_cast<int>(entries.size()), &face});
    });

    for (int octant : OCTANT_FILL_ORDER) {
        const int bits[3] = {(octant >> 2) & 1, (octant >> 1) & 1, octant & 1};
        std::vector<const Entry*> taken;
        for (const Entry& e : entries) {
            if (e.side == bits[e.axis])
                taken.push_back(&e);
        }
        // Along an axis whose bit is set the low cells are far: ascending; otherwise descending.
        std::sort(taken.begin(), taken.end(), [&](const Entry* l, const Entry* r) {
            for (int a = 0; a < 3; ++a) {
                if (l->index[a] != r->index[a])
                    return bits[a] ? l->index[a] < r->index[a] : l->index[a] > r->index[a];
            }
            if (l->group != r->group)
                return l->group < r->group;
            if (l->axis != r->axis)
                return l->axis < r->axis;
            return l->order < r->order;
        });
        std::vector<CSolid3D*>& list = octantLists[octant];
        list.reserve(taken.size());
        for (size_t i = 0; i < taken.size(); ++i) {
            // Of several faces of one group on one side of one cell only the last one made is kept.
            const Entry& e = *taken[i];
            const bool replaced = i + 1 < taken.size() && taken[i + 1]->group == e.group &&
                                  taken[i + 1]->axis == e.axis &&
                                  std::equal(std::begin(e.index), std::end(e.index), std::begin(taken[i + 1]->index));
            if (!replaced)
                list.push_back(e.face);
        }
    }
}

void HyperGObject::DrawModel(CDC* dc, const CTransform3D* rotation, const BYTE (&flags)[6])
{
    if (!dc || !rotation)
        return;
    const bool show = flags[0] != 0;
    DrawVisibleFaces(dc, *rotation, [show](const CSolid3D& face) { return show && face.type == SOLID_TYPE_CELLS; });
}

void HyperGObject::DrawVisibleFaces(CDC* dc, const CTransform3D& rotation,
                                    const std::function<bool(const CSolid3D&)>& shown)
{
    if (!dc)
        return;
    // 1. The faces shown that look towards the viewer.
    CTransform3D t;
    CPoint3D n;
    ForEachFace([&](CSolid3D& face) {
        face.visible = shown(face) ? 1 : 0;
        t.CopyFrom(face.transform);
        t.Compose(rotation);
        t.RotateVector(face.normal, n);
        if (n.z < FACE_VISIBILITY_THRESHOLD)
            face.visible = 0;
    });

    // 2, 3. Back to front in the list of the octant, the context's pen and brush given back after.
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    dc->SelectObject(oldPen);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectObject(oldBrush);
    std::vector<const CPolygon3D*> polygons;
    for (CSolid3D* face : octantLists[ViewingOctant(rotation)]) {
        if (!face->visible)
            continue;
        t.CopyFrom(face->transform);
        t.Compose(rotation);
        // The polygons walked once: a face of many polygons is not searched by position.
        polygons.clear();
        const auto* node = face->polygons.GetHead();
        for (int i = 0; i < face->polygons.GetCount(); ++i, node = node->next)
            polygons.push_back(node->item.get());
        const int count = static_cast<int>(polygons.size());
        if (count == 0)
            continue;
        auto fill = [&](const CPolygon3D& p) {
            ProjectPoints(&t, p.points, false);
            DrawPolygon(dc, p.penClass, p.brushClass);
        };
        // First pass: filled polygons with equal pass flags, in list order when the first
        // polygon lies on a high side, else from the last.
        const bool forward = polygons.front()->side == 1;
        for (int k = 0; k < count; ++k) {
            const CPolygon3D& p = *polygons[static_cast<size_t>(forward ? k : count - 1 - k)];
            if (!p.outline && p.firstPass == p.secondPass)
                fill(p);
        }
        // Second pass: filled polygons with different pass flags.
        for (const CPolygon3D* p : polygons) {
            if (!p->outline && p->firstPass != p->secondPass)
                fill(*p);
        }
        // Third pass: the lines.
        for (const CPolygon3D* p : polygons) {
            if (p->outline) {
                ProjectPoints(&t, p->points, false);
                DrawPolyline(dc, p->penClass);
            }
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void HyperGObject::ProjectPoints(const CTransform3D* transform, const CIndexedList<CPoint3D>& polygonPoints,
                                 bool close)
{
    const int n = polygonPoints.GetCount();
    pointCount = n + (close && n > 0 ? 1 : 0);
    if (static_cast<int>(points.size()) < pointCount)
        points.resize(static_cast<size_t>(pointCount));
    const auto* node = polygonPoints.GetHead();
    for (int i = 0; i < n; ++i, node = node->next) {
        int x = 0;
        int y = 0;
        transform->Project(*node->item, x, y);
        points[static_cast<size_t>(i)].x = mainMapping.ToPixel(0, static_cast<float>(x));
        points[static_cast<size_t>(i)].y = mainMapping.ToPixel(1, static_cast<float>(y));
    }
    if (pointCount > n)
        points[static_cast<size_t>(n)] = points[0];
}

namespace {

CColourClass* ClassAt(int index)
{
    return ColourClasses().GetAt(index);
}

} // namespace

void HyperGObject::DrawPolygon(CDC* dc, int penClass, int brushClass)
{
    if (penClass >= 0 || penClass == CLASS_BLACK)
        dc->SelectStockObject(BLACK_PEN);
    else if (penClass == CLASS_WHITE)
        dc->SelectStockObject(WHITE_PEN);
    if (brushClass >= 0) {
        // A class the list does not hold leaves the brush as it is.
        if (CColourClass* c = ClassAt(brushClass); c && c->GetBrush())
            dc->SelectObject(c->GetBrush());
    } else if (brushClass == CLASS_BLACK) {
        dc->SelectStockObject(BLACK_BRUSH);
    } else if (brushClass == CLASS_WHITE) {
        dc->SelectStockObject(WHITE_BRUSH);
    }
    if (pointCount > 0)
        dc->Polygon(points.data(), pointCount);
}

void HyperGObject::DrawPolyline(CDC* dc, int penClass)
{
    if (penClass >= 0) {
        if (CColourClass* c = ClassAt(penClass); c && c->GetPen())
            dc->SelectObject(c->GetPen());
    } else if (penClass == CLASS_BLACK) {
        dc->SelectStockObject(BLACK_PEN);
    } else if (penClass == CLASS_WHITE) {
        dc->SelectStockObject(WHITE_PEN);
    }
    if (pointCount < 1)
        return;
    dc->MoveTo(points[0]);
    for (int i = 1; i < pointCount; ++i)
        dc->LineTo(points[static_cast<size_t>(i)]);
}
