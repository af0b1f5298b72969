#include "solver/relaxation/BoundaryFlows.h"

#include "solver/mesh/FaceExchange.h"

namespace {

// The links a face gives to the flows: those of its table when it has links for its grid, and one
// per boundary cell towards the ambiance on a face of imposed flux.
size_t FaceLinkCount(const CBlockFace& face)
{
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    size_t count = 0;
    if (face.hasLinks && face.LinkListCount() == nu * nv)
        for (int l = 0; l < face.LinkListCount(); ++l)
            count += static_cast<size_t>(face.links[l].GetSize());
    if (FaceHasImposedFlux(face) && nu > 0 && nv > 0)
        count += face.neighbours.GetSize() == 0 ? static_cast<size_t>(nu) * static_cast<size_t>(nv)
                                                : static_cast<size_t>(face.AmbianceCellCount());
    return count;
}

template <class T>
void Release(std::vector<T>& v)
{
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
    m_indexed = false;
    ++m_serial;
    const CBlockFace& face = block.faces[f];
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    auto addRun = [&](Kind kind, auto&& fill) {
        Run run{b, f, CBlockFace::NormalAxis(f), kind, block.EntryCount(), static_cast<int>(m_links.size()), 0};
        fill();
        run.count = static_cast<int>(m_links.size()) - run.first;
        if (run.count > 0)
            m_runs.push_back(run);
    };
    // A face in contact over part of its area has links of both kinds: those to its ambiance make
    // one run, those to the touching blocks another.
    if (face.hasLinks && face.LinkListCount() == nu * nv) {
        for (const Kind kind : {AMBIANCE, CONTACT}) {
            addRun(kind, [&] {
                for (int u = 0; u < nu; ++u)
                    for (int v = 0; v < nv; ++v) {
                        const CDynArray<CCellLink>& list = face.Links(u, v);
                        for (int l = 0; l < list.GetSize(); ++l)
                            if ((list[l].neighbour >= 0) == (kind == CONTACT))
                                m_links.push_back(list[l]);
                    }
            });
        }
    }
    if (FaceHasImposedFlux(face)) {
        const float sign = CBlockFace::IsUpperFace(f) ? -1.0f : 1.0f;
        addRun(IMPOSED_FLUX, [&] {
            for (int u = 0; u < nu; ++u)
                for (int v = 0; v < nv; ++v) {
                    if (!CellFacesAmbiance(face, u, v))
                        continue;
                    CCellLink link;
                    link.coefficient = sign * FaceCellArea(block, f, u, v);
                    link.flux1 = block.FaceNodeIndex(f, u, v);
                    m_links.push_back(link);
                }
        });
    }
}

void CBoundaryFlows::Apply(CDynArray<CMeshBlock>& blocks, bool imposedFluxes) const
{
    for (const Run& run : m_runs) {
        if (blocks[run.block].EntryCount() != run.entries)
            continue;
        for (int l = run.first; l < run.first + run.count; ++l)
            ApplyLink(blocks, run, m_links[static_cast<size_t>(l)], imposedFluxes, true, true);
    }
}
