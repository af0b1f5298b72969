// The triangulation of one rectangular block face: vertices and triangles, each triangle with
// three vertex indices and the indices of its three neighbours.
//
// Vertex positions are in the face frame (first in-plane axis, second in-plane axis, normal).
// The grid layout that the block face code fills for nu x nv rectangles: the (nu + 1)(nv + 1)
// grid corners row by row, corner (i, j) at j(nu + 1) + i, then the nu nv rectangle centres,
// centre (i, j) at (nu + 1)(nv + 1) + j nu + i; rectangle (i, j) owns triangles 4(j nu + i) to
// 4(j nu + i) + 3.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/Point3D.h"

// (a + 2) mod 3 for an axis or a corner of a triangle 0, 1, 2: the successor of the successor.
int PreviousAxis(const int& a);

class CFaceTriangle : public CBaseObject {
public:
    CFaceTriangle() = default;

    // The mean vertex value and the colour class are the viewer's: the triangulation never
    // touches them, copies carry them.
    float meanValue = 0.0f;
    int vertex[3] = {0, 0, 0};
    // Neighbour i shares the edge opposite vertex i (vertex i + 1 to vertex i + 2), or is -1.
    int neighbour[3] = {-1, -1, -1};
    int classIndex = 0;
};

class CFaceVertex : public CBaseObject {
public:
    CFaceVertex() = default;

    unsigned char flag = 0;
    CPoint3D point;
    float value2 = 0.0f;
    // The vertex temperature (°C) once the solver has relaxed the block.
    float value = 0.0f;
};

class CFaceMesh : public CBaseObject {
public:
    CFaceMesh() = default;

    // Frees both arrays.
    void Clear();
    // Empties the mesh and makes (nu + 1)(nv + 1) + nu nv fresh vertices and 4 nu nv fresh
    // triangles. 990, with the mesh left as it was, when a count is not positive or the counts do
    // not fit an int; when the storage cannot be had, 990 with the mesh emptied.
    int SetGridSize(const int& nu, const int& nv);
    // The vertex indices of triangle index; the index is the caller's responsibility.
    void SetTriangle(const int& index, const int& a, const int& b, const int& c);
    // Links every triangle to the triangles that share its edges in reverse order: for each
    // triangle in index order and each of its still unlinked edges, the first later triangle
    // holding the reversed edge. Triangles that share an edge in the same direction (an
    // inconsistent orientation) stay unlinked. Always 0.
    int FindNeighbours();
    // The 2-D bounds in the face frame of the vertices that the triangles use; without triangles
    // origin (1e7, 1e7, 0) and size (-2e7, -2e7, 0). Vertex indices outside the array are passed
    // over.
    void GetBounds(CPoint3D& origin, CPoint3D& size) const;

    CDynArray<CFaceTriangle> triangles;
    CDynArray<CFaceVertex> vertices;
    // The face plane's coordinate along the normal, set by the viewer's reader.
    float planeCoordinate = 0.0f;
};
