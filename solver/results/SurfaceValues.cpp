// The values at the vertices of the free faces (see SurfaceValues.h).
//
// A cell's estimate at a point. Along each axis the point lies at the cell's centre c plus an
// offset s (at most half the width w). The flows through the cell's two faces on the axis give
// the gradient at each face, gl and gh (flow over conductivity and face area, with the sign of
// the axis); taken as varying linearly across the cell, the gradient carries the temperature from
// the centre to the point by s (gl + gh) / 2 + s^2 (gh - gl) / (2 w). At a face (s = w / 2) that
// is w (gl + 3 gh) / 8: the temperature of a field of constant curvature, whose face gradients
// the flows give to second order, where the gradient of the near face alone (w gh / 2) would
// overshoot by the curvature times w^2 / 8.
//
// The cells around a point. At a border point the free faces that hold it (found through the
// index below, also those whose edge passes the point between their nodes) give the first blocks;
// every face of those blocks that holds the point leads to the blocks in contact with it that
// hold it too, so that a block that touches the point only across faces (the block diagonally
// behind an inside corner) counts as well. In each block, the cells whose closed extent holds the
// point: two along an axis where it lies on a node, one elsewhere.
//
// The index. Every border point of every free face is given the numbers of the clusters its three
// coordinates fall in (coordinates of all border points sorted per axis, those closer than the
// tolerance of the model chained into one cluster), so that points at one position share one key
// and the points of one key form one group. Every free face adds its four edges as segments of a
// line along an axis (the other two coordinates' clusters) with the clusters of their ends. A
// group then finds, per axis, the segments of its line that hold it. All of it is sorted arrays
// and binary searches: the cost grows as the border points times their logarithm.
#include "solver/results/SurfaceValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>

namespace
{

// Whether the face's counts and layer describe the block's grid: a face copied from another
// block carries that block's counts, and a walk over them would leave the entries.
bool FaceOfGrid(const CMeshBlock& block, int f)
{
    const CBlockFace& face = block.faces[f];
    const int normal = CBlockFace::NormalAxis(f);
    return block.HasCells() && face.cellCount[0] == block.cellCount[CBlockFace::InPlaneAxis(f, 0)] &&
           face.cellCount[1] == block.cellCount[CBlockFace::InPlaneAxis(f, 1)] &&
           face.nodeLayer == (CBlockFace::IsUpperFace(f) ? block.cellCount[normal] : 0);
}

// Position of border point (i, j) of a face of nu x nv cells among its 2 (nu + nv) border points:
// the row j = 0, the row j = nv, then the column i = 0 and the column i = nu without their ends;
// -1 for an inner corner.
int BorderIndex(int nu, int nv, int i, int j)
{
    if (j == 0)
        return i;
    if (j == nv)
        return nu + 1 + i;
    if (i == 0)
        return 2 * (nu + 1) + j - 1;
    if (i == nu)
        return 2 * (nu + 1) + nv - 1 + j - 1;
    return -1;
}

// The cells [first, last] of the block along axis a whose closed extent holds coordinate x: the
// two beside a node within the tolerance, else the one around x; first > last outside the block.
void CellsAround(const CMeshBlock& block, int a, double x, double tolerance, int& first, int& last)
{
    const int n = block.cellCount[a];
    first = 0;
    last = -1;
    if (block.nodes[a].GetSize() != n + 1)
        return;
    const float* nodes = block.nodes[a].GetData();
    if (x < nodes[0] - tolerance || x > nodes[n] + tolerance)
        return;
    const int above = static_cast<int>(std::lower_bound(nodes, nodes + n + 1, static_cast<float>(x)) - nodes);
    for (int t = std::max(above - 1, 0); t <= std::min(above, n); ++t)
        if (std::fabs(nodes[t] - x) <= tolerance) {
            first = std::max(t - 1, 0);
            last = std::min(t, n - 1);
            return;
        }
    first = last = std::clamp(above - 1, 0, n - 1);
}

bool HoldsPoint(const CMeshBlock& block, const CPoint3D& x, double tolerance)
{
    for (int a = 0; a < 3; ++a) {
        const double low = block.box.origin.GetAxis(a);
        const double high = low + block.box.size.GetAxis(a);
        if (!(x.GetAxis(a) >= low - tolerance && x.GetAxis(a) <= high + tolerance))
            return false;
    }
    return true;
}

// Whether face f of the block holds the point: in its plane and inside its rectangle.
bool FaceHoldsPoint(const CMeshBlock& block, int f, const CPoint3D& x, double tolerance)
{
    const int normal = CBlockFace::NormalAxis(f);
    const double plane = block.box.origin.GetAxis(normal) +
                         (CBlockFace::IsUpperFace(f) ? static_cast<double>(block.box.size.GetAxis(normal)) : 0.0);
    return std::fabs(x.GetAxis(normal) - plane) <= tolerance && HoldsPoint(block, x, tolerance);
}

// The estimate of cell (i, j, k) at point x (see the top of the file), and its distance to x.
double CellEstimate(const CMeshBlock& block, int i, int j, int k, const CPoint3D& x, double lambda, double& distance)
{
    const int e = block.EntryIndex(i, j, k);
    const CMeshCell* c = block.cells.GetData();
    double value = c[e].temperature;
    double squares = 0.0;
    const int at[3] = {i, j, k};
    for (int a = 0; a < 3; ++a) {
        const double low = block.nodes[a][at[a]];
        const double high = block.nodes[a][at[a] + 1];
        const double w = high - low;
        const double area = block.CellFaceArea(a, i, j, k);
        if (!(w > 0.0) || !(area > 0.0))
            continue;
        const double s = std::clamp(x.GetAxis(a) - 0.5 * (low + high), -0.5 * w, 0.5 * w);
        const double gl = -c[e].flux[a] / (lambda * area);
        const double gh = -c[e + block.EntryStride(a)].flux[a] / (lambda * area);
        value += s * 0.5 * (gl + gh) + s * s * (gh - gl) / (2.0 * w);
        squares += s * s;
    }
    distance = std::sqrt(squares);
    return value;
}

// The value at point x from the cells of the blocks listed that hold it, held to [lowest,
// highest]: the imposed temperature of a face of imposed temperature that holds the point (their
// mean where several do), else the estimates of the cells, each by its conductivity over its
// distance to the point.
float PointValue(const CMeshBlock* blocks, const int* listed, int count, const CPoint3D& x, double tolerance,
                 float lowest, float highest)
{
    double sum = 0.0;
    double weights = 0.0;
    double imposed = 0.0;
    int imposedCount = 0;
    for (int n = 0; n < count; ++n) {
        const CMeshBlock& block = blocks[listed[n]];
        const double lambda = block.Conductivity();
        if (!block.HasCells() || !(lambda > 0.0) || !std::isfinite(lambda))
            continue;
        int first[3];
        int last[3];
        bool holds = true;
        for (int a = 0; a < 3; ++a) {
            CellsAround(block, a, x.GetAxis(a), tolerance, first[a], last[a]);
            holds = holds && first[a] <= last[a];
        }
        if (!holds)
            continue;
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            if (face.neighbours.GetSize() == 0 && face.input.type == FACE_TYPE_DI &&
                FaceHoldsPoint(block, f, x, tolerance)) {
                imposed += face.input.temperature;
                ++imposedCount;
            }
        }
        for (int k = first[2]; k <= last[2]; ++k)
            for (int j = first[1]; j <= last[1]; ++j)
                for (int i = first[0]; i <= last[0]; ++i) {
                    double distance = 0.0;
                    const double estimate = CellEstimate(block, i, j, k, x, lambda, distance);
                    if (!std::isfinite(estimate))
                        continue;
                    const double weight = lambda / std::max(distance, 1e-12);
                    sum += weight * estimate;
                    weights += weight;
                }
    }
    double value = imposedCount > 0 ? imposed / imposedCount : weights > 0.0 ? sum / weights : 0.5 * (lowest + highest);
    if (!std::isfinite(value))
        value = 0.5 * (lowest + highest);
    return std::clamp(static_cast<float>(value), lowest, highest);
}

// The blocks that hold point x: those listed, and every block in contact with a face of a listed
// block that holds the point, if it holds the point too, on and on.
void BlocksAround(const CMeshBlock* blocks, int count, const CPoint3D& x, double tolerance, std::vector<int>& listed)
{
    for (size_t n = 0; n < listed.size(); ++n) {
        const CMeshBlock& block = blocks[listed[n]];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CDynArray<int>& neighbours = block.faces[f].neighbours;
            if (neighbours.GetSize() == 0 || !FaceHoldsPoint(block, f, x, tolerance))
                continue;
            for (int m = 0; m < neighbours.GetSize(); ++m) {
                const int other = neighbours[m];
                if (other < 0 || other >= count || std::find(listed.begin(), listed.end(), other) != listed.end())
                    continue;
                if (HoldsPoint(blocks[other], x, tolerance))
                    listed.push_back(other);
            }
        }
    }
}

// The range the values are held to: that of the ambient and imposed temperatures of the free
// faces, which bounds a steady field that nothing else drives. A model with a face of imposed
// flux, or without any ambiance, has no such bound: its range is unbounded.
void ValueRange(const CMeshBlock* blocks, int count, float& lowest, float& highest)
{
    bool first = true;
    bool driven = false;
    for (int b = 0; b < count; ++b)
        for (const CBlockFace& face : blocks[b].faces) {
            if (face.neighbours.GetSize() != 0)
                continue;
            const CFaceCondition& input = face.input;
            if (input.type == FACE_TYPE_NN && input.flux != 0.0f)
                driven = true;
            if ((input.type != FACE_TYPE_PT && input.type != FACE_TYPE_DI) || !std::isfinite(input.temperature))
                continue;
            lowest = first || input.temperature < lowest ? input.temperature : lowest;
            highest = first || input.temperature > highest ? input.temperature : highest;
            first = false;
        }
    if (first || driven) {
        lowest = -std::numeric_limits<float>::max();
        highest = std::numeric_limits<float>::max();
    }
}

// The edges of a face: the rows j = 0 and j = nv run along the first in-plane axis, the columns
// i = 0 and i = nu along the second.
constexpr int EDGE_COUNT = 4;
bool IsRowEdge(int edge)
{
    return edge < 2;
}

struct CFreeFace {
    int block;
    int face;
    int nu;
    int nv;
    int offset; // of its border points
};

// An edge of a free face as a segment of a line along an axis: the clusters of the other two
// coordinates (the lower axis first) and of the ends along the axis.
struct CSegment {
    int axis;
    int line[2];
    int start;
    int end;
    int face; // in the free faces
};

bool LineBefore(const CSegment& a, const CSegment& b)
{
    if (a.axis != b.axis)
        return a.axis < b.axis;
    if (a.line[0] != b.line[0])
        return a.line[0] < b.line[0];
    return a.line[1] < b.line[1];
}

using CKey = std::array<int, 3>;

// The two axes other than a, the lower first.
void OtherAxes(int a, int& first, int& second)
{
    first = a == 0 ? 1 : 0;
    second = a == 2 ? 1 : 2;
}

// The index under construction; it lives for the time of CSurfaceValues::Build.
class CBorderIndex
{
  public:
    CBorderIndex(const CMeshBlock* blocks, int count) : m_blocks(blocks), m_count(count) {}

    // The free faces, their border points' keys, the groups and the segments.
    void Make();
    // The value of every border point, in the order of the free faces' offsets, held to the range.
    std::vector<float> Values(float lowest, float highest) const;

    const std::vector<CFreeFace>& Faces() const { return m_faces; }
    double Tolerance() const { return m_tolerance; }

  private:
    CPoint3D Position(int point) const;
    // Point t (0 to n) along an edge of a free face.
    int EdgePoint(const CFreeFace& face, int edge, int t) const;
    void MakeKeys();
    void MakeSegments();
    // The free faces whose border holds the point of key c.
    void CollectFaces(const CKey& c, std::vector<int>& found) const;

    const CMeshBlock* m_blocks;
    int m_count;
    std::vector<CFreeFace> m_faces;
    // Per border point: its free face and its key.
    std::vector<int> m_pointFace;
    std::vector<CKey> m_keys;
    // Per border point its group; per group its first point.
    std::vector<int> m_group;
    std::vector<int> m_groupPoint;
    // Sorted by line, then start; m_reach[s] is the farthest end of the segments of its line up to s.
    std::vector<CSegment> m_segments;
    std::vector<int> m_reach;
    double m_tolerance = 0.0;
};

CPoint3D CBorderIndex::Position(int point) const
{
    const CFreeFace& face = m_faces[static_cast<size_t>(m_pointFace[static_cast<size_t>(point)])];
    const int k = point - face.offset;
    const int row = face.nu + 1;
    int i = k;
    int j = 0;
    if (k >= 2 * row) {
        const int r = k - 2 * row;
        const int inner = face.nv - 1;
        i = r < inner ? 0 : face.nu;
        j = (r < inner ? r : r - inner) + 1;
    } else if (k >= row) {
        i = k - row;
        j = face.nv;
    }
    const CMeshBlock& block = m_blocks[face.block];
    return block.cells[block.FaceNodeIndex(face.face, i, j)].position;
}

int CBorderIndex::EdgePoint(const CFreeFace& face, int edge, int t) const
{
    if (IsRowEdge(edge))
        return face.offset + BorderIndex(face.nu, face.nv, t, edge == 0 ? 0 : face.nv);
    return face.offset + BorderIndex(face.nu, face.nv, edge == 2 ? 0 : face.nu, t);
}

void CBorderIndex::Make()
{
    int points = 0;
    for (int b = 0; b < m_count; ++b)
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CMeshBlock& block = m_blocks[b];
            if (block.faces[f].neighbours.GetSize() != 0 || !FaceOfGrid(block, f))
                continue;
            m_faces.push_back(CFreeFace{b, f, block.faces[f].cellCount[0], block.faces[f].cellCount[1], points});
            points += 2 * (m_faces.back().nu + m_faces.back().nv);
        }
    m_pointFace.resize(static_cast<size_t>(points));
    for (size_t n = 0; n < m_faces.size(); ++n) {
        const int end = n + 1 < m_faces.size() ? m_faces[n + 1].offset : points;
        std::fill(m_pointFace.begin() + m_faces[n].offset, m_pointFace.begin() + end, static_cast<int>(n));
    }
    MakeKeys();
    MakeSegments();
}

void CBorderIndex::MakeKeys()
{
    const size_t points = m_pointFace.size();
    // The tolerance of equal coordinates, as for points near each other, taken from the largest
    // coordinate of the model so that it is the same everywhere.
    double largest = 0.0;
    for (size_t p = 0; p < points; ++p) {
        const CPoint3D at = Position(static_cast<int>(p));
        for (int a = 0; a < 3; ++a)
            largest = std::max(largest, std::fabs(static_cast<double>(at.GetAxis(a))));
    }
    const double tolerance = largest * 1e-6 + 5e-7;
    m_tolerance = tolerance;
    m_tolerance = tolerance;

    m_keys.assign(points, CKey{0, 0, 0});
    std::vector<float> sorted;
    std::vector<int> cluster;
    for (int a = 0; a < 3; ++a) {
        sorted.resize(points);
        for (size_t p = 0; p < points; ++p)
            sorted[p] = Position(static_cast<int>(p)).GetAxis(a);
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        cluster.assign(sorted.size(), 0);
        for (size_t n = 1; n < sorted.size(); ++n)
            cluster[n] = cluster[n - 1] + (static_cast<double>(sorted[n]) - sorted[n - 1] > tolerance ? 1 : 0);
        for (size_t p = 0; p < points; ++p) {
            const float x = Position(static_cast<int>(p)).GetAxis(a);
            m_keys[p][static_cast<size_t>(a)] =
                cluster[static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin())];
        }
    }

    std::vector<int> order(points);
    for (size_t p = 0; p < points; ++p)
        order[p] = static_cast<int>(p);
    std::sort(order.begin(), order.end(), [this](int x, int y) {
        const CKey& a = m_keys[static_cast<size_t>(x)];
        const CKey& b = m_keys[static_cast<size_t>(y)];
        return a != b ? a < b : x < y;
    });
    m_group.assign(points, 0);
    for (size_t n = 0; n < points; ++n) {
        const size_t p = static_cast<size_t>(order[n]);
        if (n == 0 || m_keys[p] != m_keys[static_cast<size_t>(order[n - 1])])
            m_groupPoint.push_back(order[n]);
        m_group[p] = static_cast<int>(m_groupPoint.size()) - 1;
    }
}

void CBorderIndex::MakeSegments()
{
    m_segments.reserve(m_faces.size() * EDGE_COUNT);
    for (size_t n = 0; n < m_faces.size(); ++n) {
        const CFreeFace& face = m_faces[n];
        for (int edge = 0; edge < EDGE_COUNT; ++edge) {
            const int axis = CBlockFace::InPlaneAxis(face.face, IsRowEdge(edge) ? 0 : 1);
            const CKey& first = m_keys[static_cast<size_t>(EdgePoint(face, edge, 0))];
            const CKey& last = m_keys[static_cast<size_t>(EdgePoint(face, edge, IsRowEdge(edge) ? face.nu : face.nv))];
            int other1 = 0;
            int other2 = 0;
            OtherAxes(axis, other1, other2);
            m_segments.push_back(CSegment{axis,
                                          {first[static_cast<size_t>(other1)], first[static_cast<size_t>(other2)]},
                                          first[static_cast<size_t>(axis)],
                                          last[static_cast<size_t>(axis)],
                                          static_cast<int>(n)});
        }
    }
    std::sort(m_segments.begin(), m_segments.end(), [](const CSegment& a, const CSegment& b) {
        if (LineBefore(a, b) || LineBefore(b, a))
            return LineBefore(a, b);
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    m_reach.resize(m_segments.size());
    for (size_t s = 0; s < m_segments.size(); ++s) {
        const bool sameLine = s > 0 && !LineBefore(m_segments[s - 1], m_segments[s]);
        m_reach[s] = sameLine ? std::max(m_reach[s - 1], m_segments[s].end) : m_segments[s].end;
    }
}

void CBorderIndex::CollectFaces(const CKey& c, std::vector<int>& found) const
{
    found.clear();
    for (int axis = 0; axis < 3; ++axis) {
        int other1 = 0;
        int other2 = 0;
        OtherAxes(axis, other1, other2);
        const CSegment probe{axis, {c[static_cast<size_t>(other1)], c[static_cast<size_t>(other2)]}, 0, 0, 0};
        const auto line = std::equal_range(m_segments.begin(), m_segments.end(), probe, LineBefore);
        const int at = c[static_cast<size_t>(axis)];
        // The segments of the line that start at or before the point, walked back while one of
        // them may still reach it.
        auto s =
            std::upper_bound(line.first, line.second, at, [](int x, const CSegment& seg) { return x < seg.start; });
        while (s != line.first) {
            --s;
            if (m_reach[static_cast<size_t>(s - m_segments.begin())] < at)
                break;
            if (s->end >= at)
                found.push_back(s->face);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::vector<float> CBorderIndex::Values(float lowest, float highest) const
{
    std::vector<float> groupValues(m_groupPoint.size());
    std::vector<int> found;
    std::vector<int> around;
    for (size_t g = 0; g < m_groupPoint.size(); ++g) {
        const CPoint3D x = Position(m_groupPoint[g]);
        CollectFaces(m_keys[static_cast<size_t>(m_groupPoint[g])], found);
        around.clear();
        for (const int n : found)
            if (std::find(around.begin(), around.end(), m_faces[static_cast<size_t>(n)].block) == around.end())
                around.push_back(m_faces[static_cast<size_t>(n)].block);
        BlocksAround(m_blocks, m_count, x, m_tolerance, around);
        groupValues[g] =
            PointValue(m_blocks, around.data(), static_cast<int>(around.size()), x, m_tolerance, lowest, highest);
    }
    std::vector<float> values(m_group.size());
    for (size_t p = 0; p < m_group.size(); ++p)
        values[p] = groupValues[static_cast<size_t>(m_group[p])];
    return values;
}

} // namespace

void CSurfaceValues::Clear()
{
    std::vector<int>().swap(m_faceKey);
    std::vector<int>().swap(m_faceOffset);
    std::vector<float>().swap(m_borderValues);
}

int CSurfaceValues::Build(const CMeshBlock* blocks, int count)
{
    Clear();
    m_blocks = blocks;
    m_blockCount = blocks ? count : 0;
    ValueRange(m_blocks, m_blockCount, m_lowest, m_highest);
    // Without an index the tolerance is that of the coordinates of unit size.
    m_tolerance = 1.5e-6;
    try {
        CBorderIndex index(m_blocks, m_blockCount);
        index.Make();
        m_tolerance = index.Tolerance();
        m_borderValues = index.Values(m_lowest, m_highest);
        m_faceKey.reserve(index.Faces().size());
        m_faceOffset.reserve(index.Faces().size());
        for (const CFreeFace& face : index.Faces()) {
            m_faceKey.push_back(face.block * CMeshBlock::FACE_COUNT + face.face);
            m_faceOffset.push_back(face.offset);
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return SURFACE_VALUES_NO_MEMORY;
    }
    return 0;
}

float CSurfaceValues::CornerValue(int b, int f, int i, int j) const
{
    const CMeshBlock& block = m_blocks[b];
    const CBlockFace& face = block.faces[f];
    const int border = BorderIndex(face.cellCount[0], face.cellCount[1], i, j);
    if (border >= 0) {
        const int key = b * CMeshBlock::FACE_COUNT + f;
        const auto found = std::lower_bound(m_faceKey.begin(), m_faceKey.end(), key);
        if (found != m_faceKey.end() && *found == key)
            return m_borderValues[static_cast<size_t>(m_faceOffset[static_cast<size_t>(found - m_faceKey.begin())] +
                                                      border)];
    }
    return PointValue(m_blocks, &b, 1, block.cells[block.FaceNodeIndex(f, i, j)].position, m_tolerance, m_lowest,
                      m_highest);
}

void CSurfaceValues::FillFaceMesh(int b, int f, CFaceMesh& mesh) const
{
    if (b < 0 || b >= m_blockCount || f < 0 || f >= CMeshBlock::FACE_COUNT)
        return;
    const CMeshBlock& block = m_blocks[b];
    const CBlockFace& face = block.faces[f];
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    const int corners = (nu + 1) * (nv + 1);
    if (!FaceOfGrid(block, f) || mesh.vertices.GetSize() != corners + nu * nv)
        return;
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            mesh.vertices[j * (nu + 1) + i].value = CornerValue(b, f, i, j);
    const int normal = CBlockFace::NormalAxis(f);
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const float own = block.cells[block.FaceNodeIndex(f, i, j)].faceTemperature[normal];
            const float around =
                0.25f * (mesh.vertices[j * (nu + 1) + i].value + mesh.vertices[j * (nu + 1) + i + 1].value +
                         mesh.vertices[(j + 1) * (nu + 1) + i].value + mesh.vertices[(j + 1) * (nu + 1) + i + 1].value);
            const float mean = 0.5f * (own + around);
            mesh.vertices[corners + j * nu + i].value =
                std::isfinite(mean) ? std::clamp(mean, m_lowest, m_highest) : around;
        }
}

int CMeshBlock::TransferToFaceMesh()
{
    // The block alone: its free faces meet only each other.
    CSurfaceValues values;
    const int code = values.Build(this, 1);
    for (int f = 0; f < FACE_COUNT; ++f)
        values.FillFaceMesh(0, f, faces[f].mesh);
    return code;
}
