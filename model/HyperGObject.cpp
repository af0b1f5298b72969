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

// The octants in the order in which their lists are filled.
constexpr int OCTANT_FILL_ORDER[OCTANT_COUNT] = {7, 3, 5, 1, 6, 2, 4, 0};

// The context's pen and brush, given back when the drawing of the model ends.
class CKeptPenAndBrush
{
  public:
    explicit CKeptPenAndBrush(CDC* dc) : m_dc(dc)
    {
        m_pen = dc->SelectStockObject(BLACK_PEN);
        dc->SelectObject(m_pen);
        m_brush = dc->SelectStockObject(WHITE_BRUSH);
        dc->SelectObject(m_brush);
    }
    ~CKeptPenAndBrush()
    {
        m_dc->SelectObject(m_pen);
        m_dc->SelectObject(m_brush);
    }
    CKeptPenAndBrush(const CKeptPenAndBrush&) = delete;
    CKeptPenAndBrush& operator=(const CKeptPenAndBrush&) = delete;

  private:
    CDC* m_dc;
    CGdiObject* m_pen = nullptr;
    CGdiObject* m_brush = nullptr;
};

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

void SetBlockColourClasses(CCellBlock& block, int displayedList, const ElementPositions& positions)
{
    const CShpRectangle& cell = *block.sourceCell;
    if (displayedList == DISPLAYED_MATERIALS) {
        const int selectedClass = ColourClasses().GetCount() - 1;
        const int c = cell.selected ? selectedClass : PositionOf(positions, cell.element, 0);
        std::fill(std::begin(block.colourClass), std::end(block.colourClass), c);
        return;
    }
    if (displayedList != DISPLAYED_AMBIANCES && displayedList != DISPLAYED_AVERAGES)
        return;
    for (int k = 0; k < BOX_FACE_SLOTS; ++k) {
        const CBoxFace& record = cell.Face(k / 2, k % 2);
        const CBCondition* condition = displayedList == DISPLAYED_AMBIANCES ? record.ambiance : record.output;
        block.colourClass[k] = ConditionClass(positions, condition);
    }
}

// Whether the blocks were made from exactly these cells, in this order.
bool BlocksMatch(const std::vector<CCellBlock>& blocks, const std::vector<CShpRectangle*>& cells)
{
    if (cells.size() != blocks.size())
        return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (blocks[i].sourceCell != cells[i])
            return false;
    }
    return true;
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
    const int code = BuildBlocks(displayedList, boxes, materials, conditions);
    // A refused cell is reported once, here, and the last good picture stays.
    if (code != 0) {
        if (errorReporter)
            errorReporter(BlockModelErrorText(code));
        return code;
    }
    // The faces and their back-to-front order change only with the blocks' boxes and free sides.
    if (m_facesStale) {
        cellFaces.clear();
        for (int b = 0; b < BlockCount(); ++b)
            AddBlockFaces(b);
        BuildDepthLists();
        m_facesStale = false;
    }
    // The mapping fits the diagonal of the model and centres its box.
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
    // All faces turn about the centre of the model.
    const CPoint3D centre(bounds.x + bounds.dx * 0.5f, bounds.y + bounds.dy * 0.5f, bounds.z + bounds.dz * 0.5f);
    cellFaceTransform.SetPivot(centre);
    loaded = 1;
    return 0;
}

int HyperGObject::BuildBlocks(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                              const CBConditionList* conditions)
{
    // The blocks are those of the shown cells of the current box. A cell too thin or too small
    // to be a block is refused with the block's code before anything changes, so that the last
    // good picture stays; a cell whose box is that of its block passed the checks before.
    const CCellBox* box = boxes ? boxes->current : nullptr;
    const std::vector<CShpRectangle*> cells = ShownCells(box);
    CMeshBlock check;

    // The blocks are made anew when asked, and also whenever the cells they were made from are
    // no longer exactly the shown ones (another box, a cell removed or hidden, a material hidden
    // or reassigned), so that no block shows a stale cell or refers to one that is gone.
    if (needsRebuild || !BlocksMatch(cellBlocks, cells)) {
        if (const int code = CheckCellBlocks(cells, check); code != 0) {
            needsRebuild = 1;
            return code;
        }
        cellBlocks.clear();
        cellBlocks.shrink_to_fit();
        cellBlocks.reserve(cells.size());
        for (CShpRectangle* cell : cells)
            cellBlocks.push_back(MakeCellBlock(*cell));
        m_facesStale = true;
    } else {
        // The same cells: a cell that moved or changed size changes the faces.
        std::vector<size_t> changed;
        std::vector<CShpRectangle*> changedCells;
        for (size_t b = 0; b < cellBlocks.size(); ++b) {
            const CCellBlock& block = cellBlocks[b];
            const CCellBlock fresh = MakeCellBlock(*block.sourceCell);
            if (!std::equal(std::begin(fresh.box), std::end(fresh.box), std::begin(block.box)) ||
                !std::equal(std::begin(fresh.cell), std::end(fresh.cell), std::begin(block.cell))) {
                changed.push_back(b);
                changedCells.push_back(block.sourceCell);
            }
        }
        if (const int code = CheckCellBlocks(changedCells, check); code != 0) {
            needsRebuild = 1;
            return code;
        }
        for (size_t b : changed) {
            CCellBlock& block = cellBlocks[b];
            const CCellBlock fresh = MakeCellBlock(*block.sourceCell);
            std::copy(std::begin(fresh.box), std::end(fresh.box), std::begin(block.box));
            std::copy(std::begin(fresh.cell), std::end(fresh.cell), std::begin(block.cell));
        }
        m_facesStale = m_facesStale || !changed.empty();
    }
    SetColourClasses(displayedList, materials, conditions);
    // A side that touches another block gets no display face.
    if (m_facesStale && box)
        FindFreeSides(cellBlocks, *box);
    needsRebuild = 0;
    return 0;
}

void HyperGObject::SetColourClasses(int displayedList, const CMaterialList* materials,
                                    const CBConditionList* conditions)
{
    const ElementPositions positions = PositionsOf(displayedList, materials, conditions);
    for (CCellBlock& block : cellBlocks)
        SetBlockColourClasses(block, displayedList, positions);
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
    const CCellBlock& block = cellBlocks[static_cast<size_t>(b)];
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            if (block.freeSides & (1u << BoxFaceSlot(axis, side)))
                cellFaces.push_back({b, static_cast<BYTE>(axis), static_cast<BYTE>(side)});
        }
    }
}

void HyperGObject::BuildDepthLists()
{
    for (int octant : OCTANT_FILL_ORDER)
        cellFaceOrders[octant] = OrderCellFaces(cellFaces, cellBlocks, octant);
}

CIntBox HyperGObject::GetBoundingBox() const
{
    if (!cellBlocks.empty())
        return CellBlocksBoundingBox(cellBlocks);
    return ProblemBoundingBox(problem, METRES_TO_MILLIMETRES);
}

void HyperGObject::FillCellFace(const CCellFace& face, CSolid3D& solid) const
{
    const CCellBlock& block = cellBlocks[static_cast<size_t>(face.block)];
    CPoint3D corners[4];
    float planeValue = 0.0f;
    CellSideRectangle(block, face.axis, face.side, corners, planeValue);
    solid.polygons.SetCount(0);
    solid.visible = 0;
    solid.type = SOLID_TYPE_CELLS;
    FillCellFacePolygon(face.axis, face.side, corners, block.colourClass[BoxFaceSlot(face.axis, face.side)],
                        solid.polygons);
    solid.normal = CSolid3D::OutwardNormal(face.axis, face.side);
    solid.axis = face.axis;
    solid.side = face.side;
    solid.planeValue = planeValue;
    solid.cellIndex = block.FirstIndex();
    solid.transform.CopyFrom(cellFaceTransform);
}

bool HyperGObject::IsCellFaceVisible(const CCellFace& face) const
{
    const int k = BoxFaceSlot(face.axis, face.side);
    return k >= 0 && m_sideDrawn[k] != 0;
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
    // Every cell face has the same transform: whether a face looks towards the viewer depends
    // on its side alone.
    const bool show = flags[0] != 0;
    CTransform3D t;
    t.CopyFrom(cellFaceTransform);
    t.Compose(*rotation);
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            CPoint3D n;
            t.RotateVector(CSolid3D::OutwardNormal(axis, side), n);
            m_sideDrawn[BoxFaceSlot(axis, side)] = show && !(n.z < FACE_VISIBILITY_THRESHOLD) ? 1 : 0;
        }
    }
    // Back to front in the list of the octant; each face is one filled rectangle.
    const CKeptPenAndBrush kept(dc);
    CPoint3D corners[4];
    for (int index : cellFaceOrders[ViewingOctant(*rotation)]) {
        const CCellFace& face = cellFaces[static_cast<size_t>(index)];
        const int k = BoxFaceSlot(face.axis, face.side);
        if (!m_sideDrawn[k])
            continue;
        const CCellBlock& block = cellBlocks[static_cast<size_t>(face.block)];
        float planeValue = 0.0f;
        CellSideRectangle(block, face.axis, face.side, corners, planeValue);
        ProjectPoints(&t, corners, 4, false);
        DrawPolygon(dc, block.colourClass[k], block.colourClass[k]);
    }
}

void HyperGObject::DrawVisibleFaces(CDC* dc, const CTransform3D& rotation,
                                    const std::function<bool(const CSolid3D&)>& shown)
{
    if (!dc)
        return;
    // The faces shown that look towards the viewer.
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

    // Back to front in the list of the octant.
    const CKeptPenAndBrush kept(dc);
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
}

template <class PointAt>
void HyperGObject::ProjectEach(const CTransform3D* transform, int n, bool close, PointAt pointAt)
{
    pointCount = n + (close && n > 0 ? 1 : 0);
    if (static_cast<int>(points.size()) < pointCount)
        points.resize(static_cast<size_t>(pointCount));
    for (int i = 0; i < n; ++i) {
        int x = 0;
        int y = 0;
        transform->Project(pointAt(i), x, y);
        points[static_cast<size_t>(i)].x = mainMapping.ToPixel(0, static_cast<float>(x));
        points[static_cast<size_t>(i)].y = mainMapping.ToPixel(1, static_cast<float>(y));
    }
    if (pointCount > n)
        points[static_cast<size_t>(n)] = points[0];
}

void HyperGObject::ProjectPoints(const CTransform3D* transform, const CIndexedList<CPoint3D>& polygonPoints, bool close)
{
    // The points are asked for in order: the walk follows the list's links.
    const auto* node = polygonPoints.GetHead();
    ProjectEach(transform, polygonPoints.GetCount(), close, [&node](int) -> const CPoint3D& {
        const CPoint3D& p = *node->item;
        node = node->next;
        return p;
    });
}

void HyperGObject::ProjectPoints(const CTransform3D* transform, const CPoint3D* polygonPoints, int count, bool close)
{
    ProjectEach(transform, count, close, [polygonPoints](int i) -> const CPoint3D& { return polygonPoints[i]; });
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
