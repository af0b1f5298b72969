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
#include "solver/mesh/MeshBlock.h"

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
    // Frees the index (ApplyInto adds nothing until IndexByBlock makes it again): for the time of
    // a converged solve, which needs the links but not their index.
    void ReleaseIndex();
    // The additions of Apply into the entries of one block alone, in Apply's order (after
    // IndexByBlock; without the index nothing is added). Applying it to every block, in any
    // order and on any threads (each block on one), gives Apply's results bit for bit: every
    // flux member receives the same flows in the same order.
    void ApplyInto(CDynArray<CMeshBlock>& blocks, bool imposedFluxes, int target) const;

    int RunCount() const { return static_cast<int>(m_runs.size()); }
    int LinkCount() const { return static_cast<int>(m_links.size()); }
    // Changes whenever the flows do (Clear, Collect, AddFace): what was built from the flows of
    // one serial describes the flows as long as the serial stays.
    unsigned Serial() const { return m_serial; }

    // Every flow that Apply adds, in Apply's order, told to a visitor in terms of what it adds to
    // which flux member, so that a reader of the same network (the conduction network of the
    // converged solve) takes the couplings from this one source:
    //   visit.Ambiance(block, face, axis, fluxEntry, cellEntry, coefficient): the flux member
    //     `axis` of entry fluxEntry of the block receives coefficient x (the temperature of the
    //     face's input - the temperature of cellEntry);
    //   visit.Contact(block, face, axis, fluxEntry, cellEntry, neighbour, neighbourFluxEntry,
    //     neighbourCellEntry, coefficient): the members `axis` of fluxEntry of the block and of
    //     neighbourFluxEntry of the neighbour both receive coefficient x (the temperature of
    //     cellEntry - the temperature of the neighbour's neighbourCellEntry);
    //   visit.ImposedFlux(block, face, axis, fluxEntry, coefficient): the member receives
    //     coefficient x the flux density of the face's input, when imposed fluxes act.
    // Skipping is Apply's business, not the network's: every flow is told. The runs and links
    // that Apply passes over (a block that no longer has their grid, entries outside the
    // neighbour's grid) are passed over.
    template <class Visitor>
    void Walk(const CDynArray<CMeshBlock>& blocks, Visitor& visit) const;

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

    // The one formula of every flow, for Apply and ApplyInto: what a link of a run adds into the
    // entry of the run's block (toOwn) and, for a contact, into the neighbour's (toNeighbour). A
    // block that is skipping receives nothing; the imposed fluxes act only with imposedFluxes.
    static void ApplyLink(CDynArray<CMeshBlock>& blocks, const Run& run, const CCellLink& link, bool imposedFluxes,
                          bool toOwn, bool toNeighbour);
    bool m_indexed = false;
    unsigned m_serial = 0;
};

inline void CBoundaryFlows::ApplyLink(CDynArray<CMeshBlock>& blocks, const Run& run, const CCellLink& link,
                                      bool imposedFluxes, bool toOwn, bool toNeighbour)
{
    CMeshBlock& block = blocks[run.block];
    const bool active = block.skipCount == 0;
    CMeshCell* cells = block.cells.GetData();
    const int axis = run.axis;
    switch (run.kind) {
    case AMBIANCE:
        if (active && toOwn)
            cells[link.flux1].flux[axis] +=
                (block.faces[run.face].input.temperature - cells[link.temperature2].temperature) * link.coefficient;
        break;
    case CONTACT: {
        CMeshBlock& other = blocks[link.neighbour];
        if (other.EntryCount() <= link.flux2 || other.EntryCount() <= link.temperature2)
            break;
        CMeshCell* otherCells = other.cells.GetData();
        const float q = (cells[link.temperature1].temperature - otherCells[link.temperature2].temperature) * link.coefficient;
        if (active && toOwn)
            cells[link.flux1].flux[axis] += q;
        if (other.skipCount == 0 && toNeighbour)
            otherCells[link.flux2].flux[axis] += q;
        break;
    }
    case IMPOSED_FLUX:
        if (active && imposedFluxes && toOwn)
            cells[link.flux1].flux[axis] += block.faces[run.face].input.flux * link.coefficient;
        break;
    }
}

template <class Visitor>
void CBoundaryFlows::Walk(const CDynArray<CMeshBlock>& blocks, Visitor& visit) const
{
    for (const Run& run : m_runs) {
        if (run.block < 0 || run.block >= blocks.GetSize() || blocks[run.block].EntryCount() != run.entries)
            continue;
        const CCellLink* link = m_links.data() + run.first;
        const CCellLink* end = link + run.count;
        for (; link != end; ++link) {
            switch (run.kind) {
            case AMBIANCE:
                visit.Ambiance(run.block, run.face, run.axis, link->flux1, link->temperature2, link->coefficient);
                break;
            case CONTACT:
                if (link->neighbour < 0 || link->neighbour >= blocks.GetSize() ||
                    blocks[link->neighbour].EntryCount() <= link->flux2 ||
                    blocks[link->neighbour].EntryCount() <= link->temperature2)
                    continue;
                visit.Contact(run.block, run.face, run.axis, link->flux1, link->temperature1, link->neighbour,
                              link->flux2, link->temperature2, link->coefficient);
                break;
            case IMPOSED_FLUX:
                visit.ImposedFlux(run.block, run.face, run.axis, link->flux1, link->coefficient);
                break;
            }
        }
    }
}
