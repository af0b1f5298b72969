// CSurfaceValues: the temperatures at the vertices of the blocks' free faces (the faces that touch
// no other block, whose triangulations the result files carry).
//
// A grid corner takes the temperature of the surface at that point, reconstructed from every cell
// of every block that touches it: each cell carries its temperature to the point with the
// gradient that its own flows give (a gradient varying linearly across the cell between its two
// faces on each axis, so that a field of constant curvature is carried exactly), and the cells'
// estimates count by their conductivity over their distance to the point. At an inside corner the
// surface is colder than every face centre around it, at a junction of materials the temperature
// bends between the centres: an estimate from the cells' own flows reaches both, where a mean of
// centres cannot. The more conductive material's field is the smoother one, which is why it
// counts the more. A point on a face of imposed temperature takes that temperature. Where free
// faces meet at one point (coplanar faces of neighbouring blocks, the faces at an edge or a corner
// of a block or of several) the point is valued once, from all the cells around it, so that every
// face shows the same value there; points are matched by position, not by grid. Where the
// ambiances alone drive the field (no face of imposed flux), every value lies inside the range of
// their temperatures, as the field itself does.
//
// A centre vertex takes the mean of the temperature of its cell face (the cell's own extrapolation
// to the centre of its face) and of the mean of the four corners of that face. Near a singular
// line the cell's temperature stands for a field that changes across the cell far from linearly,
// and its face temperature goes astray where the corners, reconstructed from the cells beside
// them, do not; in a smooth field without sources the two err by second-order amounts of opposite
// signs.
//
// Only the border points of the free faces are held (inner corners are computed when asked),
// for as long as the object lives: the result files build one for the time of their writing.
// The blocks must keep their cells, flows and face temperatures unchanged meanwhile.
#pragma once

#include "foundation/FaceMesh.h"
#include "solver/mesh/MeshBlock.h"

#include <vector>

// The surface values could not be held in memory (the code of a face mesh that cannot be made).
constexpr int SURFACE_VALUES_NO_MEMORY = 990;

class CSurfaceValues
{
  public:
    // Indexes the free faces of count blocks (faces without neighbours, of blocks with cells) and
    // computes the value of every point on their borders; an earlier index is dropped first.
    // 0, or SURFACE_VALUES_NO_MEMORY, the index then left empty (every corner is then valued from
    // its own block alone).
    int Build(const CMeshBlock* blocks, int count);
    // Drops the index.
    void Clear();

    // The value of grid corner (i, j), 0 <= i <= nu, 0 <= j <= nv, of face f of block b of the
    // blocks given to Build (the caller's responsibility). A face that is not indexed (one that
    // touches another block) is valued from its own block's cells alone.
    float CornerValue(int b, int f, int i, int j) const;
    // The vertex values of a triangulation of face f of block b: the grid corners CornerValue,
    // the centres from their cell faces and their corners. A mesh that is not of the block's grid
    // is left as it is.
    void FillFaceMesh(int b, int f, CFaceMesh& mesh) const;

  private:
    const CMeshBlock* m_blocks = nullptr;
    int m_blockCount = 0;
    // The indexed faces as 6 b + f, ascending, and the offset of each one's border points in
    // m_borderValues.
    std::vector<int> m_faceKey;
    std::vector<int> m_faceOffset;
    std::vector<float> m_borderValues;
    // The tolerance of equal coordinates, and the range the values are held to.
    double m_tolerance = 0.0;
    float m_lowest = 0.0f;
    float m_highest = 0.0f;
};
