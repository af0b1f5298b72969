// The values at the corners of the free faces' grids (see SurfaceValues.h).
//
// One face's estimate at a point of it. Along each in-plane axis the point lies at a node of the
// face's grid or inside a cell. At a node the cell faces on both sides count, each by the inverse
// of its width (linear interpolation between their centres); inside a cell the centres on either
// side of the point count by their distances (or the cell's own alone beyond its centre at the end
// of the face). The two axes' weights multiply: at the nodes of a grid that is bilinear
// interpolation, every cell face weighted by the inverse of its area. The face's share where faces
// meet is the product over the axes of the inverse widths of the cells that count.
//
// Faces that meet. A point where faces of one plane meet takes their estimates by their shares.
// Where faces of different planes meet (an edge or a corner) the planes count by their shares over
// the temperature drop, as the cells' own flows give it, from their centres to the point across
// the face's edge: at the edge of a wall the centres of the wall's surface lie beside the point
// along the surface, those of the face across it half a cell deep in the flow through the wall,
// and the drops tell which lie nearer the point's temperature. Every value stays a mean of centre
// values.
//
// The index. Every border point of every free face is given the numbers of the clusters its three
// coordinates fall in (coordinates of all border points sorted per axis, those closer than the
// tolerance of the model chained into one cluster), so that points at one position share one key
// and the points of one key form one group. Every free face adds its four edges as segments of a
// line along an axis (the other two coordinates' clusters) with the clusters of their ends. A
// group then finds, per axis, the segments of its line that hold it. All of it is sorted arrays
// and binary searches: the cost grows as the border points times their logarithm.
#include "solver/SurfaceValues.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A weighted mean that stays inside the range of its values.
class CBoundedMean {
public:
    // A weight of 0 counts only where no value has one.
    void Add(float t, double weight)
    {
        if (m_count == 0 || t < m_lowest)
            m_lowest = t;
        if (m_count == 0 || t > m_highest)
            m_highest = t;
        ++m_count;
        m_plain += t;
        m_weighted += t * weight;
        m_weights += weight;
    }
    bool IsEmpty() const { return m_count == 0; }
    // The weighted mean, kept inside the range of the values against rounding; the plain mean
    // when no value has a weight; 0 without any.
    float Value() const
    {
        if (m_count == 0)
            return 0.0f;
        const float mean = static_cast<float>(m_weights > 0.0 ? m_weighted / m_weights : m_plain / m_count);
        return std::clamp(mean, m_lowest, m_highest);
    }

private:
    double m_weighted = 0.0;
    double m_weights = 0.0;
    double m_plain = 0.0;
    float m_lowest = 0.0f;
    float m_highest = 0.0f;
    int m_count = 0;
};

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

// The cells of one in-plane axis of a face that count for a point, with their weights (summing to
// 1), the axis' share (the sum of the inverse widths of those cells) and where the point lies: -1
// at the face's lower edge, 1 at its upper edge, 0 between.
struct CAxisSpan {
    int cells[2] = {0, 0};
    double weights[2] = {0.0, 0.0};
    int count = 0;
    double share = 0.0;
    int border = 0;
};

double InverseWidth(float width)
{
    return width > 0.0f && std::isfinite(width) ? 1.0 / width : 0.0;
}

// At node t of the n cells along axis a: the cells on both sides, by the inverse of their widths.
CAxisSpan SpanAtNode(const CMeshBlock& block, int a, int n, int t)
{
    CAxisSpan span;
    span.border = t <= 0 ? -1 : t >= n ? 1 : 0;
    for (int cell = std::max(t - 1, 0); cell <= std::min(t, n - 1); ++cell) {
        span.cells[span.count] = cell;
        span.weights[span.count] = InverseWidth(block.widths[a][cell]);
        span.share += span.weights[span.count];
        ++span.count;
    }
    for (int c = 0; c < span.count; ++c)
        span.weights[c] = span.share > 0.0 ? span.weights[c] / span.share : 1.0 / span.count;
    return span;
}

// At coordinate x inside cell t of the n cells along axis a: the centres on either side of x,
// by their distances; the cell's own alone where no centre lies beyond x.
CAxisSpan SpanInCell(const CMeshBlock& block, int a, int n, int t, float x)
{
    auto centre = [&](int cell) {
        return 0.5 * (static_cast<double>(block.nodes[a][cell]) + block.nodes[a][cell + 1]);
    };
    CAxisSpan span;
    const double own = centre(t);
    const int other = x < own ? t - 1 : t + 1;
    span.cells[0] = t;
    span.count = 1;
    span.weights[0] = 1.0;
    span.share = InverseWidth(block.widths[a][t]);
    if (other >= 0 && other < n) {
        const double gap = centre(other) - own;
        const double along = gap != 0.0 ? std::clamp((x - own) / gap, 0.0, 1.0) : 0.0;
        span.cells[1] = other;
        span.weights[0] = 1.0 - along;
        span.weights[1] = along;
        span.share += InverseWidth(block.widths[a][other]);
        span.count = 2;
    }
    return span;
}

// One face's estimate at a point: the value, the face's share and the mean temperature drop from
// the centres to the point across the face's edges (with halfOverLambda, the half-cell factor of
// the block's material; 0 leaves the drop 0).
struct CFaceEstimate {
    float value = 0.0f;
    double share = 0.0;
    double drop = 0.0;
};

CFaceEstimate EstimateOnFace(const CMeshBlock& block, int f, const CAxisSpan& u, const CAxisSpan& v,
                             float halfOverLambda)
{
    const int normal = CBlockFace::NormalAxis(f);
    const int axes[2] = {CBlockFace::InPlaneAxis(f, 0), CBlockFace::InPlaneAxis(f, 1)};
    const CAxisSpan* spans[2] = {&u, &v};
    CBoundedMean mean;
    CFaceEstimate estimate;
    for (int cu = 0; cu < u.count; ++cu)
        for (int cv = 0; cv < v.count; ++cv) {
            const double weight = u.weights[cu] * v.weights[cv];
            mean.Add(block.cells[block.FaceNodeIndex(f, u.cells[cu], v.cells[cv])].faceTemperature[normal], weight);
            if (halfOverLambda == 0.0f)
                continue;
            int address[3];
            address[axes[0]] = u.cells[cu];
            address[axes[1]] = v.cells[cv];
            address[normal] = block.faces[f].cellLayer;
            const int cell = block.EntryIndex(address[0], address[1], address[2]);
            // The drop of the half cell from the centre to the face's edge, as the cell's flow
            // through that edge gives it.
            for (int w = 0; w < 2; ++w) {
                if (spans[w]->border == 0)
                    continue;
                const int a = axes[w];
                const int entry = spans[w]->border < 0 ? cell : cell + block.EntryStride(a);
                estimate.drop += weight * std::fabs(static_cast<double>(halfOverLambda) *
                                                    block.AxisLengthOverArea(a, address[0], address[1], address[2]) *
                                                    block.cells[entry].flux[a]);
            }
        }
    estimate.value = mean.Value();
    estimate.share = u.share * v.share;
    return estimate;
}

// Corner (i, j) of face f from its own cell faces alone.
float OwnFaceValue(const CMeshBlock& block, int f, int i, int j)
{
    const CBlockFace& face = block.faces[f];
    const CAxisSpan u = SpanAtNode(block, CBlockFace::InPlaneAxis(f, 0), face.cellCount[0], i);
    const CAxisSpan v = SpanAtNode(block, CBlockFace::InPlaneAxis(f, 1), face.cellCount[1], j);
    return EstimateOnFace(block, f, u, v, 0.0f).value;
}

float HalfOverConductivity(const CMeshBlock& block)
{
    const float lambda = block.Conductivity();
    return lambda > 0.0f && std::isfinite(lambda) ? 0.5f / lambda : 0.0f;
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
    int offset;           // of its border points
    float halfOverLambda; // of its block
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
class CBorderIndex {
public:
    CBorderIndex(const CMeshBlock* blocks, int count) : m_blocks(blocks), m_count(count) {}

    // The free faces, their border points' keys, the groups and the segments.
    void Make();
    // The value of every border point, in the order of the free faces' offsets.
    std::vector<float> Values() const;

    const std::vector<CFreeFace>& Faces() const { return m_faces; }

private:
    CPoint3D Position(int point) const;
    // Point t (0 to n) along an edge of a free face.
    int EdgePoint(const CFreeFace& face, int edge, int t) const;
    void MakeKeys();
    void MakeSegments();
    // The free faces whose border holds the point of key c.
    void CollectFaces(const CKey& c, std::vector<int>& found) const;
    // The cells of in-plane axis w of a free face that count for the point of key c at x.
    CAxisSpan Locate(const CFreeFace& face, int w, const CKey& c, const CPoint3D& x) const;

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
    // The least temperature drop the weighing of the planes counts with.
    double m_leastDrop = 0.0;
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
            m_faces.push_back(CFreeFace{b, f, block.faces[f].cellCount[0], block.faces[f].cellCount[1], points,
                                        HalfOverConductivity(block)});
            points += 2 * (m_faces.back().nu + m_faces.back().nv);
        }
    m_pointFace.resize(static_cast<size_t>(points));
    for (size_t n = 0; n < m_faces.size(); ++n) {
        const int end = n + 1 < m_faces.size() ? m_faces[n + 1].offset : points;
        std::fill(m_pointFace.begin() + m_faces[n].offset, m_pointFace.begin() + end, static_cast<int>(n));
    }

    // Drops below a ten-thousandth of the range of the surface temperatures count as equal.
    double lowest = 0.0;
    double highest = 0.0;
    bool first = true;
    for (const CFreeFace& face : m_faces) {
        const CMeshBlock& block = m_blocks[face.block];
        const int normal = CBlockFace::NormalAxis(face.face);
        for (int v = 0; v < face.nv; ++v)
            for (int u = 0; u < face.nu; ++u) {
                const double t = block.cells[block.FaceNodeIndex(face.face, u, v)].faceTemperature[normal];
                lowest = first || t < lowest ? t : lowest;
                highest = first || t > highest ? t : highest;
                first = false;
            }
    }
    const double range = highest - lowest;
    m_leastDrop = (std::isfinite(range) ? 1e-4 * range : 0.0) + 1e-6;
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

CAxisSpan CBorderIndex::Locate(const CFreeFace& face, int w, const CKey& c, const CPoint3D& x) const
{
    const int a = CBlockFace::InPlaneAxis(face.face, w);
    const int n = w == 0 ? face.nu : face.nv;
    // The nodes along u are those of the row j = 0, along v those of the column i = 0.
    const int edge = w == 0 ? 0 : 2;
    const int at = c[static_cast<size_t>(a)];
    auto keyAt = [&](int t) { return m_keys[static_cast<size_t>(EdgePoint(face, edge, t))][static_cast<size_t>(a)]; };
    // The first node at or beyond the point.
    int lo = 0;
    int hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (keyAt(mid) < at)
            lo = mid + 1;
        else
            hi = mid;
    }
    const CMeshBlock& block = m_blocks[face.block];
    if (keyAt(lo) == at || lo == 0)
        return SpanAtNode(block, a, n, lo);
    return SpanInCell(block, a, n, lo - 1, x.GetAxis(a));
}

std::vector<float> CBorderIndex::Values() const
{
    std::vector<float> groupValues(m_groupPoint.size());
    std::vector<int> found;
    for (size_t g = 0; g < m_groupPoint.size(); ++g) {
        const CKey& c = m_keys[static_cast<size_t>(m_groupPoint[g])];
        const CPoint3D x = Position(m_groupPoint[g]);
        CollectFaces(c, found);
        // Per plane (by its normal axis) the faces' estimates, their shares and drops.
        CBoundedMean planes[3];
        double shares[3] = {0.0, 0.0, 0.0};
        double drops[3] = {0.0, 0.0, 0.0};
        for (const int n : found) {
            const CFreeFace& face = m_faces[static_cast<size_t>(n)];
            const CFaceEstimate estimate = EstimateOnFace(m_blocks[face.block], face.face, Locate(face, 0, c, x),
                                                          Locate(face, 1, c, x), face.halfOverLambda);
            const int normal = CBlockFace::NormalAxis(face.face);
            planes[normal].Add(estimate.value, estimate.share);
            shares[normal] += estimate.share;
            drops[normal] += estimate.share * estimate.drop;
        }
        CBoundedMean point;
        for (int n = 0; n < 3; ++n) {
            if (planes[n].IsEmpty())
                continue;
            const double drop = shares[n] > 0.0 ? drops[n] / shares[n] : 0.0;
            point.Add(planes[n].Value(), shares[n] / std::max(drop, m_leastDrop));
        }
        groupValues[g] = point.Value();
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
    try {
        CBorderIndex index(m_blocks, m_blockCount);
        index.Make();
        m_borderValues = index.Values();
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
    return OwnFaceValue(block, f, i, j);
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
        for (int i = 0; i < nu; ++i)
            mesh.vertices[corners + j * nu + i].value =
                block.cells[block.FaceNodeIndex(f, i, j)].faceTemperature[normal];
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
