#include "foundation/FaceMesh.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace {

int NextAxis(int a)
{
    return (a + 1) % 3;
}

// One directed edge of a triangle, from vertex (slot + 1) mod 3 to vertex (slot + 2) mod 3:
// its two vertices packed into one key, and 3 triangle + slot, which orders the edges as a scan
// of the triangles and their slots meets them.
struct DirectedEdge {
    std::uint64_t key;
    std::int64_t order;

    bool operator<(const DirectedEdge& e) const { return key != e.key ? key < e.key : order < e.order; }
};

std::uint64_t EdgeKey(int from, int to)
{
    return (std::uint64_t{static_cast<std::uint32_t>(from)} << 32) | static_cast<std::uint32_t>(to);
}

} // namespace

int PreviousAxis(const int& a)
{
    return NextAxis(NextAxis(a));
}

void CFaceMesh::Clear()
{
    triangles.RemoveAll();
    vertices.RemoveAll();
}

int CFaceMesh::SetGridSize(const int& nu, const int& nv)
{
    if (nu <= 0 || nv <= 0)
        return 990;
    // Both counts are below 2^31, so their product fits 64 bits; it is bounded before anything
    // larger is formed from it.
    const std::int64_t u = nu, v = nv;
    const std::int64_t cells = u * v;
    if (cells > INT_MAX / 4)
        return 990;
    // The vertex count, 2 cells + u + v + 1, is at most 3 cells + 2 and so fits as well.
    const std::int64_t vertexCount = (u + 1) * (v + 1) + cells;
    const std::int64_t triangleCount = 4 * cells;
    Clear();
    // After Clear both arrays have no storage, so every element is freshly constructed.
    try {
        vertices.SetSize(static_cast<int>(vertexCount));
        triangles.SetSize(static_cast<int>(triangleCount));
    } catch (const std::bad_alloc&) {
        Clear();
        return 990;
    }
    return 0;
}

void CFaceMesh::SetTriangle(const int& index, const int& a, const int& b, const int& c)
{
    CFaceTriangle& t = triangles[index];
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
}

int CFaceMesh::FindNeighbours()
{
    const int count = triangles.GetSize();
    if (count <= 0)
        return 0;
    CFaceTriangle* tri = triangles.GetData();
    for (int t = 0; t < count; ++t)
        for (int s = 0; s < 3; ++s)
            tri[t].neighbour[s] = -1;

    // Every directed edge, sorted by its vertices and then by scan order: the edges that run from
    // b to a lie together in the order in which a scan of the later triangles would meet them.
    std::vector<DirectedEdge> edges;
    edges.reserve(static_cast<size_t>(count) * 3);
    for (int t = 0; t < count; ++t)
        for (int s = 0; s < 3; ++s)
            edges.push_back({EdgeKey(tri[t].vertex[NextAxis(s)], tri[t].vertex[PreviousAxis(s)]),
                             3 * std::int64_t{t} + s});
    std::sort(edges.begin(), edges.end());

    // Triangle t links its edge a -> b to the first later triangle u holding b -> a (its first
    // such slot m), and u's slot m links back to t even when an earlier triangle had linked it;
    // a slot already linked by an earlier triangle is not searched again.
    for (int t = 0; t < count; ++t) {
        for (int s = 0; s < 3; ++s) {
            if (tri[t].neighbour[s] != -1)
                continue;
            const int a = tri[t].vertex[NextAxis(s)];
            const int b = tri[t].vertex[PreviousAxis(s)];
            const DirectedEdge first{EdgeKey(b, a), 3 * (std::int64_t{t} + 1)};
            auto it = std::lower_bound(edges.begin(), edges.end(), first);
            if (it == edges.end() || it->key != first.key)
                continue;
            const int u = static_cast<int>(it->order / 3);
            const int m = static_cast<int>(it->order % 3);
            tri[t].neighbour[s] = u;
            tri[u].neighbour[m] = t;
        }
    }
    return 0;
}

void CFaceMesh::GetBounds(CPoint3D& origin, CPoint3D& size) const
{
    origin = CPoint3D(1e7f, 1e7f, 0.0f);
    CPoint3D maximum(-1e7f, -1e7f, 0.0f);
    const int vertexCount = vertices.GetSize();
    const CFaceVertex* vert = vertices.GetData();
    const CFaceTriangle* tri = triangles.GetData();
    for (int t = 0; t < triangles.GetSize(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const int index = tri[t].vertex[k];
            if (index < 0 || index >= vertexCount)
                continue;
            const CPoint3D& p = vert[index].point;
            origin.x = std::min(origin.x, p.x);
            origin.y = std::min(origin.y, p.y);
            maximum.x = std::max(maximum.x, p.x);
            maximum.y = std::max(maximum.y, p.y);
        }
    }
    size = CPoint3D(maximum.x - origin.x, maximum.y - origin.y, 0.0f);
}
