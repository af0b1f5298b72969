// Which block faces exchange heat, and with what: the rules that the conductances of a block, the
// exchange links of the sweep, the written matrices and the averages must share, so that the
// relaxed field, the matrices and the outputs describe one network.
//
// - A face exchanges with its ambiance over the boundary cells that lie towards it: every cell of
//   a face without neighbour blocks; on a face in contact, the cells whose cell face no cell of a
//   touching block covers (the touching blocks' grids match, so a cell is covered whole or not at
//   all). Over those cells an ambiance of type PT (through its exchange coefficient) or DI
//   (imposed temperature) exchanges through a conductance, one of type NN gives its imposed flux
//   density as a fixed flow, and every other type leaves them adiabatic. The ambiance of a face in
//   contact is the type that the contact mark replaced (CFaceCondition::AmbianceType).
// - Two faces (of blocks, or of the boundary cells of two touching blocks) are in contact when
//   their overlap exceeds a tiny fraction of the smaller of the two: a fixed area threshold would
//   make small contacts adiabatic once their cells get small.
#pragma once

#include "foundation/FaceOverlap.h"
#include "solver/mesh/MeshBlock.h"

#include <algorithm>

// Fraction of the smaller face that an overlap must exceed to count as a contact.
constexpr float CONTACT_OVERLAP_FRACTION = 1e-6f;

// Whether an overlap of two faces of areaA and areaB (m2) makes them touch.
inline bool OverlapCounts(float overlap, float areaA, float areaB)
{
    return overlap > CONTACT_OVERLAP_FRACTION * std::min(areaA, areaB);
}

// Whether boundary cell (u, v) of the face lies towards the face's ambiance.
inline bool CellFacesAmbiance(const CBlockFace& face, int u, int v)
{
    return face.neighbours.GetSize() == 0 || face.IsAmbianceCell(u, v);
}

// Whether some boundary cell of the face lies towards its ambiance.
inline bool FaceHasAmbianceCells(const CBlockFace& face)
{
    return face.neighbours.GetSize() == 0 || face.AmbianceCellCount() > 0;
}

// A face whose cells towards its ambiance exchange heat through a conductance (ambiance of type PT
// with a positive coefficient, or DI), when it has such cells.
inline bool FaceExchangesWithAmbiance(const CBlockFace& face)
{
    if (!FaceHasAmbianceCells(face))
        return false;
    const int type = face.input.AmbianceType();
    if (type == FACE_TYPE_PT)
        return face.input.exchange > 0.0f;
    return type == FACE_TYPE_DI;
}

// A face whose cells towards its ambiance receive an imposed flux density (type NN), when it has
// such cells.
inline bool FaceHasImposedFlux(const CBlockFace& face)
{
    return FaceHasAmbianceCells(face) && face.input.AmbianceType() == FACE_TYPE_NN;
}

// A face whose cells towards its ambiance see an ambient or imposed temperature (type PT, whatever
// its coefficient, or DI), when it has such cells: in the problem-matrix runs such a face's heat
// flow is that of its input.
inline bool FaceHasTemperatureAmbiance(const CBlockFace& face)
{
    const int type = face.input.AmbianceType();
    return (type == FACE_TYPE_PT || type == FACE_TYPE_DI) && FaceHasAmbianceCells(face);
}

// The same for one boundary cell (u, v) of the face.
inline bool CellExchangesWithAmbiance(const CBlockFace& face, int u, int v)
{
    return FaceExchangesWithAmbiance(face) && CellFacesAmbiance(face, u, v);
}
inline bool CellHasImposedFlux(const CBlockFace& face, int u, int v)
{
    return FaceHasImposedFlux(face) && CellFacesAmbiance(face, u, v);
}

// Area of boundary cell (u, v) of face f: the product of its widths along the face's in-plane axes
// (the cell's face area on the face's normal axis).
inline float FaceCellArea(const CMeshBlock& b, int f, int u, int v)
{
    return b.widths[CBlockFace::InPlaneAxis(f, 0)][u] * b.widths[CBlockFace::InPlaneAxis(f, 1)][v];
}

// Calls visit(u, v, un, vn, area) for every pair of boundary cells (u, v) of face f of block b and
// (un, vn) of the opposite face of block n whose cell faces overlap (OverlapCounts), in the order
// of the scan of b's cells (u outer, v inner) and, for each, of n's cells (un outer, vn inner).
// The faces are taken as coplanar (the blocks touch); both blocks need their cells. Only the cells
// of b that reach n's face, and for each only the cells of n whose node intervals reach it, are
// measured: the grids are ordered along both in-plane axes, so the overlapping cells form one
// range per axis. The cost is that of the cells in common, not of the whole face: a large face
// touched by many small blocks is scanned once in all.
template <class Visit>
void ForEachCellOverlap(const CMeshBlock& b, int f, const CMeshBlock& n, Visit&& visit)
{
    const int g = CBlockFace::OppositeFace(f);
    const CBlockFace& face = b.faces[f];
    const CBlockFace& other = n.faces[g];
    const int nu = face.cellCount[0];
    const int nv = face.cellCount[1];
    const int mu = other.cellCount[0];
    const int mv = other.cellCount[1];
    if (nu < 1 || nv < 1 || mu < 1 || mv < 1 || !b.HasCells() || !n.HasCells())
        return;
    const int axisU = CBlockFace::InPlaneAxis(f, 0);
    const int axisV = CBlockFace::InPlaneAxis(f, 1);
    const CMeshCell* bc = b.cells.GetData();
    const CMeshCell* nc = n.cells.GetData();

    // Node coordinates of n's face along its two in-plane axes.
    auto nodeU = [&](int u) { return nc[n.FaceNodeIndex(g, u, 0)].position.GetAxis(axisU); };
    auto nodeV = [&](int v) { return nc[n.FaceNodeIndex(g, 0, v)].position.GetAxis(axisV); };
    // The cells of n whose interval [node c, node c + 1] can overlap [lo, hi]: one cell of
    // slack on either side keeps cells that the overlap's own tolerance may still count.
    auto range = [](auto node, int count, float lo, float hi, int& first, int& last) {
        int a = 0;
        int z = count;
        while (a < z) { // first node above lo
            const int m = (a + z) / 2;
            if (node(m) > lo)
                z = m;
            else
                a = m + 1;
        }
        first = std::max(0, a - 2);
        a = 0;
        z = count + 1;
        while (a < z) { // first node at or above hi
            const int m = (a + z) / 2;
            if (node(m) >= hi)
                z = m;
            else
                a = m + 1;
        }
        last = std::min(count - 1, a);
    };

    // The cells of b that can overlap n's face.
    auto ownU = [&](int u) { return bc[b.FaceNodeIndex(f, u, 0)].position.GetAxis(axisU); };
    auto ownV = [&](int v) { return bc[b.FaceNodeIndex(f, 0, v)].position.GetAxis(axisV); };
    int firstU, lastU, firstV, lastV;
    range(ownU, nu, std::min(nodeU(0), nodeU(mu)), std::max(nodeU(0), nodeU(mu)), firstU, lastU);
    range(ownV, nv, std::min(nodeV(0), nodeV(mv)), std::max(nodeV(0), nodeV(mv)), firstV, lastV);

    for (int u = firstU; u <= lastU; ++u) {
        for (int v = firstV; v <= lastV; ++v) {
            const CPoint3D& a1 = bc[b.FaceNodeIndex(f, u, v)].position;
            const CPoint3D& a2 = bc[b.FaceNodeIndex(f, u + 1, v + 1)].position;
            const float areaA = FaceCellArea(b, f, u, v);
            int u0, u1, v0, v1;
            range(nodeU, mu, std::min(a1.GetAxis(axisU), a2.GetAxis(axisU)),
                  std::max(a1.GetAxis(axisU), a2.GetAxis(axisU)), u0, u1);
            range(nodeV, mv, std::min(a1.GetAxis(axisV), a2.GetAxis(axisV)),
                  std::max(a1.GetAxis(axisV), a2.GetAxis(axisV)), v0, v1);
            for (int un = u0; un <= u1; ++un) {
                for (int vn = v0; vn <= v1; ++vn) {
                    const CPoint3D& b1 = nc[n.FaceNodeIndex(g, un, vn)].position;
                    const CPoint3D& b2 = nc[n.FaceNodeIndex(g, un + 1, vn + 1)].position;
                    const float area = FaceOverlapArea(1, a1, a2, b1, b2);
                    const float areaB = FaceCellArea(n, g, un, vn);
                    if (OverlapCounts(area, areaA, areaB))
                        visit(u, v, un, vn, area);
                }
            }
        }
    }
}

// Conductance per unit area (W/m2.K) between the boundary cells of face f of block b and those of
// the opposite face of block n: the two half cells along the normal in series. 0 when a
// conductivity is not a positive number.
inline float ContactCoupling(const CMeshBlock& b, int f, const CMeshBlock& n)
{
    const int normal = CBlockFace::NormalAxis(f);
    const float lb = b.Conductivity();
    const float ln = n.Conductivity();
    if (!(lb > 0.0f) || !(ln > 0.0f))
        return 0.0f;
    const float wb = b.widths[normal][b.faces[f].cellLayer];
    const float wn = n.widths[normal][n.faces[CBlockFace::OppositeFace(f)].cellLayer];
    return 1.0f / (0.5f * wb / lb + 0.5f * wn / ln);
}
