// CMeshBlock: one rectangular block of one material, with its six faces and a structured grid of
// cells along x, y and z; CMeshCell: one entry of that grid.
//
// Units: lengths in metres, temperatures in C, heat flows in W, conductances in W/K.
//
// The grid. With nx, ny, nz cells along the axes the block holds (nx + 1)(ny + 1)(nz + 1) entries
// in one flat array, entry (i, j, k) at EntryIndex(i, j, k) = i + (nx + 1)(j + (ny + 1) k), x
// running fastest. Every entry holds node (i, j, k) of the grid (the lower corner of cell
// (i, j, k)) with the flows, conductances and temperatures of the faces and the corner at that
// node; entries with i < nx, j < ny and k < nz are also the cells. The entries of index nx, ny or
// nz carry the block's upper faces and corners. References into the grid (the exchange links of
// the faces) are entry indices.
//
// Ownership: the block owns its faces and all its arrays; `material` is borrowed from whoever holds
// the materials (the problem's material array, the modeler's material list), which must neither
// move nor free them while blocks point at them.
//
// The same class is compiled into the window programs (whose face condition records carry a
// colour); nothing here depends on the build.
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/Box3D.h"
#include "foundation/CellIndex.h"
#include "foundation/DynArray.h"
#include "foundation/Material.h"
#include "foundation/Point3D.h"
#include "solver/mesh/BlockFace.h"

class NShpBox;
class CMaterialLookup;
class CTextLineReader;

// Codes of the block's operations.
constexpr int BLOCK_TOO_THIN = 131;          // an extent below 0.9 mm
constexpr int BLOCK_FACE_TOO_SMALL = 132;    // a face area below 9e-7 m2
constexpr int BLOCK_AXIS_WITHOUT_CELL = 145; // fewer than two nodes on an axis, or widths that do not match
constexpr int BLOCK_TOO_MANY_CELLS = 146;    // a grid whose entries do not fit the arrays
constexpr int BLOCK_BAD_FACE = 999;          // a face number outside 0 to 5

// One entry of a block's grid. The three-float members are indexed by axis x, y, z.
struct CMeshCell {
    // Heat flow through the lower face of the entry on each axis, positive along the axis (from
    // the lower neighbour into this entry).
    float flux[3] = {0.0f, 0.0f, 0.0f};
    // On each axis the conductance between this entry and its lower neighbour; during assembly it
    // first holds the resistance.
    float conductance[3] = {0.0f, 0.0f, 0.0f};
    // Temperature at the centre of the entry's lower face on each axis.
    float faceTemperature[3] = {0.0f, 0.0f, 0.0f};
    // Temperature at the entry's node (its lower corner).
    float cornerTemperature = 0.0f;
    float criterion = 0.0f;   // refinement criterion of the cell
    float volume = 0.0f;      // m3
    float temperature = 0.0f; // C
    float capacity = 0.0f;    // J/K, 0 in steady runs
    float factor = 0.0f;      // update factor: the inverse of the cell's diagonal
    // The coordinates of node (i, j, k).
    CPoint3D position;
};

class CMeshBlock : public CBaseObject {
public:
    static constexpr int FACE_COUNT = 6;

    // Empty box, six empty faces, empty arrays, counts and values 0, both index records
    // (0, 0, 0, 0), no source cell, no material.
    CMeshBlock();
    ~CMeshBlock() override;
    // Copying a block copies only its description (operator=); forbidding the copy constructor
    // keeps a block with a mesh from being duplicated by accident.
    CMeshBlock(const CMeshBlock&) = delete;

    // Copies the description of the block: box origin and size, meanTemperature, lastChange, both
    // index records, the material and each face (CBlockFace::operator=). The cells, nodes,
    // widths, initial values, counts, skipCount, contactCount and source cell stay the target's.
    CMeshBlock& operator=(const CMeshBlock& block);

    // Copies origin and size (not the corners) and sets each face's thickness and area; then, face
    // by face from 0 to 5, 131 for a thickness below 0.0009 m, else 132 for an area below
    // 9e-7 m2. A size that is not a finite number fails the same tests.
    int SetBox(const CBox3D& b);

    // Sets the node coordinates of an axis (count values) and the widths between them
    // (count - 1 values), as the pass sizing places them. An axis other than 0 or 1 is z.
    void SetNodes(int axis, const float* values, int count);

    // Carries the current cell temperatures over to the grid that `nodes` and `widths` now
    // describe: the volume-weighted average of the current temperatures over each new cell (on a
    // block without cells, meanTemperature everywhere); nothing when the new grid has one cell per
    // axis. 0, or 145 when widths do not match the nodes, 146 when the grid is too large.
    int ComputeInitialValues();
    // Builds the grid from `nodes` and `widths`: the counts, the entries (positions, fluxes and
    // conductances 0), the cells (meanTemperature, volumes), and the faces' counts, layers and
    // empty link tables; clears the face meshes first. 145 for an axis with fewer than two nodes
    // (the counts of the earlier axes stay stored) or widths that do not match; 146 for a grid
    // whose entries do not fit an int or memory. On a failure the block has no cells.
    int BuildCells();
    // BuildCells, then when asked the face meshes; the first non-zero code.
    int BuildMesh(bool withFaceMeshes);
    // Triangulates all six faces (last pass only). 0, or the face mesh's code when a face grid
    // cannot be made (no cells).
    int DefinitionMaillageDeFace();
    // Triangulates one face; 999 after printing "pb DefinitionMaillageDeFace\n" for a face number
    // outside 0 to 5.
    int BuildFaceMesh(int face);

    // Every cell temperature from initialValues when they match the grid, else value.
    void InitTemperatures(float value);
    // Volume-weighted mean cell temperature; meanTemperature on a block without cells.
    float MeanTemperature() const;
    // Mid point of cell (i, j, k) (face -1) or of one of its faces (0 to 5). Any other face number
    // prints "pb MilCell\n", waits for one key and leaves out at the node of (i, j, k). For an
    // address that is not a cell, out is the node when the entry exists, else unchanged.
    void MilCell(int face, int i, int j, int k, CPoint3D& out) const;
    // Every cell's criterion and the block's axisCriterion.
    void ComputeRefinementCriteria();
    // Criterion of cell (i, j, k) for one axis, from the flux differences across the cell; 0 for
    // another axis number, for a block without a material and for a conductivity that is not a
    // positive number.
    float RefinementCriterion(int axis, int i, int j, int k) const;

    // Reads one block record of the data file into the block: its cell addresses, box, initial
    // temperature, material (found by its number among the listed materials) and the faces'
    // input and output records, copied from the problem's arrays. 0, or the code of the first
    // line that is missing or does not read, or of a number that names no record. The box's
    // origin as the record writes it, in double precision, goes to exactOrigin when one is given.
    int Read(CTextLineReader& in, const CDynArray<CFaceCondition>& inputs, const CDynArray<CFaceCondition>& outputs,
             const CMaterialLookup& materials, double* exactOrigin = nullptr);

    CCellIndex GetFirstIndex() const { return firstIndex; }
    CCellIndex GetSecondIndex() const { return secondIndex; }
    // Empties the triangulation of every face.
    void ClearFaceMeshes();
    // Face number of position 0 to 5 of the block record's order X-, X+, Y-, Y+, Z-, Z+; -1 for
    // any other position.
    static int RecordFaceToFace(int index);

    // True when the grid is built: a count on each axis and every entry in place.
    bool HasCells() const;
    int EntryCount() const { return cells.GetSize(); }
    int EntryIndex(int i, int j, int k) const { return i + (cellCount[0] + 1) * (j + (cellCount[1] + 1) * k); }
    // Distance in the entry array between neighbours along an axis.
    int EntryStride(int axis) const;
    // Entry (i, j, k), 0 <= i <= nx, 0 <= j <= ny, 0 <= k <= nz (the caller's responsibility).
    CMeshCell& Cell(int i, int j, int k) { return cells[EntryIndex(i, j, k)]; }
    const CMeshCell& Cell(int i, int j, int k) const { return cells[EntryIndex(i, j, k)]; }
    // The entry at (u, v) of the face frame of a face and index n along its normal: (u, v, n) on
    // faces 0 and 1, (n, v, u) on faces 2 and 3, (u, n, v) on faces 4 and 5.
    int FaceEntryIndex(int face, int u, int v, int n) const;
    // The entry of the face's node layer at (u, v), and the cell of its cell layer.
    int FaceNodeIndex(int face, int u, int v) const { return FaceEntryIndex(face, u, v, faces[face].nodeLayer); }
    int FaceCellIndex(int face, int u, int v) const { return FaceEntryIndex(face, u, v, faces[face].cellLayer); }

    // The block's conductivity, from its material's text; 0 without a material.
    float Conductivity() const;

    // The conduction network of the cells (BlockRelaxation.cpp). Order of use, set by the problem:
    // per mesh ComputeCapacities, ComputeConductances (the problem then adds the contact
    // conductances), SumConductances and InvertDiagonal; per sweep ClearBoundaryFluxes, the
    // problem's boundary flows, RelaxSweep; after the solve ComputeFaceTemperatures and, for the
    // values file, TransferToFaceMesh. On a block without cells every operation leaves it as it is.

    // Length over area of cell (i, j, k) along an axis: dx / (dy dz) on x, dy / (dx dz) on y,
    // dz / (dx dy) on z.
    float AxisLengthOverArea(int axis, int i, int j, int k) const;
    // Area of the face of cell (i, j, k) normal to an axis: dy dz, dx dz or dx dy.
    float CellFaceArea(int axis, int i, int j, int k) const;
    // The conductance members of every entry: between neighbouring cells, and from the boundary
    // cells towards an ambiance that exchanges through a conductance (PT, DI) to it. The cells
    // that touch other blocks (as the problem marked them) and the cells of faces of any other
    // type are left at 0 (the contacts are the problem's). Returns 0.
    int ComputeConductances();
    // Every cell's capacity: density x specific heat x volume with withCapacity, else 0.
    int ComputeCapacities(bool withCapacity);
    // Every cell's factor := the sum of the conductances of its six faces.
    int SumConductances();
    // Every cell's factor := the inverse of its diagonal (plus its capacity when transient), or 0
    // when the conductances sum to 1e-7 or less.
    int InvertDiagonal(bool transient);
    // Zeroes the flows through the six block faces, unless the block is skipping (it then keeps
    // the flows it had).
    int ClearBoundaryFluxes();
    // One Jacobi sweep: the inner flows from the current temperatures, then (steady runs) every
    // cell moves to the balance of its flows. lastChange := the largest temperature change over
    // (|meanTemperature| + 0.1), infinite when a change is not a number; largestChange is raised
    // to it. A transient sweep forms the flows only and reports 0.
    int RelaxSweep(bool transient, double& largestChange);
    // RelaxSweep in pieces, for sweeping the layers of one block on several threads with the
    // same results: first RelaxInterfaceFlows at the first layer of every piece but the lowest
    // (the z flows into it, from the layer below), then RelaxLayers on each piece [k0, k1) of
    // the z layers, raising largest to the largest temperature change of its cells (notANumber
    // for a change that is not a number), then FinishSweep once with the combined values.
    void RelaxInterfaceFlows(int k);
    void RelaxLayers(int k0, int k1, bool transient, float& largest, bool& notANumber);
    void FinishSweep(bool transient, float largest, bool notANumber, double& largestChange);
    // Temperatures at the face centres and corners of every entry, extrapolated from the cells
    // with their flows.
    int ComputeFaceTemperatures();
    // The values of the six faces' mesh vertices (CSurfaceValues): the grid corners the surface
    // temperature that the cells around them give with their flows, one value where free faces
    // of the block meet, the centres from their cell faces and corners (faces without a mesh of
    // this grid are passed over). 0, or the code of an index that cannot be held (each corner is
    // then valued from the block's cells without it).
    int TransferToFaceMesh();

    // Origin and size in metres; the contact search derives the corners from them.
    CBox3D box;
    // Indexed by face number: 0 Z-, 1 Z+, 2 X-, 3 X+, 4 Y-, 5 Y+.
    CBlockFace faces[FACE_COUNT];
    // The (nx + 1)(ny + 1)(nz + 1) entries of the grid, at EntryIndex.
    CDynArray<CMeshCell> cells;
    // nx, ny, nz; 0 until the first mesh.
    int cellCount[3] = {0, 0, 0};
    // Per axis the absolute node coordinates (count + 1 values) and the cell widths (count values),
    // set by the pass sizing.
    CDynArray<float> nodes[3];
    CDynArray<float> widths[3];
    // The start temperature of each cell of the next mesh, cell (i, j, k) at
    // i + initialCount[0] (j + initialCount[1] k); empty when there is none.
    CDynArray<float> initialValues;
    int initialCount[3] = {0, 0, 0};
    // Sweeps the block still sits out under adaptive skipping; 0 means active.
    int skipCount = 0;
    // The initial temperature of the block record; after every pass the block's mean temperature.
    float meanTemperature = 0.0f;
    // The relative change of the block's last sweep.
    float lastChange = 0.0f;
    // The largest refinement criterion of the cells for axis x, y and z.
    float axisCriterion[3] = {0.0f, 0.0f, 0.0f};
    // The cell addresses of the block record's "C=" line.
    CCellIndex firstIndex{0, 0, 0, 0};
    CCellIndex secondIndex{0, 0, 0, 0};
    // Number of faces in contact with other blocks, kept by the contact search.
    int contactCount = 0;
    // The plan-view cell the block was made from (window programs only).
    NShpBox* sourceCell = nullptr;
    const CMaterial* material = nullptr;

private:
    void RelaxLayerFlows(int k, bool withZ);
    float RefinementCriterionFor(int axis, int i, int j, int k, float lambda) const;
};
