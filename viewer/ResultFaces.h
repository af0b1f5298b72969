// The display faces of the results: every block side with triangles becomes four display faces
// (CSolid3D), one per display mode, each holding polygons in model millimetres coloured by the
// colour classes. The builders read the side from the box-face tables, into which the block was
// just loaded (HyperGObject::LoadBlockFaces); the vertex grid of a side is the solver's: the
// (a + 1)(b + 1) cell corners row by row, then the a b cell centres.
#pragma once

#include "foundation/FaceMesh.h"
#include "foundation/IndexedList.h"
#include "foundation/Polygon3D.h"
#include "model/Solid3D.h"
#include "solver/mesh/MeshBlock.h"

#include <functional>

// Display face types of the results (SOLID_TYPE_CELLS, 0, is the cells).
constexpr int SOLID_TYPE_CELL_PLOTS = 3;
constexpr int SOLID_TYPE_OUTLINE = 4;
constexpr int SOLID_TYPE_TRIANGLE_PLOTS = 5;
constexpr int SOLID_TYPE_MESH = 6;

// Display faces one side with triangles contributes, in the order they are made: triangulated
// plots, plots by cells, mesh, cells.
constexpr int RESULT_FACES_PER_SIDE = 4;
// Regions of one class on one side that the triangulated plot draws; further ones are not drawn.
constexpr int TRIANGLE_PLOT_ATTEMPTS = 14;

// The number of the directed edge p -> q of a triangle (t0, t1, t2): edge 0 runs t1 -> t2, edge 1
// t2 -> t0, edge 2 t0 -> t1. 0 when p or q is no vertex of the triangle, -1 when both are but no
// edge runs from p to q.
int FindTriangleEdge(const CFaceTriangle& triangle, int p, int q);

// Type 3: per class, first to last, one filled polygon per cell whose first corner's value lies in
// the class's band (lower bound <= value < upper bound).
void BuildCellPlotPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons);
// Type 5: each triangle takes the class of its mean value; each connected region of one class
// becomes one filled polygon along its boundary (at most TRIANGLE_PLOT_ATTEMPTS per class), or
// the whole side one rectangle when a single class holds every triangle.
void BuildTrianglePlotPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons);
// Types 4 and 6: the closed outline of the side's vertices, and for type 6 the triangle edges, as
// black lines.
void BuildMeshPolygons(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons, const int& type);

// Fills a fresh display face of a type for the side (axis, side) from the box-face tables: its
// polygons, outward normal, axis, side, plane value (mm) and the block's first cell index; the
// visible flag cleared. Nothing but the type for a side outside the box.
void FillResultFace(CSolid3D& face, int type, int side, int axis);
// The sides of a block that get display faces: those with at least one triangle.
int CountResultSides(const CMeshBlock& block);
// For each side of the block with triangles (axis 0 to 2, side 0 and 1), fills the next four
// faces that nextFace hands out with the types 5, 3, 6 and 0. The block must be the one loaded
// into the box-face tables last. The caller makes the faces beforehand (CountResultSides times
// RESULT_FACES_PER_SIDE of them), so that a long face list is not re-indexed face by face.
void AddResultBlockFaces(const CMeshBlock& block, const std::function<CSolid3D&()>& nextFace);
