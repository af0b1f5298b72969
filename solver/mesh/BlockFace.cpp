/*
 * Holds one block face's conditions, exchange links and ambiance marks, and maps face numbers to
 * axes. Links and marks are flat arrays indexed u * row length + v, each with its own row length,
 * so sizing comes first: ResetLinks before AddLink, and SetAmbianceCells before CoverCell can have
 * an effect. Assignment carries the description of the face but none of these per-mesh tables.
 */
#include "solver/mesh/BlockFace.h"

CBlockFace::CBlockFace()
{
    outputs.SetSize(OUTPUT_COUNT);
}

CBlockFace::~CBlockFace()
{
    mesh.Clear();
}

CBlockFace::CBlockFace(const CBlockFace& face) : CBaseObject()
{
    outputs.SetSize(OUTPUT_COUNT);
    *this = face;
}

CBlockFace& CBlockFace::operator=(const CBlockFace& face)
{
    if (this == &face)
        return *this;
    nodeLayer = face.nodeLayer;
    cellLayer = face.cellLayer;
    neighbours = face.neighbours;
    for (int a = 0; a < 3; ++a)
        cellCount[a] = face.cellCount[a];
    input = face.input;
    outputs = face.outputs;
    area = face.area;
    thickness = face.thickness;
    return *this;
}

void CBlockFace::Clear()
{
    mesh.Clear();
}

bool CBlockFace::SetOutputCondition(int index, const CFaceCondition& condition)
{
    if (index < 0 || index >= outputs.GetSize())
        return false;
    outputs[index] = condition;
    return true;
}

void CBlockFace::ResetLinks(int nu, int nv)
{
    if (nu < 1 || nv < 1) {
        links.SetSize(0);
        m_linkRowLength = 0;
        return;
    }
    // The face's counts come from a block whose entry count fits an int, so nu nv does too. A
    // larger table starts afresh: growing it would copy every old list, storage and all, only
    // for the lists to be emptied.
    if (nu * nv > links.GetCapacity())
        links.RemoveAll();
    links.SetSize(nu * nv);
    for (int l = 0; l < links.GetSize(); ++l)
        links[l].SetSize(0);
    // Links multiplies u by this, so it must change together with the table: with nu = 2 and nv =
    // 3, cell (1, 2) is list 5.
    m_linkRowLength = nv;
}

void CBlockFace::ReleaseLinks()
{
    links.RemoveAll();
    m_linkRowLength = 0;
    hasLinks = 0;
}

void CBlockFace::AddLink(int u, int v, const CCellLink& link)
{
    // The reference stays good while the list grows, since only this inner list is resized and the
    // outer table is left alone.
    CDynArray<CCellLink>& list = Links(u, v);
    const int n = list.GetSize();
    list.SetSize(n + 1);
    list[n] = link;
}

void CBlockFace::ClearAmbianceCells()
{
    m_ambianceCells.SetSize(0);
    m_ambianceRowLength = 0;
    m_ambianceCellCount = 0;
}

void CBlockFace::SetAmbianceCells(int nu, int nv)
{
    ClearAmbianceCells();
    if (nu < 1 || nv < 1)
        return;
    m_ambianceCells.SetSize(nu * nv);
    for (int c = 0; c < m_ambianceCells.GetSize(); ++c)
        m_ambianceCells[c] = 1;
    m_ambianceRowLength = nv;
    m_ambianceCellCount = nu * nv;
}

void CBlockFace::CoverCell(int u, int v)
{
    // The test on v is not redundant: with rows of 3, (0, 4) would give index 4, which is the mark
    // of cell (1, 1).
    if (u < 0 || v < 0 || v >= m_ambianceRowLength || u * m_ambianceRowLength + v >= m_ambianceCells.GetSize())
        return;
    unsigned char& mark = m_ambianceCells[u * m_ambianceRowLength + v];
    // Several blocks may cover the same cell, so the count drops only when the mark was still set.
    m_ambianceCellCount -= mark != 0 ? 1 : 0;
    mark = 0;
}

bool CBlockFace::IsAmbianceCell(int u, int v) const
{
    // Marks made for another grid than the present cellCount answer false instead of being read
    // with the wrong row length.
    if (u < 0 || v < 0 || v >= m_ambianceRowLength || m_ambianceRowLength != cellCount[1] ||
        m_ambianceCells.GetSize() != cellCount[0] * cellCount[1])
        return false;
    return m_ambianceCells[u * m_ambianceRowLength + v] != 0;
}

int CBlockFace::InPlaneAxis(int face, int which)
{
    const bool first = which == 0;
    switch (face) {
    case 0:
    case 1:
        return first ? 0 : 1;
    case 2:
    case 3:
        return first ? 2 : 1;
    case 4:
    case 5:
        return first ? 0 : 2;
    default:
        return first ? 0 : 1;
    }
}

int CBlockFace::NormalAxis(int face)
{
    switch (face) {
    case 0:
    case 1:
        return 2;
    case 2:
    case 3:
        return 0;
    case 4:
    case 5:
        return 1;
    default:
        return 2;
    }
}

CPoint3D CBlockFace::FaceFramePoint(int face, const CPoint3D& p)
{
    // On face 2 the point (1, 2, 3) becomes (3, 2, 1), and a second call restores it.
    if (face == 2 || face == 3)
        return CPoint3D(p.z, p.y, p.x);
    if (face == 4 || face == 5)
        return CPoint3D(p.x, p.z, p.y);
    return p;
}
