// CBlockFace: one of the six faces of a mesh block, numbered 0 Z-, 1 Z+, 2 X-, 3 X+, 4 Y-, 5 Y+.
// It carries the face's boundary conditions (one input record and three output records), the
// blocks that touch it, the exchange links of its boundary cells, the counts and layer indices that
// tie it to the block's cells, its thickness and area, and its triangulation, which the block
// builds in the last mesh pass.
//
// The face frame of a face is (first in-plane axis, second in-plane axis, normal axis): (x, y, z)
// on faces 0 and 1, (z, y, x) on faces 2 and 3, (x, z, y) on faces 4 and 5. Face-mesh vertices are
// stored in it, and the in-face cell indices (u, v) count along its two in-plane axes.
//
// The same class is compiled into the window programs, whose condition records carry the larger
// element base with a colour: nothing here depends on the build.
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/DynArray.h"
#include "foundation/FaceMesh.h"
#include "solver/mesh/FaceCondition.h"

// One exchange link of a boundary cell of a face: a conductance between two temperatures and the
// flux members that receive the heat flow q = (temperature1 - temperature2) * coefficient.
//
// The four references are entry indices into the cell arrays of the blocks (CMeshBlock::EntryIndex),
// never pointers, so a block array or a cell array that moves cannot leave a link dangling. The
// "own block" is the block whose face holds the link; fluxes are those of the face's normal axis.
// A plain record, copied byte for byte.
struct CCellLink {
    float coefficient = 0.0f; // W/K
    // The block that holds flux2 and temperature2; -1 for a link towards the face's ambiance.
    int neighbour = -1;
    // Entry of the own block whose normal-axis flux takes the flow.
    int flux1 = -1;
    // Entry of the neighbour block whose normal-axis flux takes the flow; -1 for none.
    int flux2 = -1;
    // Cell of the own block; -1 for the temperature of the face's input record.
    int temperature1 = -1;
    // Cell of the neighbour block, or of the own block when the link leads to the ambiance.
    int temperature2 = -1;
};

class CBlockFace : public CBaseObject {
public:
    // Number of output records of every face (the three output lines of a block record).
    static constexpr int OUTPUT_COUNT = 3;

    // Empty mesh, empty link table, three output records, an input record, no neighbours; counts,
    // extents and flags 0, layer indices -1.
    CBlockFace();
    ~CBlockFace() override;
    // A copy is a face described like the source (see operator=): no mesh and no links.
    CBlockFace(const CBlockFace& face);

    // Copies the layer indices, the neighbour list, the cell counts, the input record, every output
    // record (the array takes the source's count), the area and the thickness. The mesh, the links,
    // the marks of the cells towards the ambiance, the colour class and the link flag stay the
    // target's.
    CBlockFace& operator=(const CBlockFace& face);

    // Empties the triangulation.
    void Clear();

    // Output record index becomes a copy of the condition; false (nothing changed) for an index
    // outside the records.
    bool SetOutputCondition(int index, const CFaceCondition& condition);

    // Sizes the link table to nu x nv lists and empties every list; storage is kept where the
    // table is large enough, else the table is made anew. Counts below 1 leave no list.
    void ResetLinks(int nu, int nv);
    // Frees the table with every list and clears hasLinks: for a face whose links have been
    // gathered elsewhere (the problem's boundary flows), so that they are not held twice.
    void ReleaseLinks();
    // Number of lists of the table (nu nv after ResetLinks).
    int LinkListCount() const { return links.GetSize(); }
    // The link list of boundary cell (u, v), 0 <= u < nu, 0 <= v < nv (the caller's
    // responsibility). The lists lie in (u, v) order, u outer, so a walk over the table in storage
    // order meets them as the sweep applies them.
    CDynArray<CCellLink>& Links(int u, int v) { return links[u * m_linkRowLength + v]; }
    const CDynArray<CCellLink>& Links(int u, int v) const { return links[u * m_linkRowLength + v]; }
    // Appends one link to the list of (u, v); the list grows by exactly one entry.
    void AddLink(int u, int v, const CCellLink& link);

    // Which boundary cells of a face in contact lie towards the face's own ambiance: those whose
    // cell face no cell of a touching block covers. SetAmbianceCells sizes the marks to nu x nv,
    // every cell towards the ambiance; CoverCell takes one away from it. Until marked for the
    // current grid (after ClearAmbianceCells, which building the cells calls), no cell of a face
    // in contact faces its ambiance. Cells of a face without neighbours all face it
    // (FaceExchange.h asks both).
    void ClearAmbianceCells();
    void SetAmbianceCells(int nu, int nv);
    void CoverCell(int u, int v);
    // Whether (u, v) is marked as facing the ambiance (0 <= u < nu, 0 <= v < nv; false when the
    // marks are not those of an nu x nv grid).
    bool IsAmbianceCell(int u, int v) const;
    int AmbianceCellCount() const { return m_ambianceCellCount; }

    // In-plane axis which (0 the first, anything else the second) and normal axis of a face:
    // faces 0 and 1 (x, y, z), faces 2 and 3 (z, y, x), faces 4 and 5 (x, z, y). Any other face
    // number gives (0, 1, 2).
    static int InPlaneAxis(int face, int which);
    static int NormalAxis(int face);
    // The face on the other side of a contact: f + 1 for an even face, f - 1 for an odd one.
    static int OppositeFace(int face) { return face % 2 == 0 ? face + 1 : face - 1; }
    // A position of block coordinates in the face frame of a face, and a face-frame position back
    // in block coordinates (the exchange is its own inverse): faces 2 and 3 exchange x and z,
    // faces 4 and 5 exchange y and z.
    static CPoint3D FaceFramePoint(int face, const CPoint3D& p);
    // True for the upper faces 1, 3 and 5.
    static bool IsUpperFace(int face) { return face % 2 == 1; }

    // The triangulation of the face, in the face frame; filled only in the last pass.
    CFaceMesh mesh;
    // One list of exchange links per boundary cell, nu x nv lists in (u, v) order.
    CDynArray<CDynArray<CCellLink>> links;
    // Cells along the first in-plane axis (nu), the second (nv) and the normal.
    int cellCount[3] = {0, 0, 0};
    // The face's output averages 0, 1 and 2.
    CDynArray<CFaceCondition> outputs;
    // The face's input condition (its ambiance).
    CFaceCondition input;
    // The colour class of the face's display face in the window programs; the solver leaves it.
    int colourClass = 0;
    // Index along the normal of the cell layer that touches the face: 0 on the lower faces, the
    // normal count - 1 on the upper faces; -1 until the cells are built.
    int cellLayer = -1;
    // Index along the normal of the node layer on the face: 0 on the lower faces, the normal count
    // on the upper faces; -1 until the cells are built.
    int nodeLayer = -1;
    // The blocks in contact with this face, by their number in the problem.
    CDynArray<int> neighbours;
    // 1 when the face received links for the current mesh; the sweep applies only such faces.
    unsigned char hasLinks = 0;
    // The block's extent along the face's normal (m).
    float thickness = 0.0f;
    // The face's area (m2).
    float area = 0.0f;

private:
    // nv of the last ResetLinks: the lists of one u follow each other.
    int m_linkRowLength = 0;
    // One mark per boundary cell in (u, v) order, u outer, 1 for a cell towards the ambiance;
    // the grid they were made for and how many are set.
    CDynArray<unsigned char> m_ambianceCells;
    int m_ambianceRowLength = 0;
    int m_ambianceCellCount = 0;
};
