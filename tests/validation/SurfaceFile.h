// The free faces of a run as its result files give them, read from their text alone so that the
// checks do not lean on the solver's classes: the mesh file's points and triangle counts, face by
// face, paired in file order with the values file's values.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace validation
{

inline std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string::size_type at = 0;
    while (at < bytes.size()) {
        auto end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The vertex temperatures of a values file, in file order (every line after the first two).
inline std::vector<double> ValuesOf(const std::string& text)
{
    std::vector<double> v;
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t n = 2; n < lines.size(); ++n) {
        double value = 0;
        int one = 0;
        if (std::sscanf(lines[n].c_str(), "%d %lf", &one, &value) == 2)
            v.push_back(value);
    }
    return v;
}

// A vertex of a free face with its temperature.
struct SurfaceVertex {
    double at[3];
    double value;
    int block;
    int face; // 0 Z-, 1 Z+, 2 X-, 3 X+, 4 Y-, 5 Y+
    int NormalAxis() const { return face < 2 ? 2 : face < 4 ? 0 : 1; }
    int Side() const { return face % 2; }
};

// A free face with its grid: nu x nv cells along its first and second in-plane axes (x and y on
// faces 0 and 1, z and y on 2 and 3, x and z on 4 and 5), its (nu + 1)(nv + 1) corners row by row
// and then its nu nv centres row by row.
struct SurfaceFace {
    int block;
    int face;
    int nu;
    int nv;
    std::vector<SurfaceVertex> vertices;
};

// The free faces of a mesh file's text with the values of a values file's; empty when the two do
// not pair up or the mesh file does not read.
inline std::vector<SurfaceFace> ReadSurfaceFaces(const std::string& meshText, const std::string& valuesText)
{
    std::vector<SurfaceFace> faces;
    const std::vector<std::string> mesh = SplitLines(meshText);
    size_t at = 1;
    int blocks = 0;
    if (mesh.size() < 2 || std::sscanf(mesh[at++].c_str(), "%d", &blocks) != 1)
        return {};
    size_t vertexCount = 0;
    for (int b = 0; b < blocks; ++b) {
        at += 4; // the cell indices, origin, size and face count
        int cells[3] = {0, 0, 0};
        for (int a = 0; a < 3; ++a, ++at)
            if (at >= mesh.size() || std::sscanf(mesh[at].c_str(), "%d", &cells[a]) != 1)
                return {};
        for (int f = 0; f < 6; ++f) {
            int points = 0, triangles = 0;
            if (at + 2 > mesh.size() || std::sscanf(mesh[at].c_str(), "%d", &points) != 1 ||
                std::sscanf(mesh[at + 1].c_str(), "%d", &triangles) != 1)
                return {};
            at += 2;
            SurfaceFace face{b, f, cells[f < 2 ? 0 : f < 4 ? 2 : 0], cells[f < 4 ? 1 : 2], {}};
            for (int p = 0; p < points; ++p, ++at) {
                SurfaceVertex v{{0, 0, 0}, 0, b, f};
                int zero = 0;
                if (at >= mesh.size() ||
                    std::sscanf(mesh[at].c_str(), "%d %lf %lf %lf", &zero, &v.at[0], &v.at[1], &v.at[2]) != 4)
                    return {};
                face.vertices.push_back(v);
            }
            at += static_cast<size_t>(triangles);
            vertexCount += face.vertices.size();
            if (points > 0)
                faces.push_back(face);
        }
    }
    const std::vector<double> values = ValuesOf(valuesText);
    if (values.size() != vertexCount)
        return {};
    size_t n = 0;
    for (SurfaceFace& face : faces)
        for (SurfaceVertex& v : face.vertices)
            v.value = values[n++];
    return faces;
}

} // namespace validation
