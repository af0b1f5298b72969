// The viewer's reading of the solver's results: the mesh file (the triangulations of the block
// sides that touch no other block, with the blocks' cell addresses, boxes and cell counts) and the
// values file (the temperature at every vertex of those triangulations, in the same order).
//
// What is read goes into the blocks of a CThermalProblem: per block its first cell index, its box
// (metres), its three cell counts and, per face, the grid counts (a, b, c) and the face mesh in
// face-local coordinates (u, v, w): (x, y, z) on faces 0 and 1, (z, y, x) on faces 2 and 3,
// (x, z, y) on faces 4 and 5. The block array and the face arrays are reused from one reading to
// the next and only grow.
//
// Every count, index and number of the files is checked. The mesh file is read whole before the
// blocks change, so a damaged file leaves the blocks of the last good reading. The values file
// carries no counts of its own: its lines pair with the vertices in order, and it must hold a value
// for every vertex and none beyond them, or it was written for another mesh; it too is read whole
// before any value changes.
#pragma once

#include "solver/ThermalProblem.h"

// Codes of the mesh file.
constexpr int RESULT_MESH_OPEN = 2710;         // the file cannot be opened for reading
constexpr int RESULT_MESH_VERSION = 2711;      // line 1 missing
constexpr int RESULT_MESH_BLOCK_COUNT = 2712;  // line 2 missing, or no block count
constexpr int RESULT_MESH_BLOCK_START = 2713;  // a block's cell-index or origin line missing
constexpr int RESULT_MESH_CELL_INDEX = 1;      // a cell-index line without four integers
constexpr int RESULT_MESH_ORIGIN = 11;         // an origin line without an integer and three numbers
constexpr int RESULT_MESH_SIZE_MISSING = 2714; // a block's size line missing
constexpr int RESULT_MESH_SIZE = 12;           // a size line malformed
constexpr int RESULT_MESH_FACES_MISSING = 2715; // a block's face-count line missing
constexpr int RESULT_MESH_FACES = 13;          // a face count that is not 0 to 6
constexpr int RESULT_MESH_CELLS_MISSING = 2716; // a cell-count line missing
// A cell count that is not a whole number of cells, or a face's point or triangle count missing,
// malformed or not the count of its grid.
constexpr int RESULT_MESH_COUNTS = 2717;
constexpr int RESULT_FACE_WITHOUT_CELLS = 990; // a face with points whose grid has no cell
constexpr int RESULT_MESH_POINT_MISSING = 2718; // a point line missing
constexpr int RESULT_MESH_POINT = 3;           // a point line without an integer and three numbers
constexpr int RESULT_MESH_TRIANGLE_MISSING = 8; // a triangle line missing
// A triangle line without three integers, or with a vertex index outside its face's points.
constexpr int RESULT_MESH_TRIANGLE = 5;

// Codes of the values file.
constexpr int RESULT_VALUES_OPEN = 2810;
constexpr int RESULT_VALUES_VERSION = 2811;
constexpr int RESULT_VALUES_TIME = 2812;
constexpr int RESULT_VALUES_MISSING = 2813;
constexpr int RESULT_VALUES_VALUE = 2814;
// More value lines than the mesh file has vertices: the values of another mesh (another run, or
// another level), which paired with these vertices would draw a scrambled field.
constexpr int RESULT_VALUES_SURPLUS = 2815;

// Coordinates beyond this many metres are refused: the display turns them into millimetres in
// ints, and no building part comes near it.
constexpr double RESULT_COORDINATE_LIMIT = 1e5;

// Reads the mesh file into the problem's blocks. 0 or a code of the mesh file; on a failure the
// blocks are those of before.
int ReadMeshFile(CThermalProblem& problem, const char* fileName);
// Reads the values file into the vertex values of the blocks' face meshes: for every block in
// order, its faces 0 to 5 and each vertex of a face in order, one line; after them only blank
// lines. 0 or a code of the values file; on a failure no value has changed.
int ReadValuesFile(CThermalProblem& problem, const char* fileName);

// Sizes the face mesh of face `face` of the block for the block's cell counts (N0, N1, N2):
// (a, b, c) = (N0, N1, N2) on faces 0 and 1, (N2, N1, N0) on 2 and 3, (N0, N2, N1) on 4 and 5;
// (a + 1)(b + 1) + a b vertices and 4 a b triangles, the arrays growing only when they must.
// 990, with nothing changed, for a or b below 1 or counts whose arrays do not fit an int.
int SizeFaceGrid(CMeshBlock& block, int face);
// The range of all vertex values of all faces (1e7 and -1e7 when there is none), spread over the
// colour classes (SetColourClassBounds, value set 0).
void ComputeValueRange(const CThermalProblem& problem);
