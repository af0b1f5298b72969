// Part of CThermalProblem (solver/ThermalProblem.h): the contact search.
//
// The contacts between blocks: which faces of which blocks touch, found from the boxes alone.
//
// Only pairs of blocks that come within the separation tolerance can touch; a grid of buckets
// over the model finds them (ContactCandidates). The pairs are then judged in the order of their
// block numbers (k < l, k outer), since both the neighbour lists and the rule that a block with
// six contacts looks for no more depend on that order.
#include "solver/ThermalProblem.h"

#include "solver/mesh/ContactCandidates.h"
#include "solver/mesh/FaceExchange.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

float SmallestExtent(const CBox3D& box)
{
    return std::min(box.size.x, std::min(box.size.y, box.size.z));
}

// One box starts beyond the other's end by more than d on some axis.
bool AreSeparate(const CBox3D& a, const CBox3D& b, float d)
{
    for (int axis = 0; axis < 3; ++axis) {
        const float a0 = a.origin.GetAxis(axis);
        const float b0 = b.origin.GetAxis(axis);
        if (a0 > b0 + b.size.GetAxis(axis) + d || b0 > a0 + a.size.GetAxis(axis) + d)
            return true;
    }
    return false;
}

// The face of k that touches l when the two boxes meet corner to origin; -1 otherwise.
int CornerContact(const CBox3D& k, const CBox3D& l)
{
    if (k.corners[2].IsNear(l.origin))
        return 5;
    if (k.corners[4].IsNear(l.origin))
        return 3;
    if (k.corners[1].IsNear(l.origin))
        return 1;
    if (l.corners[2].IsNear(k.origin))
        return 4;
    if (l.corners[4].IsNear(k.origin))
        return 2;
    if (l.corners[1].IsNear(k.origin))
        return 0;
    return -1;
}

// The two opposite corners that give face f of a box.
void FaceCorners(const CBox3D& box, int f, CPoint3D& first, CPoint3D& second)
{
    static const int CORNERS[6][2] = {{0, 6}, {1, 7}, {0, 3}, {4, 7}, {0, 5}, {2, 7}};
    first = box.corners[CORNERS[f][0]];
    second = box.corners[CORNERS[f][1]];
}

// Whether the two boxes' extents along an axis overlap by more than the tolerance of their
// coordinates (that of CPoint3D::IsNear): boxes that meet only along an edge or a corner overlap
// there by a rounding of their coordinates at most, and that sliver is no contact.
bool ExtentsOverlap(const CBox3D& a, const CBox3D& b, int axis)
{
    const double a0 = a.origin.GetAxis(axis);
    const double a1 = a0 + a.size.GetAxis(axis);
    const double b0 = b.origin.GetAxis(axis);
    const double b1 = b0 + b.size.GetAxis(axis);
    const double largest = std::max(std::max(std::fabs(a0), std::fabs(a1)), std::max(std::fabs(b0), std::fabs(b1)));
    return std::min(a1, b1) - std::max(a0, b0) > largest * 1e-6 + 5e-7;
}

// The first face of k whose overlap with the opposite face of l counts; -1 when none does.
int OverlapContact(const CMeshBlock& k, const CMeshBlock& l)
{
    for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
        const int g = CBlockFace::OppositeFace(f);
        CPoint3D a1, a2, b1, b2;
        FaceCorners(k.box, f, a1, a2);
        FaceCorners(l.box, g, b1, b2);
        if (OverlapCounts(FaceOverlapArea(0, a1, a2, b1, b2), k.faces[f].area, l.faces[g].area) &&
            ExtentsOverlap(k.box, l.box, CBlockFace::InPlaneAxis(f, 0)) &&
            ExtentsOverlap(k.box, l.box, CBlockFace::InPlaneAxis(f, 1)))
            return f;
    }
    return -1;
}

// Whether box `other` spans face f of `box` on both in-plane axes of the face, within the
// tolerance of coordinates (that of CPoint3D::IsNear).
bool SpansFace(const CBox3D& other, const CBox3D& box, int f)
{
    for (int which = 0; which < 2; ++which) {
        const int axis = CBlockFace::InPlaneAxis(f, which);
        const double low = box.origin.GetAxis(axis);
        const double high = low + box.size.GetAxis(axis);
        const double otherLow = other.origin.GetAxis(axis);
        const double otherHigh = otherLow + other.size.GetAxis(axis);
        const double tolerance = std::max(std::fabs(low), std::fabs(high)) * 1e-6 + 5e-7;
        if (otherLow > low + tolerance || otherHigh < high - tolerance)
            return false;
    }
    return true;
}

void AppendNeighbour(CBlockFace& face, int block)
{
    const int n = face.neighbours.GetSize();
    face.neighbours.SetSize(n + 1);
    face.neighbours[n] = block;
}

} // namespace

int CThermalProblem::FindBlockContacts(CDynArray<CMeshBlock>& blockArray)
{
    const int count = blockArray.GetSize();
    // 1. and 2.
    for (int b = 0; b < count; ++b) {
        CMeshBlock& block = blockArray[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            block.faces[f].neighbours.SetSize(0);
        block.contactCount = 0;
        block.box.ComputeCorners();
    }

    // The pairs that may touch, in the order of their block numbers.
    const std::vector<std::pair<int, int>> pairs = ContactCandidates(blockArray);

    // 3.
    for (const auto& [k, l] : pairs) {
        CMeshBlock& first = blockArray[k];
        CMeshBlock& second = blockArray[l];
        if (first.contactCount >= 6)
            continue;
        const float d = 5e-5f * std::min(SmallestExtent(first.box), SmallestExtent(second.box));
        if (AreSeparate(first.box, second.box, d))
            continue;
        int f = CornerContact(first.box, second.box);
        const bool corner = f >= 0;
        if (!corner)
            f = OverlapContact(first, second);
        if (f < 0)
            continue;
        const int g = CBlockFace::OppositeFace(f);
        AppendNeighbour(first.faces[f], l);
        AppendNeighbour(second.faces[g], k);
        first.faces[f].input.MarkContact();
        second.faces[g].input.MarkContact();
        if (corner) {
            ++first.contactCount;
            ++second.contactCount;
        }
    }
    return 0;
}

int CThermalProblem::MarkAmbianceCells()
{
    const int count = blocks.GetSize();
    for (int b = 0; b < count; ++b) {
        CMeshBlock& block = blocks[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            CBlockFace& face = block.faces[f];
            face.ClearAmbianceCells();
            if (face.neighbours.GetSize() == 0 || !block.HasCells())
                continue;
            // Most contacts are whole: a neighbour's face spans all of this one (the cells of a
            // modeler's grid). Such a face has no cell towards its ambiance, which is what the
            // cleared marks say, and needs no walk over its cells.
            bool whole = false;
            for (int l = 0; l < face.neighbours.GetSize() && !whole; ++l) {
                const int n = face.neighbours[l];
                whole = n >= 0 && n < count && n != b && SpansFace(blocks[n].box, block.box, f);
            }
            if (whole)
                continue;
            face.SetAmbianceCells(face.cellCount[0], face.cellCount[1]);
            // Every touching block, whichever of the two holds the links of the pair: a cell is
            // covered by any cell of any of them.
            for (int l = 0; l < face.neighbours.GetSize(); ++l) {
                const int n = face.neighbours[l];
                if (n < 0 || n >= count || n == b)
                    continue;
                ForEachCellOverlap(block, f, blocks[n],
                                   [&face](int u, int v, int, int, float) { face.CoverCell(u, v); });
            }
        }
    }
    return 0;
}
