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

} // namespace

void ClearResultFaces(HyperGObject& model)
{
    for (auto& list : model.octantLists)
        list.clear();
    model.displayFaces.SetCount(0);
}

int ReadResults(HyperGObject& model, const char* base)
{
    const std::string name(base ? base : "");
    // The mesh first: the values file is read against its blocks.
    int code = ReadMeshFile(model.problem, (name + ".msh").c_str());
    if (code == 0)
        code = ReadValuesFile(model.problem, (name + ".val").c_str());
    // A file that does not read is reported; the faces shown are left as they were.
    if (code != 0) {
        if (model.errorReporter)
            model.errorReporter(BlockModelErrorText(code));
        return code;
    }
    // The value range of the new results, then their faces, mapping and depth order.
    ResetColourClassBounds();
    ComputeValueRange(model.problem);
    ClearResultFaces(model);
    AddAllFaces(model);
    FitMapping(model);
    BuildResultDepthLists(model);
    model.loaded = 1;
    return 0;
}

void BuildResultDepthLists(HyperGObject& model)
{
    model.FillDepthLists([](const CSolid3D& face) { return TypeGroup(face.type); });
}

void DrawFaces(HyperGObject& model, CDC* dc, const CTransform3D& rotation, const ResultDisplayModes& modes)
{
    model.DrawVisibleFaces(dc, rotation, [&modes](const CSolid3D& face) { return ShownIn(modes, face.type); });
}
