// CSurfaceValues: the temperatures at the grid corners of the blocks' free faces (the faces that
// touch no other block, whose triangulations the result files carry), made from the temperatures
// at the centres of the cell faces around each corner.
//
// A corner's value is a weighted mean of the centre values of the cell faces next to it; nothing
// is extrapolated, so a value never leaves the range of the centres around it. Inside a face it
// is the bilinear interpolation on the grid of the centres (each cell face weighted by the inverse
// of its area: a field linear along the face is kept); on an edge or at a corner of a face only
// the adjacent centres count. Where free faces meet at one point (coplanar faces of neighbouring
// blocks, the faces at an edge or a corner of a block or of several), the point takes one value
// from the adjacent centres of all of them, so that every face shows the same value there; faces
// of different planes are weighed by how far their centres lie from the point's temperature (see
// SurfaceValues.cpp). Points are matched by position, not by grid: a point on the edge of another
// free face between its nodes takes that face's centres along the edge too.
//
// Only the border points of the free faces are held (inner corners are computed when asked),
// for as long as the object lives: the result files build one for the time of their writing.
// The blocks must keep their cells, flows and face temperatures unchanged meanwhile.
#pragma once

#include "foundation/FaceMesh.h"
#include "solver/MeshBlock.h"

#include <vector>

// The surface values could not be held in memory (the code of a face mesh that cannot be made).
constexpr int SURFACE_VALUES_NO_MEMORY = 990;

class CSurfaceValues {
public:
    // Indexes the free faces of count blocks (faces without neighbours, of blocks with cells) and
    // computes the value of every point on their borders; an earlier index is dropped first.
    // 0, or SURFACE_VALUES_NO_MEMORY, the index then left empty (every corner is then valued from
    // its own face alone).
    int Build(const CMeshBlock* blocks, int count);
    // Drops the index.
    void Clear();

    // The value of grid corner (i, j), 0 <= i <= nu, 0 <= j <= nv, of face f of block b of the
    // blocks given to Build (the caller's responsibility). A face that is not indexed (one that
    // touches another block) is valued from its own centres alone.
    float CornerValue(int b, int f, int i, int j) const;
    // The vertex values of a triangulation of face f of block b: the grid corners CornerValue, the
    // centres the face temperatures of their cell faces. A mesh that is not of the block's grid is
    // left as it is.
    void FillFaceMesh(int b, int f, CFaceMesh& mesh) const;

private:
    const CMeshBlock* m_blocks = nullptr;
    int m_blockCount = 0;
    // The indexed faces as 6 b + f, ascending, and the offset of each one's border points in
    // m_borderValues.
    std::vector<int> m_faceKey;
    std::vector<int> m_faceOffset;
    std::vector<float> m_borderValues;
};
