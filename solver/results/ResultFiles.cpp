// Part of CThermalProblem (solver/ThermalProblem.h): the mesh file and the values file.
//
// The mesh file and the values file: the triangulated faces of the blocks that touch no other
// block, and the temperatures at their vertices, which the results viewer reads together (the
// values file carries no counts: its lines pair with the vertices of the mesh file in order).
//
// Both files are written line by line as the faces are walked, and each free face is
// triangulated only for the time of its lines: a fine mesh then needs no memory beyond one face's
// triangulation, where the whole text or every face's triangles would outweigh the cells. The
// vertex values come from the cells around each point (CSurfaceValues), whose index of the free
// faces' border points is held for the time of the values file. Each file is written under a
// temporary name and takes its own only when it is whole (CAtomicFileWriter): a file that cannot
// be created, filled or closed is reported (241) and leaves nothing, and a reader never finds part
// of one.
#include "solver/ThermalProblem.h"

#include "foundation/TextFormat.h"
#include "solver/AllocationGuard.h"
#include "solver/files/AtomicFileWriter.h"
#include "solver/ComputeCodes.h"
#include "solver/SolverProgram.h"
#include "solver/results/SurfaceValues.h"

#include <cstdio>
#include <string>

namespace {

bool IsFreeFace(const CBlockFace& face)
{
    return face.neighbours.GetSize() == 0;
}

// One result file in the making, under its temporary name until Finish gives it its own.
class CResultFile {
public:
    explicit CResultFile(const CTextString& name) : m_file(name.GetText()) {}

    void Write(const std::string& text) { m_file.Write(text); }
    // A failed write makes the rest of the walk pointless.
    bool IsGood() const { return m_file.IsGood(); }
    // 0 when the file is whole under its name; else nothing of it is left and the result is code,
    // or 241 when the writing itself failed.
    int Finish(int code = 0)
    {
        if (code != 0)
            return code; // the temporary goes with the writer
        return m_file.Commit() ? 0 : COMPUTE_RESULT_FILE;
    }

private:
    CAtomicFileWriter m_file;
};

// The triangulation of a free face for the time of its lines: the face's own when it has one
// (made beforehand with DefinitionMaillageDeFace, with its values), else one made from the block's
// grid and emptied again when the lines are written. A block without cells has nothing to make it
// from: its faces are written as they stand.
class CFaceMeshLease {
public:
    CFaceMeshLease(CMeshBlock& block, int face) : m_block(block), m_face(face)
    {
        if (!NeedsLease(block, face))
            return;
        m_made = true;
        m_code = block.BuildFaceMesh(face);
    }
    ~CFaceMeshLease()
    {
        if (m_made)
            m_block.faces[m_face].Clear();
    }
    CFaceMeshLease(const CFaceMeshLease&) = delete;
    CFaceMeshLease& operator=(const CFaceMeshLease&) = delete;

    static bool NeedsLease(const CMeshBlock& block, int face)
    {
        const CFaceMesh& mesh = block.faces[face].mesh;
        return mesh.vertices.GetSize() == 0 && mesh.triangles.GetSize() == 0 && block.HasCells();
    }

    // 0, or the code of a triangulation that could not be made.
    int Code() const { return m_code; }
    // Whether the triangulation is made here (and so has no values yet).
    bool Made() const { return m_made; }
    CFaceMesh& Mesh() const { return m_block.faces[m_face].mesh; }

private:
    CMeshBlock& m_block;
    int m_face;
    bool m_made = false;
    int m_code = 0;
};

} // namespace

int CThermalProblem::WriteMeshFile()
{
    return GuardAllocation(COMPUTE_RESULT_FILE, [&] { return WriteMeshFileLines(); });
}

int CThermalProblem::WriteMeshFileLines()
{
    CResultFile file(FileName(CTextString("msh")));
    file.Write(FormatText("%5s : Version du logiciel\n", DRAVON_VERSION));
    file.Write(FormatText("%5d : Nb de Blocs\n", blocks.GetSize()));
    for (int b = 0; b < blocks.GetSize() && file.IsGood(); ++b) {
        CMeshBlock& block = blocks[b];
        const CCellIndex first = block.GetFirstIndex();
        const CCellIndex second = block.GetSecondIndex();
        file.Write(FormatText("%d %d %d %d ", first.block, first.i, first.j, first.k));
        file.Write(FormatText("%d %d %d %d\n", second.block, second.i, second.j, second.k));
        file.Write(FormatText("%d %e %e %e\n", 0, block.box.origin.x + modelOrigin[0],
                              block.box.origin.y + modelOrigin[1], block.box.origin.z + modelOrigin[2]));
        file.Write(FormatText("%d %e %e %e\n", 0, block.box.size.x, block.box.size.y, block.box.size.z));
        file.Write(FormatText("%5d : Nb de Faces du Bloc %d\n", CMeshBlock::FACE_COUNT, b));
        for (int a = 0; a < 3; ++a)
            file.Write(FormatText("%5d : Nb de Cellules sur l'axe %d\n", block.cellCount[a], a));
        for (int f = 0; f < CMeshBlock::FACE_COUNT && file.IsGood(); ++f) {
            if (!IsFreeFace(block.faces[f])) {
                file.Write(FormatText("%5d : Nb de Points pour la face %d\n", 0, f));
                file.Write(FormatText("%5d : Nb de Triangles\n", 0));
                continue;
            }
            const CFaceMeshLease lease(block, f);
            if (lease.Code() != 0)
                return file.Finish(lease.Code());
            const CFaceMesh& mesh = lease.Mesh();
            file.Write(FormatText("%5d : Nb de Points pour la face %d\n", mesh.vertices.GetSize(), f));
            file.Write(FormatText("%5d : Nb de Triangles\n", mesh.triangles.GetSize()));
            for (int v = 0; v < mesh.vertices.GetSize(); ++v) {
                // The vertices lie in the face frame, relative to the model's corner; the file
                // carries them in the data file's coordinates.
                const CPoint3D p = CBlockFace::FaceFramePoint(f, mesh.vertices[v].point);
                file.Write(FormatText("%d %e %e %e\n", 0, p.x + modelOrigin[0], p.y + modelOrigin[1],
                                      p.z + modelOrigin[2]));
            }
            for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
                const CFaceTriangle& triangle = mesh.triangles[t];
                file.Write(FormatText("%d %d %d \n", triangle.vertex[0], triangle.vertex[1], triangle.vertex[2]));
            }
        }
    }
    return file.Finish();
}

int CThermalProblem::TransferToFaceMeshes()
{
    bool held = false;
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (const CBlockFace& face : blocks[b].faces)
            held = held || face.mesh.vertices.GetSize() > 0;
    if (!held)
        return 0;
    CSurfaceValues values;
    const int code = values.Build(blocks.GetData(), blocks.GetSize());
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            values.FillFaceMesh(b, f, blocks[b].faces[f].mesh);
    return code;
}

int CThermalProblem::WriteValuesFile()
{
    return GuardAllocation(COMPUTE_RESULT_FILE, [&] { return WriteValuesFileLines(); });
}

int CThermalProblem::WriteValuesFileLines()
{
    // The values of the faces triangulated here, for the time of the file.
    CSurfaceValues values;
    bool leases = false;
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            leases = leases || (IsFreeFace(blocks[b].faces[f]) && CFaceMeshLease::NeedsLease(blocks[b], f));
    if (leases) {
        const int code = values.Build(blocks.GetData(), blocks.GetSize());
        if (code != 0)
            return code;
    }

    CResultFile file(FileName(CTextString("val")));
    file.Write(FormatText("%5s : Version du logiciel\n", DRAVON_VERSION));
    file.Write(FormatText("%e  : Temps\n", time));
    for (int b = 0; b < blocks.GetSize() && file.IsGood(); ++b) {
        CMeshBlock& block = blocks[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT && file.IsGood(); ++f) {
            if (!IsFreeFace(block.faces[f]))
                continue;
            const CFaceMeshLease lease(block, f);
            if (lease.Code() != 0)
                return file.Finish(lease.Code());
            const CFaceMesh& mesh = lease.Mesh();
            if (lease.Made())
                values.FillFaceMesh(b, f, lease.Mesh());
            for (int v = 0; v < mesh.vertices.GetSize(); ++v)
                file.Write(FormatText("%d %e\n", 1, mesh.vertices[v].value));
        }
    }
    return file.Finish();
}
