#include "model/CellBlocks.h"

#include "foundation/Box3D.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "solver/mesh/BlockFace.h"
#include "solver/mesh/MeshBlock.h"

#include <algorithm>
#include <cmath>

namespace
{

// Millimetres of the cells to metres of the blocks.
constexpr float MM_TO_M = 0.001f;

bool IsShown(const CShpRectangle& cell)
{
    return cell.layer != LAYER_REMOVED && cell.visible && cell.element && cell.element->shown;
}

void BoxInMetres(const CShpRectangle& cell, CBox3D& box)
{
    const CIntBox b = cell.GetBox();
    box.origin = CPoint3D(b.x * MM_TO_M, b.y * MM_TO_M, b.z * MM_TO_M);
    box.size = CPoint3D(b.dx * MM_TO_M, b.dy * MM_TO_M, b.dz * MM_TO_M);
}

// Sorts the (key, value) pairs by key, keeping the order of equal keys: a radix sort by 16-bit
// digits, as many as the largest key needs, so that the cost grows with the pairs alone.
void SortByKey(std::vector<std::pair<uint64_t, int>>& pairs)
{
    uint64_t largest = 0;
    for (const auto& p : pairs)
        largest = std::max(largest, p.first);
    std::vector<std::pair<uint64_t, int>> sorted(pairs.size());
    std::vector<size_t> starts(1u << 16);
    for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += 16) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto& p : pairs)
            ++starts[(p.first >> shift) & 0xffff];
        size_t position = 0;
        for (size_t& s : starts) {
            const size_t count = s;
            s = position;
            position += count;
        }
        for (const auto& p : pairs)
            sorted[starts[(p.first >> shift) & 0xffff]++] = p;
        pairs.swap(sorted);
    }
}

} // namespace

float CCellBlock::Origin(int axis) const
{
    return box[axis] * MM_TO_M;
}

float CCellBlock::Size(int axis) const
{
    return box[3 + axis] * MM_TO_M;
}

std::vector<CShpRectangle*> ShownCells(const CCellBox* box)
{
    std::vector<CShpRectangle*> cells;
    if (!box)
        return cells;
    // The shape list holds the cells in the reverse order of their creation.
    const std::vector<CShpRectangle*>& created = box->Cells();
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (IsShown(**it))
            cells.push_back(*it);
    }
    return cells;
}

CCellBlock MakeCellBlock(CShpRectangle& cell)
{
    CCellBlock block;
    block.sourceCell = &cell;
    const CIntBox b = cell.GetBox();
    const int values[6] = {b.x, b.y, b.z, b.dx, b.dy, b.dz};
    std::copy(std::begin(values), std::end(values), block.box);
    block.cell[0] = cell.cellIndex.i;
    block.cell[1] = cell.cellIndex.j;
    block.cell[2] = cell.cellIndex.k;
    return block;
}

int CheckCellBlocks(const std::vector<CShpRectangle*>& cells, CMeshBlock& scratch)
{
    CBox3D box;
    for (const CShpRectangle* cell : cells) {
        BoxInMetres(*cell, box);
        if (const int code = scratch.SetBox(box); code != 0)
            return code;
    }
    // The mesh of one cell per axis runs from the origin to origin + size: both must differ in
    // single precision.
    for (const CShpRectangle* cell : cells) {
        BoxInMetres(*cell, box);
        for (int a = 0; a < 3; ++a) {
            const float low = box.origin.GetAxis(a);
            const float high = low + box.size.GetAxis(a);
            if (!std::isfinite(low) || !(high > low))
                return BLOCK_AXIS_WITHOUT_CELL;
        }
    }
    return 0;
}

void FindFreeSides(std::vector<CCellBlock>& blocks, const CCellBox& box)
{
    const int n[3] = {std::max(box.nx, 0), std::max(box.ny, 0), std::max(box.nz, 0)};
    auto inside = [&](const int(&p)[3]) {
        return p[0] >= 0 && p[0] < n[0] && p[1] >= 0 && p[1] < n[1] && p[2] >= 0 && p[2] < n[2];
    };
    auto index = [&](const int(&p)[3]) {
        return (static_cast<size_t>(p[2]) * static_cast<size_t>(n[1]) + static_cast<size_t>(p[1])) *
                   static_cast<size_t>(n[0]) +
               static_cast<size_t>(p[0]);
    };
    // The block at every position of the box, -1 where there is none.
    std::vector<int> blockAt(static_cast<size_t>(n[0]) * n[1] * n[2], -1);
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (inside(blocks[b].cell))
            blockAt[index(blocks[b].cell)] = static_cast<int>(b);
    }

    // Whether the side (a, s) of the block meets the opposite face of another block.
    auto touches = [&](const CCellBlock& block, int a, int s) {
        if (!inside(block.cell))
            return false;
        const int step = s == 1 ? 1 : -1;
        const int plane = s == 1 ? block.box[a] + block.box[3 + a] : block.box[a];
        int p[3] = {block.cell[0], block.cell[1], block.cell[2]};
        for (p[a] += step; inside(p); p[a] += step) {
            const int other = blockAt[index(p)];
            if (other >= 0) {
                const CCellBlock& o = blocks[static_cast<size_t>(other)];
                return (s == 1 ? o.box[a] : o.box[a] + o.box[3 + a]) == plane;
            }
            // A cell of no extent along the line leaves the next one on the same plane.
            const CShpRectangle* between = box.GetCell(p[0], p[1], p[2]);
            if (!between || BoxSize(between->GetBox(), a) != 0)
                return false;
        }
        return false;
    };
    for (CCellBlock& block : blocks) {
        block.freeSides = 0;
        for (int a = 0; a < 3; ++a) {
            for (int s = 0; s < 2; ++s) {
                if (!touches(block, a, s))
                    block.freeSides |= static_cast<BYTE>(1u << BoxFaceSlot(a, s));
            }
        }
    }
}

std::vector<int> OrderCellFaces(const std::vector<CCellFace>& faces, const std::vector<CCellBlock>& blocks, int octant)
{
    const int bits[3] = {(octant >> 2) & 1, (octant >> 1) & 1, octant & 1};
    // The extent of the cell indices, from 1 as for a model without faces.
    uint64_t extent[3] = {1, 1, 1};
    for (const CCellFace& f : faces) {
        for (int a = 0; a < 3; ++a)
            extent[a] = std::max(extent[a], static_cast<uint64_t>(std::max(blocks[f.block].cell[a], 0)) + 1);
    }
    // Along an axis whose bit is set the low cells are far: ascending; otherwise descending.
    std::vector<std::pair<uint64_t, int>> keyed;
    for (size_t i = 0; i < faces.size(); ++i) {
        const CCellFace& f = faces[i];
        if (f.side != bits[f.axis])
            continue;
        uint64_t key = 0;
        for (int a = 0; a < 3; ++a) {
            const uint64_t c = static_cast<uint64_t>(std::max(blocks[f.block].cell[a], 0));
            key = key * extent[a] + (bits[a] ? c : extent[a] - 1 - c);
        }
        keyed.emplace_back(key * 3 + f.axis, static_cast<int>(i));
    }
    SortByKey(keyed);
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

void CellSideRectangle(const CCellBlock& block, int axis, int side, CPoint3D (&corners)[4], float& planeValue)
{
    // The side's mesh of one cell has its corners on the block's nodes, origin and origin + size
    // along each axis, in metres; the rectangle is the bounds of its in-plane coordinates times
    // 1000, the upper bound taken as the lower one plus the width, as the bounds of a mesh are.
    const int face = BlockFaceOfSlot(BoxFaceSlot(axis, side));
    float low[2];
    float high[2];
    for (int c = 0; c < 2; ++c) {
        const int a = CBlockFace::InPlaneAxis(face, c);
        const float node0 = block.Origin(a);
        const float node1 = node0 + block.Size(a);
        low[c] = node0 * METRES_TO_MILLIMETRES;
        const float width = node1 * METRES_TO_MILLIMETRES - low[c];
        high[c] = low[c] + width;
    }
    const float origin = block.Origin(axis);
    const float plane = side == 0 ? origin : origin + block.Size(axis);
    planeValue = plane * METRES_TO_MILLIMETRES;
    CellFaceCorners(axis, low[0], low[1], high[0], high[1], planeValue, corners);
}

CIntBox CellBlocksBoundingBox(const std::vector<CCellBlock>& blocks)
{
    if (blocks.empty())
        return CIntBox(0, 0, 0, 1, 1, 1);
    CIntBox bounds;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const CCellBlock& block = blocks[b];
        const CIntBox one(block.Origin(0) * METRES_TO_MILLIMETRES, block.Origin(1) * METRES_TO_MILLIMETRES,
                          block.Origin(2) * METRES_TO_MILLIMETRES, block.Size(0) * METRES_TO_MILLIMETRES,
                          block.Size(1) * METRES_TO_MILLIMETRES, block.Size(2) * METRES_TO_MILLIMETRES);
        if (b == 0)
            bounds = one;
        else
            bounds.Union(one);
    }
    return bounds;
}
