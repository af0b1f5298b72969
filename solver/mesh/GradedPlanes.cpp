// The lines of the model's interval grid where the field bends sharply next to a free face (see
// GradedPlanes.h).
//
// The grid: interval cell (i, j, k) holds the block that spans intervals i, j and k of the three
// axes, or none. A line along axis t lies at plane p1 of axis a1 = t + 1 and plane p2 of axis
// a2 = t + 2 (mod 3), over one interval m of t; its four quadrants are the interval cells at
// (p1 - 1 or p1, p2 - 1 or p2, m). Each line is judged on its own, so a line that runs over many
// intervals counts where any of its pieces does.
#include "solver/mesh/GradedPlanes.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{

// The face of a block on a side of an axis.
int FaceOn(int axis, int side)
{
    static const int FACES[3][2] = {{2, 3}, {4, 5}, {0, 1}};
    return FACES[axis][side];
}

bool IsCut(const CBlockFace& face)
{
    return face.input.AmbianceType() == FACE_TYPE_NH;
}

// A free face whose surface temperature the field sets: exchanging with an ambiance, of imposed
// flux, or a cut without flux (not one of imposed temperature).
bool IsOpenFace(const CBlockFace& face)
{
    const int type = face.input.AmbianceType();
    return type == FACE_TYPE_PT || type == FACE_TYPE_NN || type == FACE_TYPE_NH;
}

// A free face of the model's surface, exchanging with an ambiance or of imposed flux.
bool IsExposed(const CBlockFace& face)
{
    const int type = face.input.AmbianceType();
    return type == FACE_TYPE_PT || type == FACE_TYPE_NN;
}

class CIntervalGrid
{
  public:
    CIntervalGrid(const CDynArray<CMeshBlock>& blocks, const CAxisPlanes (&planes)[3]) : m_blocks(blocks)
    {
        for (int a = 0; a < 3; ++a)
            m_count[a] = planes[a].IntervalCount();
        const long long cells = static_cast<long long>(m_count[0]) * m_count[1] * m_count[2];
        if (cells <= 0 || (cells > CGradedPlanes::MAX_GRID_CELLS && cells > 16LL * blocks.GetSize()))
            return;
        m_block.assign(static_cast<size_t>(cells), -1);
        for (int b = 0; b < blocks.GetSize(); ++b)
            for (int k = planes[2].FirstInterval(b); k < planes[2].EndInterval(b); ++k)
                for (int j = planes[1].FirstInterval(b); j < planes[1].EndInterval(b); ++j)
                    for (int i = planes[0].FirstInterval(b); i < planes[0].EndInterval(b); ++i)
                        m_block[Index(i, j, k)] = b;
        m_ok = true;
    }

    bool Ok() const { return m_ok; }
    int Count(int axis) const { return m_count[axis]; }
    // The block at interval cell `at`, -1 for none or a cell beyond the grid.
    int BlockAt(const int (&at)[3]) const
    {
        for (int a = 0; a < 3; ++a)
            if (at[a] < 0 || at[a] >= m_count[a])
                return -1;
        return m_block[Index(at[0], at[1], at[2])];
    }
    const CMeshBlock& Block(int b) const { return m_blocks[b]; }

  private:
    size_t Index(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_count[0]) * (static_cast<size_t>(j) + static_cast<size_t>(m_count[1]) * k);
    }

    const CDynArray<CMeshBlock>& m_blocks;
    int m_count[3] = {0, 0, 0};
    std::vector<int> m_block;
    bool m_ok = false;
};

// What a quadrant of a line holds.
struct CQuadrant {
    int block = -1;       // the block there, -1 for none
    float lambda = 0.0f;  // its conductivity, or that of the block mirrored across a cut
    bool solid = false;   // a block, or the mirror image of one
    bool open = false;    // empty, beside a free face whose temperature the field sets
    bool exposed = false; // empty, beside a face exchanging with an ambiance or of imposed flux
};

// The depth that the line along axis t at planes (p1, p2), over interval m, asks for; 0 for none.
int LineDepth(const CIntervalGrid& grid, int t, int p1, int p2, int m)
{
    const int a1 = (t + 1) % 3;
    const int a2 = (t + 2) % 3;
    CQuadrant q[2][2];
    int blocks[2][2];
    bool same = true;
    for (int s1 = 0; s1 < 2; ++s1)
        for (int s2 = 0; s2 < 2; ++s2) {
            int at[3];
            at[t] = m;
            at[a1] = p1 - 1 + s1;
            at[a2] = p2 - 1 + s2;
            blocks[s1][s2] = grid.BlockAt(at);
            same = same && blocks[s1][s2] == blocks[0][0];
        }
    if (same)
        return 0;
    for (int s1 = 0; s1 < 2; ++s1)
        for (int s2 = 0; s2 < 2; ++s2) {
            CQuadrant& quadrant = q[s1][s2];
            quadrant.block = blocks[s1][s2];
            if (quadrant.block >= 0) {
                quadrant.solid = true;
                quadrant.lambda = grid.Block(quadrant.block).Conductivity();
                continue;
            }
            // An empty quadrant beside a block: across the block's face on a1 or on a2.
            const int beside[2] = {blocks[1 - s1][s2], blocks[s1][1 - s2]};
            const int across[2] = {a1, a2};
            const int side[2] = {s1, s2};
            for (int n = 0; n < 2; ++n) {
                if (beside[n] < 0)
                    continue;
                const CMeshBlock& block = grid.Block(beside[n]);
                const CBlockFace& face = block.faces[FaceOn(across[n], side[n])];
                quadrant.open = quadrant.open || IsOpenFace(face);
                quadrant.exposed = quadrant.exposed || IsExposed(face);
                if (!quadrant.solid && IsCut(face)) {
                    quadrant.solid = true;
                    quadrant.lambda = block.Conductivity();
                }
            }
        }

    // Two conductivities at least, not in one flat interface.
    float low = 0.0f;
    float high = 0.0f;
    bool any = false;
    for (const auto& row : q)
        for (const CQuadrant& quadrant : row)
            if (quadrant.solid) {
                low = any ? std::min(low, quadrant.lambda) : quadrant.lambda;
                high = any ? std::max(high, quadrant.lambda) : quadrant.lambda;
                any = true;
            }
    const int depth = any ? CGradedPlanes::DepthFor(low, high) : 0;
    if (depth == 0)
        return 0;
    auto content = [&](int s1, int s2) { return q[s1][s2].solid ? q[s1][s2].lambda : -1.0f; };
    const bool flat = (content(0, 0) == content(0, 1) && content(1, 0) == content(1, 1)) ||
                      (content(0, 0) == content(1, 0) && content(0, 1) == content(1, 1));
    if (flat)
        return 0;

    // On a free face, or ending at one; one halving more on the surface of an ambiance or of an
    // imposed flux, where the less conductive material's field also bends within its own length
    // lambda / h.
    bool touches = false;
    bool exposed = false;
    for (const auto& row : q)
        for (const CQuadrant& quadrant : row)
            if (quadrant.block < 0 && quadrant.open) {
                touches = true;
                exposed = exposed || quadrant.exposed;
            }
    for (int s1 = 0; s1 < 2; ++s1)
        for (int s2 = 0; s2 < 2; ++s2) {
            const int b = blocks[s1][s2];
            if (b < 0)
                continue;
            for (int end = 0; end < 2; ++end) {
                int at[3];
                at[t] = end == 0 ? m - 1 : m + 1;
                at[a1] = p1 - 1 + s1;
                at[a2] = p2 - 1 + s2;
                const CBlockFace& face = grid.Block(b).faces[FaceOn(t, end)];
                if (grid.BlockAt(at) < 0 && IsOpenFace(face)) {
                    touches = true;
                    exposed = exposed || IsExposed(face);
                }
            }
        }
    if (!touches)
        return 0;
    return std::min(depth + (exposed ? 1 : 0), CGradedPlanes::MAX_DEPTH);
}

} // namespace

int CGradedPlanes::DepthFor(float low, float high)
{
    if (!(low > 0.0f) || !(high > 0.0f) || !std::isfinite(low) || !std::isfinite(high) || low == high)
        return 0;
    const double ratio = std::max(low, high) / static_cast<double>(std::min(low, high));
    const int depth = static_cast<int>(std::lround(0.5 * std::log2(ratio)));
    return std::clamp(depth, 1, MAX_DEPTH);
}

void CGradedPlanes::Find(const CDynArray<CMeshBlock>& blocks, const CAxisPlanes (&planes)[3])
{
    for (int a = 0; a < 3; ++a)
        m_depth[a].assign(static_cast<size_t>(planes[a].PlaneCount()), 0);
    try {
        const CIntervalGrid grid(blocks, planes);
        if (!grid.Ok())
            return;
        for (int t = 0; t < 3; ++t) {
            const int a1 = (t + 1) % 3;
            const int a2 = (t + 2) % 3;
            for (int m = 0; m < grid.Count(t); ++m)
                for (int p2 = 0; p2 <= grid.Count(a2); ++p2)
                    for (int p1 = 0; p1 <= grid.Count(a1); ++p1) {
                        const int depth = LineDepth(grid, t, p1, p2, m);
                        if (depth == 0)
                            continue;
                        int& d1 = m_depth[a1][static_cast<size_t>(p1)];
                        int& d2 = m_depth[a2][static_cast<size_t>(p2)];
                        d1 = std::max(d1, depth);
                        d2 = std::max(d2, depth);
                    }
        }
    } catch (const std::bad_alloc&) {
        // Without the grid nothing is graded: the mesh is the one the criteria give.
        for (auto& depths : m_depth)
            std::fill(depths.begin(), depths.end(), 0);
    }
}

int CGradedPlanes::Depth(int axis, int plane) const
{
    if (axis < 0 || axis > 2 || plane < 0 || static_cast<size_t>(plane) >= m_depth[axis].size())
        return 0;
    return m_depth[axis][static_cast<size_t>(plane)];
}
