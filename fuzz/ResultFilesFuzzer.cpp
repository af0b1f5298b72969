// The viewer's reading of the solver's results on any bytes: a mesh file and a values file cut
// short, edited by hand or written by another version must read into blocks whose faces the
// display can take, or stop with a code. The values file of another mesh must not read: a file that
// reads holds one value line for every vertex of the mesh and nothing but blank lines after them.
// The input is the mesh file up to its first NUL byte and the values file after it; what reads is
// then made into display faces and painted.
#include "fuzz/FuzzScratch.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "platform/gdi/DC.h"
#include "viewer/ResultModel.h"

#include <cstring>
#include <string>

namespace {

// The lines of the values file beyond its two heading lines that hold more than blanks, split as
// the reader splits them.
long long ValueLines(const uint8_t* data, size_t size)
{
    long long count = 0;
    int line = 0;
    size_t start = 0;
    while (start < size) {
        const auto* end = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        const size_t stop = end ? static_cast<size_t>(end - data) : size;
        const std::string text(reinterpret_cast<const char*>(data + start), stop - start);
        if (++line > 2 && text.find_first_not_of(" \t\r") != std::string::npos)
            ++count;
        start = stop + 1;
    }
    return count;
}

long long Vertices(const CThermalProblem& problem)
{
    long long count = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b)
        for (const CBlockFace& face : problem.blocks[b].faces)
            count += face.mesh.vertices.GetSize();
    return count;
}

void CheckFaces(HyperGObject& model)
{
    for (CSolid3D* face : model.Faces()) {
        FuzzCheck(face->axis >= 0 && face->axis < 3 && (face->side == 0 || face->side == 1),
                  "a display face lies on a side of its block");
    }
    for (int b = 0; b < model.problem.blocks.GetSize(); ++b) {
        for (const CBlockFace& face : model.problem.blocks[b].faces) {
            const CFaceMesh& mesh = face.mesh;
            for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
                for (int v : mesh.triangles[t].vertex)
                    FuzzCheck(v >= 0 && v < mesh.vertices.GetSize(), "a triangle's vertices are its face's");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        SilenceStandardOutput();
        BuildColourClasses();
        ready = true;
    }
    const auto* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t meshSize = split ? static_cast<size_t>(split - data) : size;
    PutFuzzFile("sample1.msh", data, meshSize);
    if (split)
        PutFuzzFile("sample1.val", split + 1, size - meshSize - 1);
    else
        PutFuzzFile("sample1.val", data, 0);

    HyperGObject model;
    const std::string base = FuzzFolder() + "/sample1";
    if (ReadResults(model, base.c_str()) != 0)
        return 0;
    const uint8_t* values = split ? split + 1 : data;
    const size_t valuesSize = split ? size - meshSize - 1 : 0;
    FuzzCheck(ValueLines(values, valuesSize) == Vertices(model.problem),
              "the values pair with the vertices one to one");
    CheckFaces(model);
    // Painted as the view paints a first picture.
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 48, 48);
    CBitmap* old = dc.SelectObject(&bitmap);
    model.mainMapping.SetScreenOrigin(24, 24);
    model.mainMapping.SetScreenSize(48, -48);
    CTransform3D rotation;
    rotation.Rotate(1, -0.39f);
    rotation.Rotate(0, 0.39f);
    DrawFaces(model, &dc, rotation, {true, true, true, true});
    dc.SelectObject(old);
    return 0;
}
