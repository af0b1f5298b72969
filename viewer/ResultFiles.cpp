#include "viewer/ResultFiles.h"

#include "foundation/FieldScanner.h"
#include "foundation/TextFile.h"
#include "model/ColourClass.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of the name opens as a stream but is no file to read.
bool IsFolder(const char* fileName)
{
    std::error_code ignored;
    return fileName && std::filesystem::is_directory(fileName, ignored);
}

// One face as the mesh file gives it, before it goes into a block.
struct StagedFace {
    bool hasMesh = false;
    // Face-local (u, v, w) per vertex.
    std::vector<CPoint3D> points;
    std::vector<std::array<int, 3>> triangles;
};

struct StagedBlock {
    CCellIndex first;
    CPoint3D origin;
    CPoint3D size;
    int cellCount[3] = {0, 0, 0};
    StagedFace faces[CMeshBlock::FACE_COUNT];
};

// The grid counts (a, b, c) of a face from the block's cell counts.
void FaceGridCounts(const int (&n)[3], int face, int (&abc)[3])
{
    if (face == 2 || face == 3) {
        abc[0] = n[2], abc[1] = n[1], abc[2] = n[0];
    } else if (face == 4 || face == 5) {
        abc[0] = n[0], abc[1] = n[2], abc[2] = n[1];
    } else {
        abc[0] = n[0], abc[1] = n[1], abc[2] = n[2];
    }
}

// Vertices and triangles of an a x b grid, or false when they do not fit an int.
bool GridSizes(int a, int b, int& vertices, int& triangles)
{
    // Counts of up to INT_MAX each: their product fits 64 bits, four times it may not.
    const std::int64_t cells = std::int64_t{a} * b;
    if (cells > INT_MAX / 4)
        return false;
    const std::int64_t v = (std::int64_t{a} + 1) * (std::int64_t{b} + 1) + cells;
    const std::int64_t t = 4 * cells;
    if (v > INT_MAX)
        return false;
    vertices = static_cast<int>(v);
    triangles = static_cast<int>(t);
    return true;
}

// A coordinate of the mesh file: a finite float within the limit.
bool Coordinate(CFieldScanner& scan, float& out)
{
    double value = 0.0;
    return scan.Double(value) && std::fabs(value) <= RESULT_COORDINATE_LIMIT && NarrowToFloat(value, out);
}

// "%d %e %e %e": the integer is not used.
bool ReadPointLine(const std::string& line, float& r1, float& r2, float& r3)
{
    CFieldScanner scan(line);
    int ignored = 0;
    return scan.Int(ignored) && Coordinate(scan, r1) && Coordinate(scan, r2) && Coordinate(scan, r3);
}

bool ReadIntLine(const std::string& line, int& value)
{
    CFieldScanner scan(line);
    return scan.Int(value);
}

class CMeshFileReader {
public:
    explicit CMeshFileReader(const char* fileName) : m_in(fileName), m_folder(IsFolder(fileName)) {}

    int Read(std::vector<StagedBlock>& blocks)
    {
        if (!m_in.IsOpen() || m_folder)
            return RESULT_MESH_OPEN;
        std::string line;
        if (!m_in.ReadLine(line))
            return RESULT_MESH_VERSION;
        int count = 0;
        if (!m_in.ReadLine(line) || !ReadIntLine(line, count) || count < 0)
            return RESULT_MESH_BLOCK_COUNT;
        // The blocks are kept as they come: a count that promises more than the file holds ends
        // with a missing line, not with room reserved for them.
        for (int b = 0; b < count; ++b) {
            blocks.emplace_back();
            if (const int code = ReadBlock(blocks.back()); code != 0)
                return code;
        }
        return 0;
    }

private:
    int ReadBlock(StagedBlock& block)
    {
        std::string line;
        // The first cell index; the second one on the line is not used.
        if (!m_in.ReadLine(line))
            return RESULT_MESH_BLOCK_START;
        {
            CFieldScanner scan(line);
            CCellIndex& c = block.first;
            if (!(scan.Int(c.block) && scan.Int(c.i) && scan.Int(c.j) && scan.Int(c.k)))
                return RESULT_MESH_CELL_INDEX;
        }
        // The origin line, then the size line.
        if (!m_in.ReadLine(line))
            return RESULT_MESH_BLOCK_START;
        if (!ReadPointLine(line, block.origin.x, block.origin.y, block.origin.z))
            return RESULT_MESH_ORIGIN;
        if (!m_in.ReadLine(line))
            return RESULT_MESH_SIZE_MISSING;
        if (!ReadPointLine(line, block.size.x, block.size.y, block.size.z) || block.size.x < 0.0f ||
            block.size.y < 0.0f || block.size.z < 0.0f)
            return RESULT_MESH_SIZE;
        // The number of faces: a block has six; a file that gives more is refused rather than read past them.
        int faceCount = 0;
        if (!m_in.ReadLine(line))
            return RESULT_MESH_FACES_MISSING;
        if (!ReadIntLine(line, faceCount) || faceCount < 0 || faceCount > CMeshBlock::FACE_COUNT)
            return RESULT_MESH_FACES;
        // The cell counts.
        for (int& n : block.cellCount) {
            if (!m_in.ReadLine(line))
                return RESULT_MESH_CELLS_MISSING;
            if (!ReadIntLine(line, n) || n < 0)
                return RESULT_MESH_COUNTS;
        }
        // The faces; those the file does not give have no mesh.
        for (int f = 0; f < faceCount; ++f) {
            if (const int code = ReadFace(block, f); code != 0)
                return code;
        }
        return 0;
    }

    int ReadFace(StagedBlock& block, int f)
    {
        std::string line;
        int pointCount = 0;
        int triangleCount = 0;
        if (!m_in.ReadLine(line) || !ReadIntLine(line, pointCount) || pointCount < 0)
            return RESULT_MESH_COUNTS;
        if (!m_in.ReadLine(line) || !ReadIntLine(line, triangleCount) || triangleCount < 0)
            return RESULT_MESH_COUNTS;
        if (pointCount == 0 && triangleCount == 0)
            return 0;
        int abc[3];
        FaceGridCounts(block.cellCount, f, abc);
        if (abc[0] < 1 || abc[1] < 1)
            return RESULT_FACE_WITHOUT_CELLS;
        // The lines of a face are as many as its grid has vertices and triangles: counts that
        // differ would put the reading out of step with the lines.
        int vertices = 0;
        int triangles = 0;
        if (!GridSizes(abc[0], abc[1], vertices, triangles) || pointCount != vertices || triangleCount != triangles)
            return RESULT_MESH_COUNTS;

        StagedFace& face = block.faces[f];
        face.hasMesh = true;
        for (int j = 0; j < pointCount; ++j) {
            if (!m_in.ReadLine(line))
                return RESULT_MESH_POINT_MISSING;
            float r1 = 0, r2 = 0, r3 = 0;
            if (!ReadPointLine(line, r1, r2, r3))
                return RESULT_MESH_POINT;
            // Block coordinates into the face's own (u, v, w).
            if (f == 2 || f == 3)
                face.points.emplace_back(r3, r2, r1);
            else if (f == 4 || f == 5)
                face.points.emplace_back(r1, r3, r2);
            else
                face.points.emplace_back(r1, r2, r3);
        }
        for (int j = 0; j < triangleCount; ++j) {
            if (!m_in.ReadLine(line))
                return RESULT_MESH_TRIANGLE_MISSING;
            CFieldScanner scan(line);
            std::array<int, 3> t{};
            if (!(scan.Int(t[0]) && scan.Int(t[1]) && scan.Int(t[2])))
                return RESULT_MESH_TRIANGLE;
            for (int v : t) {
                if (v < 0 || v >= pointCount)
                    return RESULT_MESH_TRIANGLE;
            }
            face.triangles.push_back(t);
        }
        return 0;
    }

    CTextLineReader m_in;
    bool m_folder;
};

void InstallFace(CMeshBlock& block, int f, const StagedFace& staged)
{
    CBlockFace& face = block.faces[f];
    if (!staged.hasMesh) {
        // A side that touches another block in these results shows nothing, whatever an
        // earlier reading left in its mesh.
        face.cellCount[0] = face.cellCount[1] = face.cellCount[2] = -1;
        face.mesh.vertices.SetSize(0);
        face.mesh.triangles.SetSize(0);
        return;
    }
    // The reader checked the grid against the counts, so the sizing succeeds and the arrays
    // hold exactly the staged vertices and triangles.
    SizeFaceGrid(block, f);
    CFaceMesh& mesh = face.mesh;
    for (int j = 0; j < mesh.vertices.GetSize(); ++j) {
        mesh.vertices[j].point = staged.points[static_cast<size_t>(j)];
        mesh.planeCoordinate = staged.points[static_cast<size_t>(j)].z;
    }
    for (int j = 0; j < mesh.triangles.GetSize(); ++j) {
        const std::array<int, 3>& t = staged.triangles[static_cast<size_t>(j)];
        mesh.SetTriangle(j, t[0], t[1], t[2]);
    }
}

void Install(CThermalProblem& problem, const std::vector<StagedBlock>& staged)
{
    problem.blocks.SetSize(static_cast<int>(staged.size()));
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        const StagedBlock& s = staged[static_cast<size_t>(b)];
        CMeshBlock& block = problem.blocks[b];
        block.firstIndex = s.first;
        block.box.origin = s.origin;
        block.box.size = s.size;
        for (int a = 0; a < 3; ++a)
            block.cellCount[a] = s.cellCount[a];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            InstallFace(block, f, s.faces[f]);
    }
}

} // namespace

int SizeFaceGrid(CMeshBlock& block, int face)
{
    if (face < 0 || face >= CMeshBlock::FACE_COUNT)
        return RESULT_FACE_WITHOUT_CELLS;
    int abc[3];
    FaceGridCounts(block.cellCount, face, abc);
    int vertices = 0;
    int triangles = 0;
    if (abc[0] < 1 || abc[1] < 1 || !GridSizes(abc[0], abc[1], vertices, triangles))
        return RESULT_FACE_WITHOUT_CELLS;
    CBlockFace& f = block.faces[face];
    for (int i = 0; i < 3; ++i)
        f.cellCount[i] = abc[i];
    f.mesh.vertices.SetSize(vertices);
    f.mesh.triangles.SetSize(triangles);
    return 0;
}

int ReadMeshFile(CThermalProblem& problem, const char* fileName)
{
    std::vector<StagedBlock> staged;
    int code = 0;
    {
        CMeshFileReader reader(fileName);
        code = reader.Read(staged);
    }
    if (code == 0)
        Install(problem, staged);
    return code;
}

int ReadValuesFile(CThermalProblem& problem, const char* fileName)
{
    CTextLineReader in(fileName);
    if (!in.IsOpen() || IsFolder(fileName))
        return RESULT_VALUES_OPEN;
    std::string line;
    if (!in.ReadLine(line))
        return RESULT_VALUES_VERSION;
    if (!in.ReadLine(line))
        return RESULT_VALUES_TIME;
    std::vector<float> values;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (const CBlockFace& face : problem.blocks[b].faces) {
            for (int j = 0; j < face.mesh.vertices.GetSize(); ++j) {
                if (!in.ReadLine(line))
                    return RESULT_VALUES_MISSING;
                CFieldScanner scan(line);
                int ignored = 0;
                double value = 0.0;
                float narrowed = 0.0f;
                if (!(scan.Int(ignored) && scan.Double(value) && NarrowToFloat(value, narrowed)))
                    return RESULT_VALUES_VALUE;
                values.push_back(narrowed);
            }
        }
    }
    // A blank line at the end (an editor's) is no value; anything else is one too many.
    while (in.ReadLine(line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            return RESULT_VALUES_SURPLUS;
    }
    size_t next = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (CBlockFace& face : problem.blocks[b].faces) {
            for (int j = 0; j < face.mesh.vertices.GetSize(); ++j)
                face.mesh.vertices[j].value = values[next++];
        }
    }
    return 0;
}

void ComputeValueRange(const CThermalProblem& problem)
{
    float min = COLOUR_CLASS_RESET_LOW;
    float max = COLOUR_CLASS_RESET_HIGH;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        for (const CBlockFace& face : problem.blocks[b].faces) {
            for (int j = 0; j < face.mesh.vertices.GetSize(); ++j) {
                const float v = face.mesh.vertices[j].value;
                if (v > max)
                    max = v;
                if (v < min)
                    min = v;
            }
        }
    }
    SetColourClassBounds(0, min, max);
}
