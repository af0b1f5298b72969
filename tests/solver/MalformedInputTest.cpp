// Files damaged at random (with a fixed seed, so that every run sees the same files) must end
// with 0 or one of the readers' codes: never a crash or a read outside the arrays, which the
// sanitized build would stop at.

#include "solver/InputCodes.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/ThermalProblem.h"

#include "InputFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using namespace inputfiles;

namespace {

const std::set<int> READER_CODES = {
    0, PAR_NOT_OPENED, PAR_HEADER_MISSING, PAR_SOLVER_MISSING, PAR_MESH_MISSING, PAR_TIME_STEP,
    PAR_END_TIME_MISSING, PAR_DISPLAY_MISSING, PAR_SAVE_MISSING, PAR_NOT_A_NUMBER, DATA_NOT_OPENED,
    DATA_LINE_MISSING, DATA_TITLE_MISSING, DATA_COUNT_NOT_A_NUMBER, DATA_COUNT_MISSING, DATA_NO_RECORDS,
    DATA_BAD_LINE, DATA_CONDUCTIVITY, DATA_HEAT_PROPERTY, DATA_CONDITION_VALUE, DATA_NEGATIVE_EXCHANGE,
    DATA_OUTPUT_LINE, DATA_NO_BLOCKS, BLOCK_LINE_MISSING, BLOCK_CELL_LINE, BLOCK_BOX_MISSING,
    BLOCK_MATERIAL_MISSING, BLOCK_MATERIAL_UNKNOWN, BLOCK_INPUT_LINE, BLOCK_OUTPUT_LINE, BLOCK_INPUT_UNKNOWN,
    BLOCK_OUTPUT_UNKNOWN, BLOCK_BOX_LINE, BLOCK_BOX_VALUE, BLOCK_MATERIAL_LINE, BLOCK_TEMPERATURE_VALUE,
    BLOCK_TEMPERATURE_LINE, BLOCK_TOO_THIN, BLOCK_FACE_TOO_SMALL,
};

// Pieces that readers trip over: signs, exponents, labels, huge and tiny numbers, bytes outside
// ASCII, a zero byte.
const char* const PIECES[] = {
    "-", "+", ".", ",", "e", "E+999", "e-999", "=", "  ", "\t", "N=", "O=", "X=", "-1", "0", "999",
    "2147483647", "-2147483648", "99999999999999999999", "1e38", "3.4e38", "-3.4e39", "nan", "inf", "0x1p3",
    "\xff\xfe", "100", "9.999999e-004", "abc", "M=XX O=",
};

std::string Damage(std::string line, std::mt19937& rng)
{
    std::uniform_int_distribution<size_t> piece(0, std::size(PIECES) - 1);
    size_t at = line.empty() ? 0 : std::uniform_int_distribution<size_t>(0, line.size())(rng);
    switch (rng() % 4) {
    case 0: // cut the line
        return line.substr(0, at);
    case 1: // insert a piece
        return line.insert(at, PIECES[piece(rng)]);
    case 2: // overwrite from there with a piece
        return line.substr(0, at) + PIECES[piece(rng)] + (at + 3 < line.size() ? line.substr(at + 3) : "");
    default: // a zero byte or a stray character
        line.insert(at, 1, rng() % 2 ? '\0' : static_cast<char>(rng() % 256));
        return line;
    }
}

std::vector<std::string> Mangle(std::vector<std::string> lines, std::mt19937& rng)
{
    int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !lines.empty(); ++e) {
        size_t n = std::uniform_int_distribution<size_t>(0, lines.size() - 1)(rng);
        switch (rng() % 5) {
        case 0:
            lines.erase(lines.begin() + static_cast<long>(n));
            break;
        case 1:
            lines.insert(lines.begin() + static_cast<long>(n), lines[rng() % lines.size()]);
            break;
        case 2:
            std::swap(lines[n], lines[rng() % lines.size()]);
            break;
        default:
            lines[n] = Damage(lines[n], rng);
            break;
        }
    }
    return lines;
}

TEST(MalformedInput, DamagedFilesEndWithACode)
{
    std::mt19937 rng(20240611);
    const std::vector<std::string> don = FixtureLines("long_fields.don");
    const std::vector<std::string> sample = FixtureLines("sample1.don");
    const std::vector<std::string> par = FixtureLines("sample1.par");
    ScratchFolder folder;
    int failures = 0;
    for (int round = 0; round < 600; ++round) {
        bool damageParameters = round % 5 == 0;
        folder.Write("sample1.par", JoinLines(damageParameters ? Mangle(par, rng) : par));
        folder.Write("sample1.don", JoinLines(Mangle(round % 2 ? sample : don, rng), round % 3 ? "\n" : "\r\n"));
        CThermalProblem p;
        p.baseName = folder.Base().c_str();
        int code = p.ReadInputs();
        if (code != 0)
            ++failures;
        EXPECT_TRUE(READER_CODES.count(code)) << "round " << round << " code " << code;
        // What was read is consistent: every block points at a listed material, and every face's
        // records came from the problem's arrays.
        if (code == 0) {
            for (int b = 0; b < p.blocks.GetSize(); ++b) {
                const CMeshBlock& block = p.blocks[b];
                ASSERT_NE(block.material, nullptr) << "round " << round;
                EXPECT_GE(block.material, &p.materials[0]) << "round " << round;
                EXPECT_LT(block.material, &p.materials[0] + p.materialCount) << "round " << round;
                for (const CBlockFace& f : block.faces) {
                    EXPECT_LT(f.input.id, p.inputs.GetSize()) << "round " << round;
                    for (int s = 0; s < f.outputs.GetSize(); ++s)
                        EXPECT_LT(f.outputs[s].id, p.outputs.GetSize()) << "round " << round;
                }
            }
        }
    }
    // The damage must reach the readers often enough to mean something.
    EXPECT_GT(failures, 200);
}

} // namespace
