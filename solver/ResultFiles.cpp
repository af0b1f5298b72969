// The mesh file and the values file: the triangulated faces of the blocks that touch no other
// block, and the temperatures at their vertices, which the results viewer reads together (the
// values file carries no counts: its lines pair with the vertices of the mesh file in order).
//
// Each file is made whole in memory and written in one go, so that a file that cannot be
// written, filled or closed is reported (241) rather than left half written as a result.
#include "solver/ThermalProblem.h"

#include "foundation/TextFile.h"
#include "foundation/TextFormat.h"
#include "solver/ComputeCodes.h"
#include "solver/SolverProgram.h"

#include <string>

namespace {

int WriteResultFile(const CTextString& fileName, const std::string& text)
{
    return WriteTextFile(fileName.GetText(), text) ? 0 : COMPUTE_RESULT_FILE;
}

bool IsFreeFace(const CBlockFace& face)
{
    return face.neighbours.GetSize() == 0;
}

} // namespace

int CThermalProblem::WriteMeshFile()
{
    std::string text = FormatText("%5s : Version du logiciel\n", DRAVON_VERSION);
    text += FormatText("%5d : Nb de Blocs\n", blocks.GetSize());
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        const CCellIndex first = block.GetFirstIndex();
        const CCellIndex second = block.GetSecondIndex();
        text += FormatText("%d %d %d %d ", first.block, first.i, first.j, first.k);
        text += FormatText("%d %d %d %d\n", second.block, second.i, second.j, second.k);
        text += FormatText("%d %e %e %e\n", 0, block.box.origin.x, block.box.origin.y, block.box.origin.z);
        text += FormatText("%d %e %e %e\n", 0, block.box.size.x, block.box.size.y, block.box.size.z);
        text += FormatText("%5d : Nb de Faces du Bloc %d\n", CMeshBlock::FACE_COUNT, b);
        for (int a = 0; a < 3; ++a)
            text += FormatText("%5d : Nb de Cellules sur l'axe %d\n", block.cellCount[a], a);
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            if (!IsFreeFace(face)) {
                text += FormatText("%5d : Nb de Points pour la face %d\n", 0, f);
                text += FormatText("%5d : Nb de Triangles\n", 0);
                continue;
            }
            const CFaceMesh& mesh = face.mesh;
            text += FormatText("%5d : Nb de Points pour la face %d\n", mesh.vertices.GetSize(), f);
            text += FormatText("%5d : Nb de Triangles\n", mesh.triangles.GetSize());
            for (int v = 0; v < mesh.vertices.GetSize(); ++v) {
                // The vertices lie in the face frame; the file carries them in block coordinates.
                const CPoint3D p = CBlockFace::FaceFramePoint(f, mesh.vertices[v].point);
                text += FormatText("%d %e %e %e\n", 0, p.x, p.y, p.z);
            }
            for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
                const CFaceTriangle& triangle = mesh.triangles[t];
                text += FormatText("%d %d %d \n", triangle.vertex[0], triangle.vertex[1], triangle.vertex[2]);
            }
        }
    }
    return WriteResultFile(FileName(CTextString("msh")), text);
}

int CThermalProblem::WriteValuesFile()
{
    std::string text = FormatText("%5s : Version du logiciel\n", DRAVON_VERSION);
    text += FormatText("%e  : Temps\n", time);
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            if (!IsFreeFace(face))
                continue;
            for (int v = 0; v < face.mesh.vertices.GetSize(); ++v)
                text += FormatText("%d %e\n", 1, face.mesh.vertices[v].value);
        }
    }
    return WriteResultFile(FileName(CTextString("val")), text);
}
