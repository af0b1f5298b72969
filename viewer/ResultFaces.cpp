#include "viewer/ResultFaces.h"

#include "model/BoxFaceTables.h"
#include "model/ColourClass.h"

#include <cstdint>
#include <vector>

namespace {

// A polygon before it goes into a face's list.
struct PolygonSpec {
    std::vector<CPoint3D> points;
    // The arguments of CPolygon3D::SetAttributes.
    int a = 0;
    int b = 0;
    int c = 0;
    int pen = 0;
    int brush = 0;
};

// Appends the polygons in one go, so that a side of many cells is not re-indexed polygon by
// polygon.
void AppendPolygons(CIndexedList<CPolygon3D>& polygons, int axis, int side, const std::vector<PolygonSpec>& specs)
{
    if (specs.empty())
        return;
    const int first = polygons.GetCount();
    polygons.AppendNew(static_cast<int>(specs.size()));
    const auto* node = polygons.FindNode(first);
    for (const PolygonSpec& spec : specs) {
        CPolygon3D& polygon = *node->item;
        polygon.SetAttributes(axis, side, spec.a, spec.b, spec.c, spec.pen, spec.brush);
        polygon.points.SetCount(static_cast<int>(spec.points.size()));
        const auto* p = polygon.points.GetHead();
        for (const CPoint3D& point : spec.points) {
            *p->item = point;
            p = p->next;
        }
        node = node->next;
    }
}

// The side's slot, its face mesh and its plane in millimetres.
struct SideView {
    int slot = -1;
    const CFaceMesh* mesh = nullptr;
    float w = 0.0f;
    int a = 0;
    int b = 0;

    SideView(int side, int axis)
    {
        slot = BoxFaceSlot(axis, side);
        if (slot < 0)
            return;
        const CBoxFaceTables& tables = BoxFaceTables();
        mesh = &tables.faceMesh[slot];
        w = tables.planeCoordinate[slot] * METRES_TO_MILLIMETRES;
        a = tables.gridCounts[slot][0];
        b = tables.gridCounts[slot][1];
    }

    int VertexCount() const { return mesh->vertices.GetSize(); }
    bool HasVertex(int index) const { return index >= 0 && index < VertexCount(); }
    const CFaceVertex& Vertex(int index) const { return mesh->vertices[index]; }
    bool HasTriangleVertices(const CFaceTriangle& t) const
    {
        return HasVertex(t.vertex[0]) && HasVertex(t.vertex[1]) && HasVertex(t.vertex[2]);
    }
    CPoint3D ModelPoint(int axis, int index) const
    {
        CPoint3D p;
        PutFacePoint(axis, Vertex(index).point, w, p);
        return p;
    }
};

// Filled, drawn in the second pass, pen and brush of the class.
PolygonSpec FilledSpec(int classIndex)
{
    PolygonSpec spec;
    spec.a = 1;
    spec.b = 0;
    spec.c = 1;
    spec.pen = spec.brush = classIndex;
    return spec;
}

// A line, black pen, white brush.
PolygonSpec LineSpec()
{
    PolygonSpec spec;
    spec.a = 0;
    spec.b = 1;
    spec.c = 0;
    spec.pen = CLASS_BLACK;
    spec.brush = CLASS_WHITE;
    return spec;
}

// One directed edge of the chain around a region: edge e of triangle t.
struct ChainEdge {
    int triangle;
    int edge;
};

int EdgeStart(const CFaceTriangle& t, int e)
{
    return t.vertex[(e + 1) % 3];
}

int EdgeEnd(const CFaceTriangle& t, int e)
{
    return t.vertex[(e + 2) % 3];
}

// The triangle across edge e of triangle t, -1 for none or one outside the mesh.
int Across(const CDynArray<CFaceTriangle>& triangles, const ChainEdge& edge)
{
    const int n = triangles[edge.triangle].neighbour[edge.edge];
    return n >= 0 && n < triangles.GetSize() ? n : -1;
}

// The chain as a list linked by index: removals in O(1) that leave every other link valid.
class CEdgeChain {
public:
    explicit CEdgeChain(const std::vector<ChainEdge>& edges)
    {
        for (const ChainEdge& e : edges)
            Append(e);
    }
    int Head() const { return m_head; }
    int Next(int i) const { return m_nodes[static_cast<size_t>(i)].next; }
    int Prev(int i) const { return m_nodes[static_cast<size_t>(i)].prev; }
    bool Alive(int i) const { return m_nodes[static_cast<size_t>(i)].alive; }
    ChainEdge& Edge(int i) { return m_nodes[static_cast<size_t>(i)].edge; }
    const ChainEdge& Edge(int i) const { return m_nodes[static_cast<size_t>(i)].edge; }

    // A new edge after node i.
    void InsertAfter(int i, const ChainEdge& e)
    {
        const int n = static_cast<int>(m_nodes.size());
        const int after = Next(i);
        m_nodes.push_back({e, i, after, true});
        m_nodes[static_cast<size_t>(i)].next = n;
        if (after >= 0)
            m_nodes[static_cast<size_t>(after)].prev = n;
    }
    void Remove(int i)
    {
        Node& node = m_nodes[static_cast<size_t>(i)];
        if (node.prev >= 0)
            m_nodes[static_cast<size_t>(node.prev)].next = node.next;
        else
            m_head = node.next;
        if (node.next >= 0)
            m_nodes[static_cast<size_t>(node.next)].prev = node.prev;
        node.alive = false;
    }

private:
    struct Node {
        ChainEdge edge;
        int prev;
        int next;
        bool alive;
    };
    void Append(const ChainEdge& e)
    {
        const int n = static_cast<int>(m_nodes.size());
        m_nodes.push_back({e, m_tail, -1, true});
        if (m_tail >= 0)
            m_nodes[static_cast<size_t>(m_tail)].next = n;
        else
            m_head = n;
        m_tail = n;
    }

    std::vector<Node> m_nodes;
    int m_head = -1;
    int m_tail = -1;
};

// The pairs of edges that run out of a triangle of the region and straight back: whole scans
// from the start, each removing every such pair it meets (and going on after it), until a scan
// removes nothing. A pair that a scan has looked at and kept can only be removed once a removal
// made its two edges neighbours anew, so each later scan looks only at those new neighbours, in
// chain order: the same removals as whole scans, without walking the whole chain each time.
void PruneChain(const CDynArray<CFaceTriangle>& triangles, CEdgeChain& chain)
{
    auto matches = [&](int i) {
        const int n = chain.Next(i);
        return n >= 0 && chain.Edge(n).triangle == Across(triangles, chain.Edge(i));
    };
    // Removes the pairs from node i on while they match; the node before them, whose next pair is
    // new, goes to `fresh`. Answers the node whose pair was kept (-1 at the end of the chain).
    auto removeFrom = [&](int i, std::vector<int>& fresh) {
        while (i >= 0 && matches(i)) {
            const int n = chain.Next(i);
            const int before = chain.Prev(i);
            const int after = chain.Next(n);
            chain.Remove(i);
            chain.Remove(n);
            if (before >= 0 && (fresh.empty() || fresh.back() != before))
                fresh.push_back(before);
            i = after;
        }
        return i;
    };
    // The first scan: every pair.
    std::vector<int> fresh;
    for (int i = removeFrom(chain.Head(), fresh); i >= 0; i = removeFrom(chain.Next(i), fresh)) {
    }
    // Later scans: only where the earlier one made new neighbours.
    while (!fresh.empty()) {
        std::vector<int> next;
        for (int i : fresh) {
            if (chain.Alive(i))
                removeFrom(i, next);
        }
        fresh.swap(next);
    }
}

// The boundary of the region of class c grown from the seed: the seed's three edges, each edge
// whose far side is a triangle of the class replaced by that triangle's two other edges, then the
// pairs of edges that run out and back into a triangle of the region removed.
std::vector<ChainEdge> TraceRegion(const CDynArray<CFaceTriangle>& triangles, std::vector<int>& classOf, int seed,
                                   int c)
{
    CEdgeChain chain({{seed, 0}, {seed, 1}, {seed, 2}});
    classOf[static_cast<size_t>(seed)] = -1;
    // Grow.
    for (int i = chain.Head(); i >= 0;) {
        const ChainEdge edge = chain.Edge(i);
        const CFaceTriangle& t = triangles[edge.triangle];
        const int p = EdgeStart(t, edge.edge);
        const int q = EdgeEnd(t, edge.edge);
        const int n = Across(triangles, edge);
        const int back = n >= 0 && classOf[static_cast<size_t>(n)] == c ? FindTriangleEdge(triangles[n], q, p) : -1;
        if (back < 0) {
            i = chain.Next(i);
            continue;
        }
        // The neighbour's edges p -> r and r -> q take the place of p -> q.
        classOf[static_cast<size_t>(n)] = -1;
        chain.Edge(i) = {n, (back + 1) % 3};
        chain.InsertAfter(i, {n, (back + 2) % 3});
    }
    PruneChain(triangles, chain);
    std::vector<ChainEdge> boundary;
    for (int i = chain.Head(); i >= 0; i = chain.Next(i))
        boundary.push_back(chain.Edge(i));
    return boundary;
}

} // namespace

int FindTriangleEdge(const CFaceTriangle& triangle, int p, int q)
{
    int ip = -1;
    int iq = -1;
    for (int k = 0; k < 3; ++k) {
        if (triangle.vertex[k] == p && ip < 0)
            ip = k;
        if (triangle.vertex[k] == q && iq < 0)
            iq = k;
    }
    if (ip < 0 || iq < 0)
        return 0;
    for (int e = 0; e < 3; ++e) {
        if (EdgeStart(triangle, e) == p && EdgeEnd(triangle, e) == q)
            return e;
    }
    return -1;
}

void BuildCellPlotPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons)
{
    polygons.SetCount(0);
    const SideView view(side, axis);
    if (view.slot < 0 || view.a < 1 || view.b < 1)
        return;
    const int a = view.a;
    const int b = view.b;
    // Every corner of the grid must be there.
    if ((std::int64_t{a} + 1) * (std::int64_t{b} + 1) > view.VertexCount())
        return;
    // The class of each cell, from its first corner; a value in no band gives none.
    std::vector<int> classOf(static_cast<size_t>(a) * static_cast<size_t>(b));
    for (int r = 0; r < b; ++r) {
        for (int c = 0; c < a; ++c)
            classOf[static_cast<size_t>(r) * a + c] = FindColourClass(view.Vertex(r * (a + 1) + c).value);
    }
    std::vector<PolygonSpec> specs;
    const int classes = ColourClasses().GetCount();
    for (int i = 0; i < classes; ++i) {
        for (int r = 0; r < b; ++r) {
            for (int c = 0; c < a; ++c) {
                if (classOf[static_cast<size_t>(r) * a + c] != i)
                    continue;
                PolygonSpec spec = FilledSpec(i);
                const int corner = r * (a + 1) + c;
                for (int v : {corner, corner + 1, corner + a + 2, corner + a + 1})
                    spec.points.push_back(view.ModelPoint(axis, v));
                specs.push_back(std::move(spec));
            }
        }
    }
    AppendPolygons(polygons, axis, side, specs);
}

void BuildTrianglePlotPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons)
{
    polygons.SetCount(0);
    const SideView view(side, axis);
    if (view.slot < 0)
        return;
    const CDynArray<CFaceTriangle>& triangles = view.mesh->triangles;
    const int count = triangles.GetSize();
    // The class of each triangle's mean value; a triangle with a vertex outside the mesh,
    // or a mean in no band, takes none.
    const int classes = ColourClasses().GetCount();
    std::vector<int> classOf(static_cast<size_t>(count), -1);
    std::vector<int> perClass(static_cast<size_t>(classes), 0);
    for (int t = 0; t < count; ++t) {
        const CFaceTriangle& tri = triangles[t];
        if (!view.HasTriangleVertices(tri))
            continue;
        const float sum = view.Vertex(tri.vertex[0]).value + view.Vertex(tri.vertex[1]).value +
                          view.Vertex(tri.vertex[2]).value;
        const int c = FindColourClass(sum * 0.33333334f);
        classOf[static_cast<size_t>(t)] = c;
        if (c >= 0)
            ++perClass[static_cast<size_t>(c)];
    }
    // A side with no class shows nothing, a side of one class shows one rectangle, and only a side
    // of several classes is traced class by class.
    int used = 0;
    for (int n : perClass)
        used += n > 0 ? 1 : 0;
    if (used == 0)
        return;
    if (used == 1) {
        // The rectangle of the side, as the cells show it, in the class of the first triangle
        // that has one.
        int c = -1;
        for (int t = 0; t < count && c < 0; ++t)
            c = classOf[static_cast<size_t>(t)];
        BuildCellFacePolygon(side, axis, polygons);
        if (CPolygon3D* p = polygons.GetAt(0))
            p->penClass = p->brushClass = c;
        return;
    }
    std::vector<PolygonSpec> specs;
    for (int c = 0; c < classes; ++c) {
        // The seeds of a class come in index order: a cursor never needs to look back.
        int seed = 0;
        for (int attempt = 0; attempt < TRIANGLE_PLOT_ATTEMPTS; ++attempt) {
            while (seed < count && classOf[static_cast<size_t>(seed)] != c)
                ++seed;
            if (seed >= count)
                break;
            const std::vector<ChainEdge> chain = TraceRegion(triangles, classOf, seed, c);
            if (chain.empty())
                continue;
            PolygonSpec spec = FilledSpec(c);
            for (const ChainEdge& e : chain)
                spec.points.push_back(view.ModelPoint(axis, EdgeStart(triangles[e.triangle], e.edge)));
            specs.push_back(std::move(spec));
        }
    }
    AppendPolygons(polygons, axis, side, specs);
}

void BuildMeshPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons, const int& type)
{
    polygons.SetCount(0);
    const SideView view(side, axis);
    if (view.slot < 0)
        return;
    // The outline around all vertices.
    float umin = 1e7f, umax = -1e7f, vmin = 1e7f, vmax = -1e7f;
    for (int j = 0; j < view.VertexCount(); ++j) {
        const CPoint3D& p = view.Vertex(j).point;
        umin = std::min(umin, p.x);
        umax = std::max(umax, p.x);
        vmin = std::min(vmin, p.y);
        vmax = std::max(vmax, p.y);
    }
    std::vector<PolygonSpec> specs;
    PolygonSpec outline = LineSpec();
    const float corners[5][2] = {{umin, vmin}, {umax, vmin}, {umax, vmax}, {umin, vmax}, {umin, vmin}};
    for (const auto& corner : corners) {
        CPoint3D p;
        MapFacePoint(axis, corner[0], corner[1], view.w, p);
        outline.points.push_back(p);
    }
    specs.push_back(std::move(outline));
    // Of each triangle the edges that end at its last vertex from a higher-numbered one: on the
    // solver's grids that draws every inner edge once.
    if (type == SOLID_TYPE_MESH) {
        const CDynArray<CFaceTriangle>& triangles = view.mesh->triangles;
        for (int t = 0; t < triangles.GetSize(); ++t) {
            const CFaceTriangle& tri = triangles[t];
            if (!view.HasTriangleVertices(tri))
                continue;
            const int t2 = tri.vertex[2];
            for (int v : tri.vertex) {
                if (v <= t2)
                    continue;
                PolygonSpec edge = LineSpec();
                edge.points = {view.ModelPoint(axis, v), view.ModelPoint(axis, t2)};
                specs.push_back(std::move(edge));
            }
        }
    }
    AppendPolygons(polygons, axis, side, specs);
}

void FillResultFace(CSolid3D& face, int type, int side, int axis)
{
    face.polygons.SetCount(0);
    face.visible = 0;
    face.type = type;
    const int k = BoxFaceSlot(axis, side);
    if (k < 0)
        return;
    switch (type) {
    case SOLID_TYPE_CELLS:
        BuildCellFacePolygon(side, axis, face.polygons);
        break;
    case SOLID_TYPE_CELL_PLOTS:
        BuildCellPlotPolygons(side, axis, face.polygons);
        break;
    case SOLID_TYPE_TRIANGLE_PLOTS:
        BuildTrianglePlotPolygons(side, axis, face.polygons);
        break;
    case SOLID_TYPE_OUTLINE:
    case SOLID_TYPE_MESH:
        BuildMeshPolygons(side, axis, face.polygons, type);
        break;
    default:
        break;
    }
    const CBoxFaceTables& tables = BoxFaceTables();
    face.axis = axis;
    face.side = side;
    face.normal = CSolid3D::OutwardNormal(axis, side);
    face.planeValue = tables.planeCoordinate[k] * METRES_TO_MILLIMETRES;
    face.cellIndex = tables.cellIndex;
}

int CountResultSides(const CMeshBlock& block)
{
    int sides = 0;
    for (const CBlockFace& face : block.faces)
        sides += face.mesh.triangles.GetSize() > 0 ? 1 : 0;
    return sides;
}

void AddResultBlockFaces(const CMeshBlock& block, const std::function<CSolid3D&()>& nextFace)
{
    static const int TYPES[RESULT_FACES_PER_SIDE] = {SOLID_TYPE_TRIANGLE_PLOTS, SOLID_TYPE_CELL_PLOTS,
                                                     SOLID_TYPE_MESH, SOLID_TYPE_CELLS};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const CBlockFace& face = block.faces[BlockFaceOfSlot(BoxFaceSlot(axis, side))];
            if (face.mesh.triangles.GetSize() < 1)
                continue;
            for (int type : TYPES)
                FillResultFace(nextFace(), type, side, axis);
        }
    }
}
