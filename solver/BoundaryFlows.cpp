/*
 * Copies the links of the block faces into one array, cut into runs by first and count, and later
 * adds their heat flows to the cells' flux members. Collect goes over the faces twice, once to
 * count and once to append through AddFace, so the order of the AddFace calls is the order of the
 * additions. Apply changes neither runs nor links and reads temperatures from the blocks it is
 * given, which must be those collected. Clear and AddFace advance m_serial whenever the collection
 * may have changed.
 */
#include "solver/BoundaryFlows.h"

#include "solver/FaceExchange.h"

namespace {

// The links a face gives to the flows: those of its table when it has links for its grid, one per
// boundary cell on a face of imposed flux, else none.
size_t FaceLinkCount(const CBlockFace& face)
{
    // Has to count what AddFace will append, or the reservation misses. A table whose size is not
    // nu * nv therefore counts as nothing, just as AddFace drops it.
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    size_t count = 0;
    if (face.hasLinks) {
        if (face.LinkListCount() == nu * nv)
            for (int l = 0; l < face.LinkListCount(); ++l)
                count += static_cast<size_t>(face.links[l].GetSize());
    } else if (FaceHasImposedFlux(face) && nu > 0 && nv > 0) {
        // Widened before multiplying, so that the product cannot overflow an int.
        count = static_cast<size_t>(nu) * static_cast<size_t>(nv);
    }
    return count;
}

template <class T>
void Release(std::vector<T>& v)
{
    // clear() would keep the capacity; swapping with an empty temporary frees it.
    std::vector<T>().swap(v);
}

} // namespace

void CBoundaryFlows::Clear()
{
    // The storage goes too: the flows of a coarser mesh would otherwise hold on to that of a
    // finer one, and each mesh sizes its own exactly.
    Release(m_runs);
    Release(m_links);
    ReleaseIndex();
    ++m_serial;
}

void CBoundaryFlows::Collect(const CDynArray<CMeshBlock>& blocks)
{
    Clear();
    size_t total = 0;
    for (int b = 0; b < blocks.GetSize(); ++b)
        if (blocks[b].HasCells())
            for (const CBlockFace& face : blocks[b].faces)
                total += FaceLinkCount(face);
    // With the full count reserved, appending never moves the array or leaves spare capacity.
    Reserve(total);
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            AddFace(blocks, b, f);
}

void CBoundaryFlows::Reserve(size_t links)
{
    m_links.reserve(links);
}

void CBoundaryFlows::AddFace(const CDynArray<CMeshBlock>& blocks, int b, int f)
{
    if (b < 0 || b >= blocks.GetSize() || f < 0 || f >= CMeshBlock::FACE_COUNT)
        return;
    const CMeshBlock& block = blocks[b];
    if (!block.HasCells())
        return;
    // Done before the face is examined, so even a face that adds no flow makes the index stale; a
    // bad position or a block without cells returns earlier and changes nothing.
    m_indexed = false;
    ++m_serial;
    const CBlockFace& face = block.faces[f];
    // The run starts where the next link will land, and its count is filled in at the end. The
    // entry count is kept for Apply to recognise a changed grid.
    Run run{b, f, CBlockFace::NormalAxis(f), AMBIANCE, block.EntryCount(), static_cast<int>(m_links.size()), 0};
    if (face.hasLinks) {
        run.kind = face.neighbours.GetSize() != 0 ? CONTACT : AMBIANCE;
        const int nu = face.cellCount[0];
        const int nv = face.cellCount[1];
        if (face.LinkListCount() != nu * nv)
            return;
        for (int u = 0; u < nu; ++u)
            for (int v = 0; v < nv; ++v) {
                const CDynArray<CCellLink>& list = face.Links(u, v);
                for (int l = 0; l < list.GetSize(); ++l)
                    m_links.push_back(list[l]);
            }
    } else if (FaceHasImposedFlux(face)) {
        run.kind = IMPOSED_FLUX;
        // The area is negated on an upper face: a density of 10 on a cell of area 2 later adds -20
        // there and +20 on a lower face.
        const float sign = CBlockFace::IsUpperFace(f) ? -1.0f : 1.0f;
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v) {
                CCellLink link;
                link.coefficient = sign * FaceCellArea(block, f, u, v);
                link.flux1 = block.FaceNodeIndex(f, u, v);
                m_links.push_back(link);
            }
    } else {
        return;
    }
    // All links appended since first belong to this run, as nothing else writes to the array
    // meanwhile. A face without links leaves no run.
    run.count = static_cast<int>(m_links.size()) - run.first;
    if (run.count > 0)
        m_runs.push_back(run);
}

void CBoundaryFlows::Apply(CDynArray<CMeshBlock>& blocks, bool imposedFluxes) const
{
    for (const Run& run : m_runs) {
        CMeshBlock& block = blocks[run.block];
        // The links are entry indices, meaningless on another grid and possibly out of range.
        if (block.EntryCount() != run.entries)
            continue;
        // Tested inside each kind and not once for the whole run, because a skipping block must
        // still send its contact flows to active neighbours.
        const bool active = block.skipCount == 0;
        CMeshCell* cells = block.cells.GetData();
        const int axis = run.axis;
        const CCellLink* link = m_links.data() + run.first;
        const CCellLink* end = link + run.count;
        switch (run.kind) {
        case AMBIANCE:
            if (active) {
                const float ambient = block.faces[run.face].input.temperature;
                for (; link != end; ++link)
                    cells[link->flux1].flux[axis] += (ambient - cells[link->temperature2].temperature) * link->coefficient;
            }
            break;
        case CONTACT:
            for (; link != end; ++link) {
                CMeshBlock& other = blocks[link->neighbour];
                // The run records only its own block's entry count, so the neighbour's two indices
                // are checked against its present size.
                if (other.EntryCount() <= link->flux2 || other.EntryCount() <= link->temperature2)
                    continue;
                CMeshCell* otherCells = other.cells.GetData();
                // Only flux members are written in this walk, so each run sees the same
                // temperatures whatever came before it.
                const float q =
                    (cells[link->temperature1].temperature - otherCells[link->temperature2].temperature) * link->coefficient;
                if (active)
                    cells[link->flux1].flux[axis] += q;
                // One link serves both ends: the same q, with the same sign and on the same axis,
                // goes to each side that is not skipping.
                if (other.skipCount == 0)
                    otherCells[link->flux2].flux[axis] += q;
            }
            break;
        case IMPOSED_FLUX:
            if (active && imposedFluxes) {
                // The coefficient is the signed area here, so density times coefficient is the
                // cell's whole flow.
                const float density = block.faces[run.face].input.flux;
                for (; link != end; ++link)
                    cells[link->flux1].flux[axis] += density * link->coefficient;
            }
            break;
        }
    }
}
