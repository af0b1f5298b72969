#include "viewer/ResultModel.h"

#include "foundation/Truncation.h"
#include "model/BoxFaceTables.h"
#include "model/ColourClass.h"
#include "platform/gdi/DC.h"
#include "viewer/ResultFaces.h"
#include "viewer/ResultFiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The octants in the order in which their lists are filled.
constexpr int OCTANT_FILL_ORDER[OCTANT_COUNT] = {7, 3, 5, 1, 6, 2, 4, 0};

// The place of a type's faces among the faces of one cell: the plots by cells first, then the mesh,
// the triangulated plots and the cells; -1 for a type that is not placed.
int TypeGroup(int type)
{
    switch (type) {
    case SOLID_TYPE_CELL_PLOTS:
        return 0;
    case SOLID_TYPE_MESH:
        return 1;
    case SOLID_TYPE_TRIANGLE_PLOTS:
        return 4;
    case SOLID_TYPE_CELLS:
        return 5;
    default:
        return -1;
    }
}

bool ShownIn(const ResultDisplayModes& modes, int type)
{
    return (type == SOLID_TYPE_TRIANGLE_PLOTS && modes.trianglePlots) ||
           (type == SOLID_TYPE_CELL_PLOTS && modes.cellPlots) || (type == SOLID_TYPE_MESH && modes.mesh) ||
           (type == SOLID_TYPE_CELLS && modes.cells);
}

void ClearFaces(HyperGObject& model)
{
    for (auto& list : model.octantLists)
        list.clear();
    model.displayFaces.SetCount(0);
}

// The faces of every block side with triangles, made at once and filled block by block.
void AddAllFaces(HyperGObject& model)
{
    CThermalProblem& problem = model.problem;
    int sides = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b)
        sides += CountResultSides(problem.blocks[b]);
    model.displayFaces.AppendNew(sides * RESULT_FACES_PER_SIDE);
    const auto* node = model.displayFaces.GetHead();
    const std::function<CSolid3D&()> nextFace = [&]() -> CSolid3D& {
        CSolid3D& face = *node->item;
        node = node->next;
        return face;
    };
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (CBlockFace& face : problem.blocks[b].faces)
            face.mesh.FindNeighbours();
        model.LoadBlockFaces(b);
        AddResultBlockFaces(problem.blocks[b], nextFace);
    }
}

// The main mapping shows the whole model whatever its rotation: its extent is the diagonal of the
// model's box and its origin the box's centre, about which every face turns.
void FitMapping(HyperGObject& model)
{
    const CIntBox bounds = model.GetBoundingBox();
    const double diagonal = std::sqrt(static_cast<double>(bounds.dx) * bounds.dx +
                                      static_cast<double>(bounds.dy) * bounds.dy +
                                      static_cast<double>(bounds.dz) * bounds.dz);
    const int e = TruncateToInt(diagonal);
    CViewMapping& mapping = model.mainMapping;
    mapping.SetWorldExtent(e, e);
    mapping.UpdateScales();
    mapping.worldOrigin[0] = static_cast<float>(bounds.x + bounds.dx / 2) + MAPPING_PIXEL_GUARD;
    mapping.worldOrigin[1] = static_cast<float>(bounds.y + bounds.dy / 2) + MAPPING_PIXEL_GUARD;
    const CPoint3D centre(bounds.x + 0.5f * bounds.dx, bounds.y + 0.5f * bounds.dy, bounds.z + 0.5f * bounds.dz);
    for (CSolid3D* face : model.Faces())
        face->transform.SetPivot(centre);
}

// Draws one face's polygons in the three passes: filled polygons of the first pass (in list order
// on a high side, else from the last), filled polygons of the second pass, then the lines.
void DrawFacePolygons(HyperGObject& model, CDC* dc, const CSolid3D& face, const CTransform3D& t)
{
    const int count = face.polygons.GetCount();
    if (count == 0)
        return;
    std::vector<const CPolygon3D*> polygons;
    polygons.reserve(static_cast<size_t>(count));
    const auto* node = face.polygons.GetHead();
    for (int i = 0; i < count; ++i, node = node->next)
        polygons.push_back(node->item.get());
    auto fill = [&](const CPolygon3D& p) {
        model.ProjectPoints(&t, p.points, false);
        model.DrawPolygon(dc, p.penClass, p.brushClass);
    };
    const bool forward = polygons.front()->side == 1;
    for (int k = 0; k < count; ++k) {
        const CPolygon3D& p = *polygons[static_cast<size_t>(forward ? k : count - 1 - k)];
        if (!p.outline && p.firstPass == p.secondPass)
            fill(p);
    }
    for (const CPolygon3D* p : polygons) {
        if (!p->outline && p->firstPass != p->secondPass)
            fill(*p);
    }
    for (const CPolygon3D* p : polygons) {
        if (p->outline) {
            model.ProjectPoints(&t, p->points, false);
            model.DrawPolyline(dc, p->penClass);
        }
    }
}

} // namespace

int ReadResults(HyperGObject& model, const char* base)
{
    const std::string name(base ? base : "");
    // 1.
    int code = ReadMeshFile(model.problem, (name + ".msh").c_str());
    if (code == 0)
        code = ReadValuesFile(model.problem, (name + ".val").c_str());
    // 3.
    if (code != 0) {
        if (model.errorReporter)
            model.errorReporter(BlockModelErrorText(code));
        return code;
    }
    // 2.
    ResetColourClassBounds();
    ComputeValueRange(model.problem);
    ClearFaces(model);
    AddAllFaces(model);
    FitMapping(model);
    BuildResultDepthLists(model);
    model.loaded = 1;
    return 0;
}

void BuildResultDepthLists(HyperGObject& model)
{
    for (auto& list : model.octantLists)
        list.clear();
    struct Entry {
        int index[3];
        int group;
        int axis;
        int side;
        int order; // the face's place in the display list: the later of two on one entry wins
        CSolid3D* face;
    };
    std::vector<Entry> entries;
    for (CSolid3D* face : model.Faces()) {
        const int group = TypeGroup(face->type);
        if (group < 0 || BoxFaceSlot(face->axis, face->side) < 0)
            continue;
        entries.push_back({{face->cellIndex.i, face->cellIndex.j, face->cellIndex.k}, group, face->axis, face->side,
                           static_cast<int>(entries.size()), face});
    }
    for (int octant : OCTANT_FILL_ORDER) {
        const int bits[3] = {(octant >> 2) & 1, (octant >> 1) & 1, octant & 1};
        std::vector<const Entry*> taken;
        for (const Entry& e : entries) {
            if (e.side == bits[e.axis])
                taken.push_back(&e);
        }
        // Along an axis whose bit is set the low cells are far: ascending; otherwise descending.
        // Inside a cell the groups in order, in each the X, Y and Z side.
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
        std::vector<CSolid3D*>& list = model.octantLists[octant];
        list.reserve(taken.size());
        for (size_t i = 0; i < taken.size(); ++i) {
            const Entry& e = *taken[i];
            const bool replaced = i + 1 < taken.size() && taken[i + 1]->group == e.group &&
                                  taken[i + 1]->axis == e.axis &&
                                  std::equal(std::begin(e.index), std::end(e.index), std::begin(taken[i + 1]->index));
            if (!replaced)
                list.push_back(e.face);
        }
    }
}

void DrawFaces(HyperGObject& model, CDC* dc, const CTransform3D& rotation, const ResultDisplayModes& modes)
{
    if (!dc)
        return;
    // 1. The faces of the modes on that look towards the viewer.
    CTransform3D t;
    CPoint3D n;
    for (CSolid3D* face : model.Faces()) {
        face->visible = ShownIn(modes, face->type) ? 1 : 0;
        t.CopyFrom(face->transform);
        t.Compose(rotation);
        t.RotateVector(face->normal, n);
        if (n.z < FACE_VISIBILITY_THRESHOLD)
            face->visible = 0;
    }
    // 2, 3. Back to front; the context's pen and brush given back after.
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    dc->SelectObject(oldPen);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectObject(oldBrush);
    for (CSolid3D* face : model.octantLists[ViewingOctant(rotation)]) {
        if (!face->visible)
            continue;
        t.CopyFrom(face->transform);
        t.Compose(rotation);
        DrawFacePolygons(model, dc, *face, t);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}
