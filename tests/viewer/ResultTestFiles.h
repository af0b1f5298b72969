// Mesh and values files for the viewer's tests: written as the solver writes them, for one block
// of a given box and cell counts whose listed faces touch no other block, and a run of the real
// solver in a folder of its own.
#pragma once

#include "common/TestFolder.h"
#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace resultfiles {

// The defaults describe a unit cube at the origin with one cell along each axis. Cell counts must
// be at least 1, because FaceVertices divides by them.
struct Block {
    int index[4] = {0, 0, 0, 0};
    double origin[3] = {0, 0, 0};
    double size[3] = {1, 1, 1};
    int cells[3] = {1, 1, 1};
    // Faces 0 Z-, 1 Z+, 2 X-, 3 X+, 4 Y-, 5 Y+ that carry a mesh.
    bool free[6] = {true, true, true, true, true, true};
};

// The temperature at a point (x, y, z) in metres of a face of a block.
using Field = std::function<double(int face, double x, double y, double z)>;

// Gives the block axes of a face as {u, v, normal}. The two faces of a pair share one frame: faces
// 2 and 3 both halve to 1 and get {2, 1, 0}, so u runs along Z, v along Y and the normal along X.
inline void FaceFrame(int face, int (&axes)[3])
{
    static const int FRAMES[3][3] = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}};
    for (int i = 0; i < 3; ++i)
        axes[i] = FRAMES[face / 2][i];
}

// The vertices of a face in the solver's order, in block coordinates.
inline std::vector<std::array<double, 3>> FaceVertices(const Block& b, int face)
{
    int ax[3];
    FaceFrame(face, ax);
    const int nu = b.cells[ax[0]];
    const int nv = b.cells[ax[1]];
    // The odd face of a pair lies at the far end of the normal axis: in a default block face 2 has
    // x = 0 and face 3 has x = 1.
    const double n = b.origin[ax[2]] + (face % 2 == 1 ? b.size[ax[2]] : 0.0);
    std::vector<std::array<double, 3>> out;
    // Here u and v count cells, not metres: with 2 cells over 1 m, u = 0.5 lands at 0.25 m.
    auto put = [&](double u, double v) {
        std::array<double, 3> p{};
        p[static_cast<size_t>(ax[0])] = b.origin[ax[0]] + u * b.size[ax[0]] / nu;
        p[static_cast<size_t>(ax[1])] = b.origin[ax[1]] + v * b.size[ax[1]] / nv;
        p[static_cast<size_t>(ax[2])] = n;
        out.push_back(p);
    };
    // Grid corners come first, row by row with u running fastest, which makes (nu + 1) * (nv + 1)
    // points. MeshText computes its triangle indices from this order, so the two must change
    // together.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            put(i, j);
    // One centre for each cell follows the corners in the same row order. A face of 2 by 1 cells
    // has corners 0 to 5 and centres 6 and 7.
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            put(i + 0.5, j + 0.5);
    return out;
}

// Writes a header, then for each block its placement, cell counts and six faces. The vertices of a
// face precede its triangles, whose indices restart at 0 on each face.
inline std::string MeshText(const std::vector<Block>& blocks)
{
    std::string text = FormatText("%5s : Version du logiciel\n", "1.20a");
    text += FormatText("%5d : Nb de Blocs\n", static_cast<int>(blocks.size()));
    for (size_t bi = 0; bi < blocks.size(); ++bi) {
        const Block& b = blocks[bi];
        text += FormatText("%d %d %d %d %d %d %d %d\n", b.index[0], b.index[1], b.index[2], b.index[3], 0, 0, 0, 0);
        text += FormatText("%d %e %e %e\n", 0, b.origin[0], b.origin[1], b.origin[2]);
        text += FormatText("%d %e %e %e\n", 0, b.size[0], b.size[1], b.size[2]);
        // The count stays 6 even when some faces carry no mesh, since those still get an entry
        // with zero points and zero triangles.
        text += FormatText("%5d : Nb de Faces du Bloc %d\n", 6, static_cast<int>(bi));
        for (int a = 0; a < 3; ++a)
            text += FormatText("%5d : Nb de Cellules sur l'axe %d\n", b.cells[a], a);
        for (int f = 0; f < 6; ++f) {
            if (!b.free[f]) {
                text += FormatText("%5d : Nb de Points pour la face %d\n", 0, f);
                text += FormatText("%5d : Nb de Triangles\n", 0);
                continue;
            }
            int ax[3];
            FaceFrame(f, ax);
            const int nu = b.cells[ax[0]];
            const int nv = b.cells[ax[1]];
            const auto vertices = FaceVertices(b, f);
            text += FormatText("%5d : Nb de Points pour la face %d\n", static_cast<int>(vertices.size()), f);
            text += FormatText("%5d : Nb de Triangles\n", 4 * nu * nv);
            for (const auto& p : vertices)
                text += FormatText("%d %e %e %e\n", 0, p[0], p[1], p[2]);
            for (int j = 0; j < nv; ++j) {
                for (int i = 0; i < nu; ++i) {
                    // Corner indices of cell (i, j), then its centre, which is numbered after all
                    // the corners. With nu = 2 and nv = 1, cell (1, 0) has ll = 1, lr = 2, ul = 4,
                    // ur = 5 and c = 6 + 0 + 1 = 7.
                    const int ll = j * (nu + 1) + i, lr = ll + 1, ul = ll + nu + 1, ur = ul + 1;
                    const int c = (nu + 1) * (nv + 1) + j * nu + i;
                    // Four triangles fan out from the centre, one for each side of the cell, all
                    // turning the same way in the (u, v) plane.
                    text += FormatText("%d %d %d \n%d %d %d \n%d %d %d \n%d %d %d \n", c, ll, lr, c, ul, ll, c, ur,
                                       ul, c, lr, ur);
                }
            }
        }
    }
    return text;
}

// Writes one value for each vertex, with no index: the order of blocks, faces and vertices is the
// only link to the mesh. Pass the same blocks as to MeshText. Faces without a mesh are left out
// here, so a default block gives 6 * 5 = 30 value lines.
inline std::string ValuesText(const std::vector<Block>& blocks, const Field& field)
{
    std::string text = FormatText("%5s : Version du logiciel\n", "1.20a");
    text += FormatText("%e  : Temps\n", 0.0);
    for (const Block& b : blocks) {
        for (int f = 0; f < 6; ++f) {
            if (!b.free[f])
                continue;
            for (const auto& p : FaceVertices(b, f))
                text += FormatText("%d %e\n", 1, field(f, p[0], p[1], p[2]));
        }
    }
    return text;
}

// A final newline adds no empty last line, but empty lines inside the text are kept: "a\n\nb\n"
// gives "a", "" and "b". An empty text gives no lines.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Ends each line with a newline, so a text that went through SplitLines without a final one comes
// back with it.
inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream closes on return, so a reader started afterwards sees
// the bytes.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A folder of its own for one test, removed with everything in it when the test ends.
using ScratchFolder = CTestFolder;

// Runs the solver on the data and parameter files of a test model (as "sample1") in the folder;
// true when it ended with 0 and wrote both result files.
inline bool RunSolver(const ScratchFolder& folder, const std::filesystem::path& don, const std::filesystem::path& par)
{
    namespace fs = std::filesystem;
    // copy_file throws when the target exists, so a folder serves for one run only.
    fs::copy_file(don, folder.Path() / "sample1.don");
    fs::copy_file(par, folder.Path() / "sample1.par");
    fs::copy_file(fs::path(EXAMPLES_DIR) / "message.err", folder.Path() / "message.err");
    // The shell changes folder first, so the relative names resolve inside the scratch folder.
    // Reading from /dev/null gives a prompt end of file instead of a wait, and console.txt goes
    // away with the folder.
    const std::string command = "cd '" + folder.Path().string() + "' && '" + DRAVON_EXE +
                                "' 9 0 sample1 sample1 < /dev/null > console.txt 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code may be read only after WIFEXITED. A
    // failing cd also ends non-zero, because of the &&.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(folder.Path() / "sample1.msh") &&
           fs::exists(folder.Path() / "sample1.val");
}

} // namespace resultfiles
