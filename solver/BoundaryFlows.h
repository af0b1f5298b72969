// CBoundaryFlows: the heat flows that cross the block faces of one mesh, gathered from the
// faces' exchange links into flat runs so that each sweep applies them in one walk.
//
// A run is one kind of flow of one block face: its links to the face's ambiance, its links to the
// cells of touching blocks, or the imposed flux of an NN face, each over the cells concerned (a
// face in contact over part of its area has runs of two kinds). Runs and links lie in the order
// of the blocks, their faces 0 to 5, the kind, the faces' boundary cells (u outer, v inner) and
// each cell's list of links; a boundary cell is either towards the ambiance or covered by a
// touching block, so every flux member receives its flows in the same order as a walk over the
// faces' own tables.
//
// The links refer to the blocks' cells by entry index and to the face conditions by block and
// face, and the temperatures and flux densities are read when the flows are applied: a change of
// an ambient temperature (the input runs of the problem matrix) needs no new collection, a new
// mesh does.
#pragma once

#include "foundation/DynArray.h"
#include "solver/MeshBlock.h"

#include <vector>

class CBoundaryFlows {
public:
    // No flows.
    void Clear();
    // Replaces the runs by those of the blocks' faces as they stand: the links of every face whose
    // hasLinks is set, and on every face whose ambiance is of type NN one fixed flow per boundary
    // cell towards it, its cell-face area signed so that heat entering the block counts positive.
    void Collect(const CDynArray<CMeshBlock>& blocks);
    // Collect in steps, for a caller that frees each face's table once it is taken: after Clear
    // (and Reserve, for the expected number of links), AddFace on every face in the order of the
    // blocks and their faces 0 to 5 gives Collect's flows.
    void Reserve(size_t links);
    void AddFace(const CDynArray<CMeshBlock>& blocks, int block, int face);
    // Adds the flows to the normal-axis flux members of the node layers. A block that is skipping
    // receives nothing (it keeps the flows it had); its cells still send their flows to the active
    // blocks that touch it. The imposed fluxes act only with imposedFluxes. A run whose block no
    // longer has the grid it was collected on is passed over.
    void Apply(CDynArray<CMeshBlock>& blocks, bool imposedFluxes) const;

    // Indexes the links by the block whose entries they add into, for ApplyInto; nothing when
    // the index of the current links is already made. Only sweeps on several threads need it, so
    // it is made on their first use and not with every collection.
    void IndexByBlock(int blockCount);
    // The additions of Apply into the entries of one block alone, in Apply's order (after
    // IndexByBlock; without the index nothing is added). Applying it to every block, in any
    // order and on any threads (each block on one), gives Apply's results bit for bit: every
    // flux member receives the same flows in the same order.
    void ApplyInto(CDynArray<CMeshBlock>& blocks, bool imposedFluxes, int target) const;

    int RunCount() const { return static_cast<int>(m_runs.size()); }
    int LinkCount() const { return static_cast<int>(m_links.size()); }

private:
    enum Kind { AMBIANCE, CONTACT, IMPOSED_FLUX };
    struct Run {
        int block;
        int face;
        int axis;
        Kind kind;
        int entries; // the block's entry count when collected
        int first;
        int count;
    };
    std::vector<Run> m_runs;
    // For an imposed flux, coefficient is the signed cell-face area and flux1 the entry.
    std::vector<CCellLink> m_links;
    // Per block, the links that add into its entries, in the order of m_links: block b's at
    // m_targets[m_targetStart[b]] up to m_targetStart[b + 1]; second for the neighbour's end of a
    // contact.
    struct Target {
        int run;
        int link;
        bool second;
    };
    std::vector<int> m_targetStart;
    std::vector<Target> m_targets;
    bool m_indexed = false;
};
