// The blocks of the modeler's 3-D block model and their display faces, held as small records.
//
// A block is a shown cell of the current cell box: its box, its colour class on each side and
// which of its sides touch no other block. That is all the display needs of it. The solver's
// block class would also carry six faces with their condition records, a grid of cells and face
// meshes, some kilobytes a block, which boxes of a million cells cannot afford.
//
// A display face is a free side of a block, (block, axis, side); its rectangle is the side of the
// block's box, in millimetres, with the coordinates computed exactly as the solver's one-cell mesh
// of the block would give them (origin and origin + size in metres, times 1000), so that the
// picture is the same as that of the meshed block.
//
// Sides are addressed as in the box-face tables: slot k = 2 * axis + side, axis 0 X, 1 Y, 2 Z,
// side 0 the low face.
#pragma once

#include "foundation/CellIndex.h"
#include "foundation/IntBox.h"
#include "foundation/Point3D.h"
#include "model/BoxFaceTables.h"
#include "platform/core/PlatformTypes.h"

#include <cstdint>
#include <vector>

class CCellBox;
class CShpRectangle;
class CMeshBlock;

struct CCellBlock {
    // The cell the block was made from, in the current box (borrowed).
    CShpRectangle* sourceCell = nullptr;
    // The cell's box in millimetres: origin x, y, z and extents dx, dy, dz.
    int box[6] = {0, 0, 0, 0, 0, 0};
    // The cell's position i, j, k in its box.
    int cell[3] = {0, 0, 0};
    // The colour class of each side, by slot.
    int colourClass[BOX_FACE_SLOTS] = {0, 0, 0, 0, 0, 0};
    // Bit k set: the side of slot k touches no other block and gets a display face.
    BYTE freeSides = 0;

    // Origin and size along an axis in metres, as the solver's block holds them (mm x 0.001).
    float Origin(int axis) const;
    float Size(int axis) const;
    // The first cell index of the block: (0, i, j, k).
    CCellIndex FirstIndex() const { return CCellIndex(0, cell[0], cell[1], cell[2]); }
};

// A display face: the free side (axis, side) of a block.
struct CCellFace {
    int block = 0;
    BYTE axis = 0;
    BYTE side = 0;
};

// The cells of the box that the model shows, from the head of its shape list (the newest first):
// present, visible and of a material the palette shows. Empty without a box.
std::vector<CShpRectangle*> ShownCells(const CCellBox* box);

// A block made from the cell: its box, position and source; no free side yet.
CCellBlock MakeCellBlock(CShpRectangle& cell);

// 0 when the cells give sound blocks, else the code of the first one the solver's block refuses
// (scratch is any block, used for its checks): first the box checks of every cell in order
// (BLOCK_TOO_THIN, BLOCK_FACE_TOO_SMALL), then whether each axis of a block still has two
// distinct nodes in single precision (BLOCK_AXIS_WITHOUT_CELL).
int CheckCellBlocks(const std::vector<CShpRectangle*>& cells, CMeshBlock& scratch);

// The free sides of every block of the box's cells. Two blocks touch where their faces coincide:
// the neighbour in the same line of cells, also across cells of no extent along the line between
// them, when its face lies on the same plane.
void FindFreeSides(std::vector<CCellBlock>& blocks, const CCellBox& box);

// The painting order of the faces for one octant (4 bx + 2 by + bz): the faces whose side faces
// the viewer (side = the octant's bit of its axis), cell by cell from the far corner to the near
// one (x outer, y, z inner, each ascending when its bit is set), and in a cell X, Y, Z. Indices
// into faces.
std::vector<int> OrderCellFaces(const std::vector<CCellFace>& faces, const std::vector<CCellBlock>& blocks, int octant);

// The rectangle of a side in model millimetres, corners (umin, vmin), (umax, vmin), (umax, vmax),
// (umin, vmax) of its face-local coordinates, and the coordinate (mm) of its plane.
void CellSideRectangle(const CCellBlock& block, int axis, int side, CPoint3D (&corners)[4], float& planeValue);

// The box of all blocks in millimetres (origins and sizes in metres times 1000, truncated toward
// zero); (0, 0, 0, 1, 1, 1) without blocks.
CIntBox CellBlocksBoundingBox(const std::vector<CCellBlock>& blocks);
