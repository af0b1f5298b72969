// Part of CMeshBlock (mesh/MeshBlock.h): the relaxation of its cells.
//
// The cell-level numerics of a block: conductances, capacities, update factors, the relaxation
// sweep and the temperatures at cell faces and corners.
//
// Every operation works over the block's flat entry array with the strides of the grid: x runs
// fastest, so one step along y is nx + 1 entries and one along z (nx + 1)(ny + 1).
#include "solver/mesh/MeshBlock.h"

#include "solver/mesh/FaceExchange.h"

#include <cmath>
#include <limits>

namespace {

// 0.5 / lambda, the half-cell resistance factor; 0 for a conductivity that is not a positive
// number, so that such a block neither conducts nor extrapolates.
float HalfOverConductivity(float lambda)
{
    return lambda > 0.0f && std::isfinite(lambda) ? 0.5f / lambda : 0.0f;
}

} // namespace

float CMeshBlock::AxisLengthOverArea(int axis, int i, int j, int k) const
{
    const float dx = widths[0][i];
    const float dy = widths[1][j];
    const float dz = widths[2][k];
    switch (axis) {
    case 0:
        return dx / (dy * dz);
    case 1:
        return dy / (dx * dz);
    default:
        return dz / (dx * dy);
    }
}

float CMeshBlock::CellFaceArea(int axis, int i, int j, int k) const
{
    const float dx = widths[0][i];
    const float dy = widths[1][j];
    const float dz = widths[2][k];
    switch (axis) {
    case 0:
        return dy * dz;
    case 1:
        return dx * dz;
    default:
        return dx * dy;
    }
}

int CMeshBlock::ComputeConductances()
{
    if (!HasCells())
        return 0;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];
    CMeshCell* c = cells.GetData();
    const int entries = cells.GetSize();
    const int stride[3] = {1, EntryStride(1), EntryStride(2)};

    // 1.
    for (int e = 0; e < entries; ++e)
        c[e].conductance[0] = c[e].conductance[1] = c[e].conductance[2] = 0.0f;

    // 2. Each member sums the length over area of the cells on either side of its face.
    for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                const int e = EntryIndex(i, j, k);
                for (int a = 0; a < 3; ++a) {
                    const float l = AxisLengthOverArea(a, i, j, k);
                    c[e].conductance[a] += l;
                    c[e + stride[a]].conductance[a] += l;
                }
            }

    // 3. Resistances between cell centres (centre to face at the boundary).
    const float scale = HalfOverConductivity(Conductivity());
    for (int e = 0; e < entries; ++e)
        for (int a = 0; a < 3; ++a)
            c[e].conductance[a] *= scale;

    // 4. The cells towards an ambiance: PT adds the surface resistance, DI keeps the half cell;
    // every other cell exchanges nothing, as it gets no exchange link either. On a face in
    // contact that is every covered cell: the problem adds its contact.
    for (int f = 0; f < FACE_COUNT; ++f) {
        const CBlockFace& face = faces[f];
        const int normal = CBlockFace::NormalAxis(f);
        const bool surface = FaceExchangesWithAmbiance(face) && face.input.AmbianceType() == FACE_TYPE_PT;
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v) {
                float& member = c[FaceNodeIndex(f, u, v)].conductance[normal];
                if (!CellExchangesWithAmbiance(face, u, v))
                    member = 0.0f;
                else if (surface)
                    member += 1.0f / (FaceCellArea(*this, f, u, v) * face.input.exchange);
            }
    }

    // 5. Every resistance becomes a conductance, however small; a member of 0 (or one that is
    // not a positive number) stands for no link.
    for (int e = 0; e < entries; ++e)
        for (int a = 0; a < 3; ++a) {
            float& member = c[e].conductance[a];
            member = member > 0.0f ? 1.0f / member : 0.0f;
        }

    // 6. The covered cells of faces that touch other blocks were set to 0 in step 4: the
    // contacts are added by the problem.
    return 0;
}

int CMeshBlock::ComputeCapacities(bool withCapacity)
{
    if (!HasCells())
        return 0;
    const float rhoC =
        withCapacity && material ? material->density.ToFloat(nullptr) * material->specificHeat.ToFloat(nullptr) : 0.0f;
    for (int k = 0; k < cellCount[2]; ++k)
        for (int j = 0; j < cellCount[1]; ++j)
            for (int i = 0; i < cellCount[0]; ++i) {
                CMeshCell& cell = Cell(i, j, k);
                cell.capacity = withCapacity ? rhoC * cell.volume : 0.0f;
            }
    return 0;
}

int CMeshBlock::SumConductances()
{
    if (!HasCells())
        return 0;
    CMeshCell* c = cells.GetData();
    const int sy = EntryStride(1);
    const int sz = EntryStride(2);
    for (int k = 0; k < cellCount[2]; ++k)
        for (int j = 0; j < cellCount[1]; ++j) {
            int e = EntryIndex(0, j, k);
            for (int i = 0; i < cellCount[0]; ++i, ++e)
                c[e].factor = c[e].conductance[0] + c[e].conductance[1] + c[e].conductance[2] + c[e + 1].conductance[0] +
                              c[e + sy].conductance[1] + c[e + sz].conductance[2];
        }
    return 0;
}

int CMeshBlock::InvertDiagonal(bool transient)
{
    if (!HasCells())
        return 0;
    for (int k = 0; k < cellCount[2]; ++k)
        for (int j = 0; j < cellCount[1]; ++j)
            for (int i = 0; i < cellCount[0]; ++i) {
                CMeshCell& cell = Cell(i, j, k);
                // The test is on the conductances alone: a capacity makes no cell solvable.
                if (std::fabs(cell.factor) > 1e-7f) {
                    if (transient)
                        cell.factor += cell.capacity;
                    cell.factor = 1.0f / cell.factor;
                } else {
                    cell.factor = 0.0f;
                }
            }
    return 0;
}

int CMeshBlock::ClearBoundaryFluxes()
{
    if (skipCount != 0 || !HasCells())
        return 0;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j) {
            Cell(0, j, k).flux[0] = 0.0f;
            Cell(nx, j, k).flux[0] = 0.0f;
        }
    for (int k = 0; k <= nz; ++k)
        for (int i = 0; i <= nx; ++i) {
            Cell(i, 0, k).flux[1] = 0.0f;
            Cell(i, ny, k).flux[1] = 0.0f;
        }
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            Cell(i, j, 0).flux[2] = 0.0f;
            Cell(i, j, nz).flux[2] = 0.0f;
        }
    return 0;
}

int CMeshBlock::RelaxSweep(bool transient, double& largestChange)
{
    lastChange = 0.0f;
    if (!HasCells())
        return 0;
    float largest = 0.0f;
    bool notANumber = false;
    RelaxLayers(0, cellCount[2], transient, largest, notANumber);
    FinishSweep(transient, largest, notANumber, largestChange);
    return 0;
}

// 1. The inner flows of layer k, all from the temperatures before the update (a Jacobi sweep);
// the flows through the block's faces are the problem's. The z flows come from layer k - 1.
void CMeshBlock::RelaxLayerFlows(int k, bool withZ)
{
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    CMeshCell* c = cells.GetData();
    const int sy = EntryStride(1);
    const int sz = EntryStride(2);
    for (int j = 0; j < ny; ++j) {
        int e = EntryIndex(0, j, k);
        for (int i = 0; i < nx; ++i, ++e) {
            CMeshCell& cell = c[e];
            const float t = cell.temperature;
            if (i > 0)
                cell.flux[0] = (c[e - 1].temperature - t) * cell.conductance[0];
            if (j > 0)
                cell.flux[1] = (c[e - sy].temperature - t) * cell.conductance[1];
            if (withZ)
                cell.flux[2] = (c[e - sz].temperature - t) * cell.conductance[2];
        }
    }
}

void CMeshBlock::RelaxInterfaceFlows(int k)
{
    if (k <= 0 || k >= cellCount[2] || !HasCells())
        return;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    CMeshCell* c = cells.GetData();
    const int sz = EntryStride(2);
    for (int j = 0; j < ny; ++j) {
        int e = EntryIndex(0, j, k);
        for (int i = 0; i < nx; ++i, ++e)
            c[e].flux[2] = (c[e - sz].temperature - c[e].temperature) * c[e].conductance[2];
    }
}

// The layers are relaxed one behind the other: the flows of layer k + 1 are formed (from
// temperatures not yet moved) before layer k moves, so each entry is brought in once per sweep
// and the results are those of forming every flow first. The z flows into k0 are the caller's
// (RelaxInterfaceFlows) when k0 > 0, and those into k1 belong to the layers above.
void CMeshBlock::RelaxLayers(int k0, int k1, bool transient, float& largest, bool& notANumber)
{
    if (!HasCells() || k0 >= k1)
        return;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    CMeshCell* c = cells.GetData();
    const int sy = EntryStride(1);
    const int sz = EntryStride(2);
    RelaxLayerFlows(k0, false);
    for (int k = k0; k < k1; ++k) {
        if (k + 1 < k1)
            RelaxLayerFlows(k + 1, true);
        if (transient)
            continue;
        // 2. and 3. Each cell of layer k to the balance of its flows.
        for (int j = 0; j < ny; ++j) {
            int e = EntryIndex(0, j, k);
            for (int i = 0; i < nx; ++i, ++e) {
                CMeshCell& cell = c[e];
                const float dT = (cell.flux[0] - c[e + 1].flux[0] + cell.flux[1] - c[e + sy].flux[1] + cell.flux[2] -
                                  c[e + sz].flux[2]) *
                                 cell.factor;
                cell.temperature += dT;
                const float change = std::fabs(dT);
                if (change > largest)
                    largest = change;
                else if (change != change)
                    notANumber = true;
            }
        }
    }
}

void CMeshBlock::FinishSweep(bool transient, float largest, bool notANumber, double& largestChange)
{
    lastChange = 0.0f;
    if (!transient && HasCells()) {
        lastChange = largest / (std::fabs(meanTemperature) + 0.1f);
        // A change that is not a number is the worst of all: the solve must see it diverge.
        if (notANumber || !(lastChange <= std::numeric_limits<float>::max()))
            lastChange = std::numeric_limits<float>::infinity();
    }
    // 4.
    if (!(lastChange <= largestChange))
        largestChange = lastChange;
}

int CMeshBlock::ComputeFaceTemperatures()
{
    if (!HasCells())
        return 0;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];
    CMeshCell* c = cells.GetData();
    const int entries = cells.GetSize();
    const int sy = EntryStride(1);
    const int sz = EntryStride(2);

    // 1.
    for (int e = 0; e < entries; ++e) {
        c[e].faceTemperature[0] = c[e].faceTemperature[1] = c[e].faceTemperature[2] = 0.0f;
        c[e].cornerTemperature = 0.0f;
    }

    // 2. Each cell extrapolates its temperature to its faces and corners with the half-cell
    // resistances and its flows; a later cell overrides an earlier one at a shared entry.
    const float half = HalfOverConductivity(Conductivity());
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k) {
                const int e = EntryIndex(i, j, k);
                const float t = c[e].temperature;
                const float dx = widths[0][i];
                const float dy = widths[1][j];
                const float dz = widths[2][k];
                const float hx = half * dx / (dy * dz);
                const float hy = half * dy / (dx * dz);
                const float hz = half * dz / (dx * dy);
                // Corrections towards the lower (q) and the upper (Q) face on each axis.
                const float low[3] = {hx * c[e].flux[0], hy * c[e].flux[1], hz * c[e].flux[2]};
                const float high[3] = {-hx * c[e + 1].flux[0], -hy * c[e + sy].flux[1], -hz * c[e + sz].flux[2]};

                c[e].faceTemperature[0] = t + low[0];
                c[e + 1].faceTemperature[0] = t + high[0];
                c[e].faceTemperature[1] = t + low[1];
                c[e + sy].faceTemperature[1] = t + high[1];
                c[e].faceTemperature[2] = t + low[2];
                c[e + sz].faceTemperature[2] = t + high[2];

                static const int CORNERS[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                                  {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
                for (const auto& offset : CORNERS) {
                    const float value = t + (offset[0] ? high[0] : low[0]) + (offset[1] ? high[1] : low[1]) +
                                        (offset[2] ? high[2] : low[2]);
                    c[e + offset[0] + offset[1] * sy + offset[2] * sz].cornerTemperature = value;
                }
            }
    return 0;
}
