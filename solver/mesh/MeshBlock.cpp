#include "solver/mesh/MeshBlock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

namespace {

// The code of a face grid that cannot be made (the face mesh gives the same for a grid without
// cells).
constexpr int FACE_GRID_WITHOUT_CELLS = 990;

int AxisSlot(int axis)
{
    return axis == 0 ? 0 : axis == 1 ? 1 : 2;
}

float Mid(float a, float b)
{
    return (a + b) * 0.5f;
}

// Entries of an n0 x n1 x n2 grid, or -1 when they do not fit an int.
int CountOrOverflow(int n0, int n1, int n2)
{
    const std::int64_t count = static_cast<std::int64_t>(n0) * n1 * n2;
    return count > INT_MAX ? -1 : static_cast<int>(count);
}

// For the new cells of one axis (origins o, widths w, m of them) the range of old cells
// [first, last] that can overlap each of them, the old cells lying between the old node
// coordinates p[0..n]. An old cell outside the range shares no interval of positive length with
// the new cell, so its box intersection has no volume: skipping it leaves every sum as the walk
// over all old cells makes it. The box intersection works in double on origin + size, so the
// ranges are taken on the same ends. When the grids are not clean (a coordinate that is not finite,
// old nodes out of order, a width that is not positive) every old cell is in every range.
void OverlapRanges(const std::vector<float>& p, const float* o, const float* w, int m, std::vector<int>& first,
                   std::vector<int>& last)
{
    const int n = static_cast<int>(p.size()) - 1;
    first.assign(static_cast<size_t>(m), 0);
    last.assign(static_cast<size_t>(m), n - 1);

    bool clean = true;
    for (int a = 0; a <= n && clean; ++a)
        clean = std::isfinite(p[a]) && (a == n || p[a + 1] - p[a] > 0.0f);
    for (int i = 0; i < m && clean; ++i)
        clean = std::isfinite(o[i]) && std::isfinite(w[i]) && w[i] > 0.0f;
    if (!clean)
        return;

    // Lower ends rise strictly; upper ends are made monotone by a running maximum, which can only
    // widen a range.
    std::vector<double> lower(static_cast<size_t>(n));
    std::vector<double> upper(static_cast<size_t>(n));
    double highest = -HUGE_VAL;
    for (int a = 0; a < n; ++a) {
        lower[a] = p[a];
        highest = std::max(highest, static_cast<double>(p[a]) + static_cast<double>(p[a + 1] - p[a]));
        upper[a] = highest;
    }
    for (int i = 0; i < m; ++i) {
        const double lo = o[i];
        const double hi = lo + static_cast<double>(w[i]);
        first[i] = static_cast<int>(std::upper_bound(upper.begin(), upper.end(), lo) - upper.begin());
        last[i] = static_cast<int>(std::lower_bound(lower.begin(), lower.end(), hi) - lower.begin()) - 1;
    }
}

} // namespace

CMeshBlock::CMeshBlock() = default;

CMeshBlock::~CMeshBlock()
{
    ClearFaceMeshes();
}

CMeshBlock& CMeshBlock::operator=(const CMeshBlock& block)
{
    if (this == &block)
        return *this;
    box.SetBox(block.box);
    meanTemperature = block.meanTemperature;
    lastChange = block.lastChange;
    firstIndex = block.firstIndex;
    secondIndex = block.secondIndex;
    material = block.material;
    for (int f = 0; f < FACE_COUNT; ++f)
        faces[f] = block.faces[f];
    return *this;
}

int CMeshBlock::SetBox(const CBox3D& b)
{
    box.SetBox(b);
    for (int f = 0; f < FACE_COUNT; ++f) {
        faces[f].thickness = box.size.GetAxis(CBlockFace::NormalAxis(f));
        faces[f].area =
            box.size.GetAxis(CBlockFace::InPlaneAxis(f, 0)) * box.size.GetAxis(CBlockFace::InPlaneAxis(f, 1));
    }
    // Written as "not at least" so that a size that is not a number is refused too.
    for (int f = 0; f < FACE_COUNT; ++f) {
        const float t = faces[f].thickness;
        const float a = faces[f].area;
        if (!std::isfinite(t) || !(t >= 0.0009))
            return BLOCK_TOO_THIN;
        if (!std::isfinite(a) || !(a >= 9e-7))
            return BLOCK_FACE_TOO_SMALL;
    }
    return 0;
}

void CMeshBlock::SetNodes(int axis, const float* values, int count)
{
    const int a = AxisSlot(axis);
    if (count < 0)
        count = 0;
    nodes[a].SetSize(count);
    widths[a].SetSize(count > 0 ? count - 1 : 0);
    for (int n = 0; n < count; ++n)
        nodes[a][n] = values[n];
    for (int n = 0; n + 1 < count; ++n)
        widths[a][n] = values[n + 1] - values[n];
}

bool CMeshBlock::HasCells() const
{
    if (cellCount[0] <= 0 || cellCount[1] <= 0 || cellCount[2] <= 0)
        return false;
    return CountOrOverflow(cellCount[0] + 1, cellCount[1] + 1, cellCount[2] + 1) == cells.GetSize();
}

int CMeshBlock::EntryStride(int axis) const
{
    switch (AxisSlot(axis)) {
    case 0:
        return 1;
    case 1:
        return cellCount[0] + 1;
    default:
        return (cellCount[0] + 1) * (cellCount[1] + 1);
    }
}

int CMeshBlock::FaceEntryIndex(int face, int u, int v, int n) const
{
    int address[3];
    address[CBlockFace::InPlaneAxis(face, 0)] = u;
    address[CBlockFace::InPlaneAxis(face, 1)] = v;
    address[CBlockFace::NormalAxis(face)] = n;
    return EntryIndex(address[0], address[1], address[2]);
}

float CMeshBlock::Conductivity() const
{
    return material ? material->conductivity.ToFloat(nullptr) : 0.0f;
}

int CMeshBlock::ComputeInitialValues()
{
    int count[3];
    for (int a = 0; a < 3; ++a)
        count[a] = nodes[a].GetSize() - 1;

    auto noValues = [this]() {
        initialValues.SetSize(0);
        for (int a = 0; a < 3; ++a)
            initialCount[a] = 0;
    };
    // 1. One cell per axis starts from the block's mean temperature without carried values; an
    // axis without a cell leaves nothing to carry (building the cells refuses it).
    if ((count[0] == 1 && count[1] == 1 && count[2] == 1) || count[0] < 1 || count[1] < 1 || count[2] < 1) {
        noValues();
        return 0;
    }
    for (int a = 0; a < 3; ++a) {
        if (widths[a].GetSize() < count[a]) {
            noValues();
            return BLOCK_AXIS_WITHOUT_CELL;
        }
    }

    // 2. Sized to the new cells.
    const int total = CountOrOverflow(count[0], count[1], count[2]);
    if (total < 0) {
        noValues();
        return BLOCK_TOO_MANY_CELLS;
    }
    try {
        // Every value is set below: the old ones need not be copied into larger storage.
        if (total > initialValues.GetCapacity())
            initialValues.RemoveAll();
        initialValues.SetSize(total);
    } catch (const std::bad_alloc&) {
        initialValues.RemoveAll();
        noValues();
        return BLOCK_TOO_MANY_CELLS;
    }
    for (int a = 0; a < 3; ++a)
        initialCount[a] = count[a];

    // 3. Without current cells every new cell starts at the block's temperature.
    const bool hasCells = HasCells();
    for (int n = 0; n < total; ++n)
        initialValues[n] = hasCells ? 0.0f : meanTemperature;
    if (!hasCells)
        return 0;

    // 4. The volume-weighted average of the current temperatures over each new cell. Only the
    // current cells that can overlap a new cell on every axis are visited, in the order of a walk
    // over all of them, so the sums are the same.
    std::vector<int> first[3];
    std::vector<int> last[3];
    for (int a = 0; a < 3; ++a) {
        std::vector<float> old(static_cast<size_t>(cellCount[a] + 1));
        for (int n = 0; n <= cellCount[a]; ++n) {
            const int e = n * EntryStride(a);
            old[n] = cells[e].position.GetAxis(a);
        }
        OverlapRanges(old, nodes[a].GetData(), widths[a].GetData(), count[a], first[a], last[a]);
    }
    // The overlap of a new cell with a current one is the product of their overlaps on the three
    // axes, the sizes of their intersection box: each axis's overlaps are taken once, for every new
    // layer and each current layer in its range, instead of once per pair of cells.
    std::vector<float> overlap[3];
    std::vector<size_t> overlapStart[3];
    for (int a = 0; a < 3; ++a) {
        overlapStart[a].assign(static_cast<size_t>(count[a]) + 1, 0);
        for (int i = 0; i < count[a]; ++i) {
            const int span = std::max(0, last[a][i] - first[a][i] + 1);
            overlapStart[a][static_cast<size_t>(i) + 1] = overlapStart[a][static_cast<size_t>(i)] + static_cast<size_t>(span);
        }
        overlap[a].assign(overlapStart[a].back(), 0.0f);
        const int stride = EntryStride(a);
        for (int i = 0; i < count[a]; ++i) {
            for (int n = first[a][i]; n <= last[a][i]; ++n) {
                const float low = cells[n * stride].position.GetAxis(a);
                const float high = cells[(n + 1) * stride].position.GetAxis(a);
                float origin = 0.0f;
                float size = 0.0f;
                if (IntersectIntervals(nodes[a][i], widths[a][i], low, high - low, origin, size))
                    overlap[a][overlapStart[a][static_cast<size_t>(i)] + static_cast<size_t>(n - first[a][i])] = size;
            }
        }
    }
    for (int k = 0; k < count[2]; ++k) {
        for (int j = 0; j < count[1]; ++j) {
            for (int i = 0; i < count[0]; ++i) {
                const float newVolume = widths[0][i] * widths[1][j] * widths[2][k];
                const float* ox = overlap[0].data() + overlapStart[0][static_cast<size_t>(i)];
                const float* oy = overlap[1].data() + overlapStart[1][static_cast<size_t>(j)];
                const float* oz = overlap[2].data() + overlapStart[2][static_cast<size_t>(k)];
                // Summed in double: in a block of a size near the float range an overlap volume
                // times a temperature leaves it, and the value would come out infinite.
                double value = 0.0;
                for (int a = first[0][i]; a <= last[0][i]; ++a) {
                    for (int b = first[1][j]; b <= last[1][j]; ++b) {
                        for (int c = first[2][k]; c <= last[2][k]; ++c) {
                            const float volume = ox[a - first[0][i]] * oy[b - first[1][j]] * oz[c - first[2][k]];
                            if (volume > 1e-14)
                                value += static_cast<double>(volume) * Cell(a, b, c).temperature / newVolume;
                        }
                    }
                }
                initialValues[i + count[0] * (j + count[1] * k)] = static_cast<float>(value);
            }
        }
    }
    return 0;
}

int CMeshBlock::BuildCells()
{
    // 1.
    ClearFaceMeshes();

    // On a failure the block keeps no cells and its faces no links into them.
    auto fail = [this](int code) {
        cells.SetSize(0);
        for (int f = 0; f < FACE_COUNT; ++f) {
            faces[f].ResetLinks(0, 0);
            faces[f].hasLinks = 0;
            faces[f].ClearAmbianceCells();
        }
        return code;
    };

    // 2. The counts, axis by axis.
    for (int a = 0; a < 3; ++a) {
        cellCount[a] = nodes[a].GetSize() - 1;
        if (cellCount[a] <= 0)
            return fail(BLOCK_AXIS_WITHOUT_CELL);
        if (widths[a].GetSize() < cellCount[a])
            return fail(BLOCK_AXIS_WITHOUT_CELL);
    }
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];

    // 3. One entry per node; the storage grows only when it must, and then without the old
    // entries: every entry is set afresh below, and the old grid's temperatures have already been
    // carried over, so holding them beside the new ones would only raise the peak.
    const int entries = CountOrOverflow(nx + 1, ny + 1, nz + 1);
    if (entries < 0)
        return fail(BLOCK_TOO_MANY_CELLS);
    try {
        if (entries > cells.GetCapacity())
            cells.RemoveAll();
        cells.SetSize(entries);
    } catch (const std::bad_alloc&) {
        cells.RemoveAll();
        return fail(BLOCK_TOO_MANY_CELLS);
    }

    // 4. and 5. Every entry starts afresh (nothing of the previous mesh survives in reused
    // storage): its node, and for a cell the block's temperature and its volume.
    int e = 0;
    for (int k = 0; k <= nz; ++k) {
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i, ++e) {
                CMeshCell& cell = cells[e];
                cell = CMeshCell();
                cell.position = CPoint3D(nodes[0][i], nodes[1][j], nodes[2][k]);
                if (i < nx && j < ny && k < nz) {
                    cell.temperature = meanTemperature;
                    cell.volume = widths[0][i] * widths[1][j] * widths[2][k];
                }
            }
        }
    }

    // 6. The faces' counts, empty link tables and layers; which cells of a face in contact face
    // the ambiance is the problem's to find on the new grids.
    for (int f = 0; f < FACE_COUNT; ++f) {
        CBlockFace& face = faces[f];
        face.cellCount[0] = cellCount[CBlockFace::InPlaneAxis(f, 0)];
        face.cellCount[1] = cellCount[CBlockFace::InPlaneAxis(f, 1)];
        face.cellCount[2] = cellCount[CBlockFace::NormalAxis(f)];
        face.ResetLinks(face.cellCount[0], face.cellCount[1]);
        face.hasLinks = 0;
        face.ClearAmbianceCells();
        if (CBlockFace::IsUpperFace(f)) {
            face.nodeLayer = face.cellCount[2];
            face.cellLayer = face.cellCount[2] - 1;
        } else {
            face.nodeLayer = 0;
            face.cellLayer = 0;
        }
    }
    return 0;
}

int CMeshBlock::BuildMesh(bool withFaceMeshes)
{
    const int code = BuildCells();
    if (code != 0)
        return code;
    return withFaceMeshes ? DefinitionMaillageDeFace() : 0;
}

int CMeshBlock::DefinitionMaillageDeFace()
{
    for (int f = 0; f < FACE_COUNT; ++f) {
        const int code = BuildFaceMesh(f);
        if (code != 0)
            return code;
    }
    return 0;
}

int CMeshBlock::BuildFaceMesh(int f)
{
    if (f < 0 || f >= FACE_COUNT) {
        std::fputs("pb DefinitionMaillageDeFace\n", stdout);
        std::fflush(stdout);
        return BLOCK_BAD_FACE;
    }
    CBlockFace& face = faces[f];
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    const int normal = CBlockFace::NormalAxis(f);
    // The face must describe this block's grid (a face copied from another block carries that
    // block's counts): otherwise the walk below would leave the entries.
    const bool matches = HasCells() && nu == cellCount[CBlockFace::InPlaneAxis(f, 0)] &&
                         nv == cellCount[CBlockFace::InPlaneAxis(f, 1)] && face.cellCount[2] == cellCount[normal] &&
                         face.nodeLayer == (CBlockFace::IsUpperFace(f) ? cellCount[normal] : 0) &&
                         face.cellLayer == (CBlockFace::IsUpperFace(f) ? cellCount[normal] - 1 : 0);
    if (!matches) {
        face.mesh.Clear();
        return FACE_GRID_WITHOUT_CELLS;
    }

    // 1.
    const int code = face.mesh.SetGridSize(nu, nv);
    if (code != 0)
        return code;

    // 2. Grid corners: the nodes of the face's node layer.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            face.mesh.vertices[j * (nu + 1) + i].point =
                CBlockFace::FaceFramePoint(f, cells[FaceNodeIndex(f, i, j)].position);

    // 3. Centres: the middle of the cell face that lies on the block face.
    const int corners = (nu + 1) * (nv + 1);
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            int address[3];
            address[CBlockFace::InPlaneAxis(f, 0)] = i;
            address[CBlockFace::InPlaneAxis(f, 1)] = j;
            address[normal] = face.cellLayer;
            CPoint3D centre;
            MilCell(f, address[0], address[1], address[2], centre);
            face.mesh.vertices[corners + j * nu + i].point = CBlockFace::FaceFramePoint(f, centre);
        }
    }

    // 5. Four triangles around each centre, turning so that they face out of the block: counter-
    // clockwise in the face frame on faces 1, 2 and 4, clockwise on faces 0, 3 and 5 (the frames
    // of faces 2 and 3 and of 4 and 5 are left-handed).
    const bool counterClockwise = f == 1 || f == 2 || f == 4;
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const int t = 4 * (j * nu + i);
            const int c = corners + j * nu + i;
            const int ll = j * (nu + 1) + i;
            const int lr = ll + 1;
            const int ul = ll + nu + 1;
            const int ur = ul + 1;
            if (counterClockwise) {
                face.mesh.SetTriangle(t, c, ll, lr);
                face.mesh.SetTriangle(t + 1, c, ul, ll);
                face.mesh.SetTriangle(t + 2, c, ur, ul);
                face.mesh.SetTriangle(t + 3, c, lr, ur);
            } else {
                face.mesh.SetTriangle(t, c, lr, ll);
                face.mesh.SetTriangle(t + 1, c, ll, ul);
                face.mesh.SetTriangle(t + 2, c, ul, ur);
                face.mesh.SetTriangle(t + 3, c, ur, lr);
            }
        }
    }
    return 0;
}

void CMeshBlock::InitTemperatures(float value)
{
    if (!HasCells())
        return;
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];
    // Carried values are used only when they were made for this grid.
    const bool carried = initialValues.GetSize() > 0 && initialCount[0] == nx && initialCount[1] == ny &&
                         initialCount[2] == nz && initialValues.GetSize() == nx * ny * nz;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                Cell(i, j, k).temperature = carried ? initialValues[i + nx * (j + ny * k)] : value;
}

float CMeshBlock::MeanTemperature() const
{
    if (!HasCells())
        return meanTemperature;
    long double sum = 0.0L;
    for (int k = 0; k < cellCount[2]; ++k)
        for (int j = 0; j < cellCount[1]; ++j)
            for (int i = 0; i < cellCount[0]; ++i) {
                const CMeshCell& cell = Cell(i, j, k);
                sum += static_cast<long double>(cell.volume) * cell.temperature;
            }
    const float volume = box.size.x * box.size.y * box.size.z;
    return static_cast<float>(sum / (static_cast<double>(volume) + 5e-12));
}

void CMeshBlock::MilCell(int face, int i, int j, int k, CPoint3D& out) const
{
    const int nx = cellCount[0];
    const int ny = cellCount[1];
    const int nz = cellCount[2];
    if (!HasCells() || i < 0 || j < 0 || k < 0 || i > nx || j > ny || k > nz)
        return;
    const CPoint3D& p = Cell(i, j, k).position;
    out = p;
    if (face < -1 || face > 5) {
        std::fputs("pb MilCell\n", stdout);
        std::fflush(stdout);
        std::getchar();
        return;
    }
    if (i == nx || j == ny || k == nz)
        return;

    const CPoint3D& px = Cell(i + 1, j, k).position;
    const CPoint3D& py = Cell(i, j + 1, k).position;
    const CPoint3D& pz = Cell(i, j, k + 1).position;
    switch (face) {
    case -1:
        out = CPoint3D(Mid(p.x, px.x), Mid(p.y, py.y), Mid(p.z, pz.z));
        break;
    case 0:
        out = CPoint3D(Mid(p.x, px.x), Mid(p.y, py.y), p.z);
        break;
    case 1: {
        const CPoint3D& pzx = Cell(i + 1, j, k + 1).position;
        const CPoint3D& pzy = Cell(i, j + 1, k + 1).position;
        out = CPoint3D(Mid(pz.x, pzx.x), Mid(pz.y, pzy.y), pz.z);
        break;
    }
    case 2:
        out = CPoint3D(p.x, Mid(p.y, py.y), Mid(p.z, pz.z));
        break;
    case 3: {
        const CPoint3D& pxy = Cell(i + 1, j + 1, k).position;
        const CPoint3D& pxz = Cell(i + 1, j, k + 1).position;
        out = CPoint3D(px.x, Mid(px.y, pxy.y), Mid(px.z, pxz.z));
        break;
    }
    case 4:
        out = CPoint3D(Mid(p.x, px.x), p.y, Mid(p.z, pz.z));
        break;
    default: {
        const CPoint3D& pyx = Cell(i + 1, j + 1, k).position;
        const CPoint3D& pyz = Cell(i, j + 1, k + 1).position;
        out = CPoint3D(Mid(py.x, pyx.x), py.y, Mid(py.z, pyz.z));
        break;
    }
    }
}

void CMeshBlock::ComputeRefinementCriteria()
{
    // 1.
    if (!HasCells()) {
        for (int a = 0; a < 3; ++a)
            axisCriterion[a] = 0.0f;
        return;
    }
    for (int a = 0; a < 3; ++a)
        axisCriterion[a] = -1e12f;

    // 2.
    const float lambda = Conductivity();
    for (int k = 0; k < cellCount[2]; ++k) {
        for (int j = 0; j < cellCount[1]; ++j) {
            for (int i = 0; i < cellCount[0]; ++i) {
                float byAxis[3];
                for (int a = 0; a < 3; ++a) {
                    byAxis[a] = RefinementCriterionFor(a, i, j, k, lambda);
                    axisCriterion[a] = std::max(axisCriterion[a], byAxis[a]);
                }
                Cell(i, j, k).criterion = byAxis[0] + byAxis[1] + byAxis[2];
            }
        }
    }
}

float CMeshBlock::RefinementCriterion(int axis, int i, int j, int k) const
{
    return RefinementCriterionFor(axis, i, j, k, Conductivity());
}

float CMeshBlock::RefinementCriterionFor(int axis, int i, int j, int k, float lambda) const
{
    if (!(lambda > 0.0f) || !std::isfinite(lambda) || axis < 0 || axis > 2)
        return 0.0f;
    if (!HasCells() || i < 0 || j < 0 || k < 0 || i >= cellCount[0] || j >= cellCount[1] || k >= cellCount[2])
        return 0.0f;
    const float dx = widths[0][i];
    const float dy = widths[1][j];
    const float dz = widths[2][k];
    const CMeshCell& cell = Cell(i, j, k);
    const float dqx = std::fabs(Cell(i + 1, j, k).flux[0] - cell.flux[0]);
    const float dqy = std::fabs(Cell(i, j + 1, k).flux[1] - cell.flux[1]);
    const float dqz = std::fabs(Cell(i, j, k + 1).flux[2] - cell.flux[2]);
    switch (axis) {
    case 0:
        return std::sqrt(dqz * dqy / (dy * dz)) / std::sqrt(lambda);
    case 1:
        return std::sqrt(dqz * dqx / (dx * dz)) / std::sqrt(lambda);
    default:
        return std::sqrt(dqy * dqx / (dx * dy)) / std::sqrt(lambda);
    }
}

void CMeshBlock::ClearFaceMeshes()
{
    for (int f = 0; f < FACE_COUNT; ++f)
        faces[f].Clear();
}

int CMeshBlock::RecordFaceToFace(int index)
{
    static const int FACE_OF_POSITION[FACE_COUNT] = {2, 3, 4, 5, 0, 1};
    return index >= 0 && index < FACE_COUNT ? FACE_OF_POSITION[index] : -1;
}
