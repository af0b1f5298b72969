// The model of a data file as the validation reads it on its own, from the line layout that the
// modeler writes (header, materials, ambiances, averages, eleven-line block records), so that
// the checks do not lean on the solver's reader.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace validation
{

// What an ambiance does to the faces that carry it.
enum class Exchange { ADIABATIC, AMBIENT, IMPOSED, FLUX };

struct AmbianceData {
    std::string key;
    double flux = 0;
    double h = 0; // W/m2.K
    double temperature = 0;

    Exchange Kind() const
    {
        // A zero coefficient or a zero flux exchanges nothing, as no flux.
        if (key == "PT" && std::abs(h) >= 5e-7)
            return Exchange::AMBIENT;
        if (key == "DI")
            return Exchange::IMPOSED;
        if (key == "NN" && std::abs(flux) >= 5e-7)
            return Exchange::FLUX;
        return Exchange::ADIABATIC;
    }
};

// Faces by axis (0 x, 1 y, 2 z) and side (0 the lower, 1 the upper); the record lists them X-,
// X+, Y-, Y+, Z-, Z+, so record position r is axis r / 2, side r % 2.
struct BlockData {
    double origin[3] = {};
    double size[3] = {};
    int material = 0;
    double conductivity = 0;
    int position[3] = {}; // the block's cell position in the modeler's grid
    int inputs[3][2] = {};
    int outputs[3][3][2] = {}; // slot, axis, side; a negative number stands for 0
    // Record order, as the lines of the file list them.
    int RecordInput(int r) const { return inputs[r / 2][r % 2]; }
};

struct ModelData {
    std::map<int, double> conductivity; // by material number
    std::vector<AmbianceData> inputs;
    std::vector<std::string> outputs; // keys
    std::vector<BlockData> blocks;
    bool ok = false;
    std::string error;

    // The range of the temperatures that drive the model: of every ambiance that a face carries
    // with an ambient or an imposed temperature; false when there is none.
    bool TemperatureRange(double& low, double& high) const
    {
        low = 1e300;
        high = -1e300;
        for (const BlockData& b : blocks) {
            for (const auto& axis : b.inputs) {
                for (int input : axis) {
                    const AmbianceData& a = inputs.at(static_cast<size_t>(input));
                    if (a.Kind() == Exchange::AMBIENT || a.Kind() == Exchange::IMPOSED) {
                        low = std::min(low, a.temperature);
                        high = std::max(high, a.temperature);
                    }
                }
            }
        }
        return high >= low;
    }
    // The width of that range, 0 without one.
    double TemperatureSpan() const
    {
        double low = 0, high = 0;
        return TemperatureRange(low, high) && high > low ? high - low : 0.0;
    }
};

namespace detail
{

inline bool CountLine(const std::vector<std::string>& lines, size_t& at, int& count)
{
    if (at >= lines.size())
        return false;
    return std::sscanf(lines[at++].c_str(), "N=%d", &count) == 1 && count >= 0;
}

} // namespace detail

inline ModelData ParseDataFile(const std::vector<std::string>& lines)
{
    ModelData d;
    auto fail = [&](const std::string& why, size_t line) {
        d.error = why + " (line " + std::to_string(line + 1) + ")";
        return d;
    };
    size_t at = 3; // version, title, separator
    int count = 0;
    if (!detail::CountLine(lines, at, count))
        return fail("material count", at - 1);
    for (int m = 0; m < count; ++m, ++at) {
        int number = 0;
        double lambda = 0;
        if (at >= lines.size() || std::sscanf(lines[at].c_str(), "M=XX O=%d L=%lf", &number, &lambda) != 2)
            return fail("material", at);
        d.conductivity[number] = lambda;
    }
    ++at; // separator
    if (!detail::CountLine(lines, at, count))
        return fail("ambiance count", at - 1);
    for (int i = 0; i < count; ++i, ++at) {
        AmbianceData a;
        char key[3] = {};
        if (at >= lines.size() ||
            std::sscanf(lines[at].c_str(), "I=%2s F=%lf h=%lf T=%lf", key, &a.flux, &a.h, &a.temperature) != 4)
            return fail("ambiance", at);
        a.key = key;
        d.inputs.push_back(a);
    }
    ++at;
    if (!detail::CountLine(lines, at, count))
        return fail("average count", at - 1);
    for (int o = 0; o < count; ++o, ++at) {
        char key[3] = {};
        if (at >= lines.size() || std::sscanf(lines[at].c_str(), "O=%2s", key) != 1)
            return fail("average", at);
        d.outputs.push_back(key);
    }
    ++at;
    if (!detail::CountLine(lines, at, count))
        return fail("block count", at - 1);
    for (int n = 0; n < count; ++n, at += 11) {
        if (at + 11 > lines.size())
            return fail("block record", at);
        BlockData b;
        int zero = 0;
        int faces[6];
        const bool read =
            std::sscanf(lines[at + 1].c_str(), "C=%3d%3d%3d%3d", &zero, &b.position[0], &b.position[1],
                        &b.position[2]) == 4 &&
            std::sscanf(lines[at + 2].c_str(), "X=%lf Y=%lf Z=%lf", &b.origin[0], &b.origin[1], &b.origin[2]) == 3 &&
            std::sscanf(lines[at + 3].c_str(), "L=%lf H=%lf P=%lf", &b.size[0], &b.size[1], &b.size[2]) == 3 &&
            std::sscanf(lines[at + 6].c_str(), "M=%d", &b.material) == 1;
        if (!read)
            return fail("block record", at);
        const auto material = d.conductivity.find(b.material);
        if (material == d.conductivity.end())
            return fail("block material", at + 6);
        b.conductivity = material->second;
        for (int line = 0; line < 4; ++line) {
            if (std::sscanf(lines[at + 7 + static_cast<size_t>(line)].c_str() + 2, "%d %d %d %d %d %d", &faces[0],
                            &faces[1], &faces[2], &faces[3], &faces[4], &faces[5]) != 6)
                return fail("block faces", at + 7 + static_cast<size_t>(line));
            for (int r = 0; r < 6; ++r) {
                const int number = faces[r] < 0 ? 0 : faces[r];
                if (line == 0) {
                    if (static_cast<size_t>(number) >= d.inputs.size())
                        return fail("ambiance number", at + 7);
                    b.inputs[r / 2][r % 2] = number;
                } else {
                    if (static_cast<size_t>(number) >= d.outputs.size())
                        return fail("average number", at + 7 + static_cast<size_t>(line));
                    b.outputs[line - 1][r / 2][r % 2] = number;
                }
            }
        }
        d.blocks.push_back(b);
    }
    d.ok = true;
    return d;
}

} // namespace validation
