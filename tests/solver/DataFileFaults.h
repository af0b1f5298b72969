// The faults of the data file, one row per code and cause: the modeler's file of a new document
// with one change. Shared by the reader's tests and by the tests of Dravon's error lines.
#pragma once

#include "solver/InputCodes.h"
#include "solver/mesh/MeshBlock.h"

#include "InputFiles.h"

#include <vector>

namespace inputfiles {

// Line numbers of the modeler's data file of a new document (12 materials, 12 ambiances, 10
// averages, 27 block records of 11 lines).
constexpr int MATERIAL_COUNT_LINE = 4;
constexpr int FIRST_MATERIAL = 5;
// 5 + 12 materials + 1 separator = 18. KeepFirst(FIRST_MATERIAL + 12) ends the file at that
// separator, so exactly the count is absent. These constants are tied to each other only through
// the record counts: one more material in the modeler's file moves every constant below by one.
constexpr int INPUT_COUNT_LINE = 18;
constexpr int FIRST_INPUT = 19;
// 19 + 12 inputs + 1 separator = 32. A missing output count is expected as DATA_LINE_MISSING,
// unlike the material and input counts, which give DATA_COUNT_MISSING; a negative or absurd one
// gives DATA_OUTPUT_LINE.
constexpr int OUTPUT_COUNT_LINE = 32;
constexpr int FIRST_OUTPUT = 33;
// 33 + 10 averages + 1 separator = 44. Cutting one line before the count removes only the count,
// cutting two removes the separator as well, and both expect DATA_LINE_MISSING. A count that is
// not a number expects DATA_OUTPUT_LINE, while a number that is zero, negative or absurd expects
// DATA_NO_BLOCKS.
constexpr int BLOCK_COUNT_LINE = 44;
constexpr int FIRST_RECORD = 45;
// Line k (1 to 11) of block record b (1 to 27).
constexpr int RecordLine(int b, int k) { return FIRST_RECORD + 11 * (b - 1) + k - 1; }

// Builds the whole table anew on every call. A row holds a name, the edits to apply and the code
// expected. Names repeat between the file's own records and the block records ("material line
// missing", "input line missing", "input line short"), so a name alone does not identify a row;
// the code tells them apart.
inline std::vector<FaultCase> DataFileFaults()
{
    // KeepFirst(RecordLine(r2, k)) keeps line k and cuts from k + 1 on, so the row names the line
    // after the one it passes: RecordLine(r2, 1) keeps the banner and loses the cell line.
    const int r2 = 2; // faults in the second record show that the first one was taken
    // Values are picked so that the earlier checks pass. A cube of 9.1e-4 is thick enough where
    // 5e-4 is not, but its faces of 8.3e-7 are too small. An origin and a size of 3e38 each fit a
    // float (up to about 3.4e38) while their sum of 6e38 does not, which is why that row needs two
    // edits. Faces of 1e38 fit too, but the volume of 1e57 does not. At 1e30 the spacing of floats
    // swallows the size of the block.
    return {
        {"empty file", {KeepFirst(0)}, DATA_LINE_MISSING},
        {"blank version line", {Replace(1, "   ")}, DATA_LINE_MISSING},
        {"title missing", {KeepFirst(1)}, DATA_TITLE_MISSING},
        {"separator after the title missing", {KeepFirst(2)}, DATA_COUNT_NOT_A_NUMBER},
        {"material count missing", {KeepFirst(3)}, DATA_COUNT_MISSING},
        {"material count not a number", {Replace(MATERIAL_COUNT_LINE, "N=douze")}, DATA_COUNT_NOT_A_NUMBER},
        {"material count without its label", {Replace(MATERIAL_COUNT_LINE, "")}, DATA_COUNT_NOT_A_NUMBER},
        {"no materials", {Replace(MATERIAL_COUNT_LINE, "N=0  : nb de materiaux (MT)")}, DATA_NO_RECORDS},
        {"negative material count", {Replace(MATERIAL_COUNT_LINE, "N=-12")}, DATA_NO_RECORDS},
        {"absurd material count", {Replace(MATERIAL_COUNT_LINE, "N=2000000000")}, DATA_NO_RECORDS},
        {"more materials announced than written", {Replace(MATERIAL_COUNT_LINE, "N=100000")}, DATA_BAD_LINE},
        {"material line missing", {KeepFirst(FIRST_MATERIAL + 3)}, DATA_LINE_MISSING},
        {"material line short", {Replace(FIRST_MATERIAL + 1, "M=XX O=  1 L=        1.75 R=")}, DATA_BAD_LINE},
        {"material number beyond the ids", {Replace(FIRST_MATERIAL, "M=XX O=2147483000 L=1 R=1 C=1")}, DATA_BAD_LINE},
        {"conductivity 0", {Replace(FIRST_MATERIAL + 2, "M=XX O=  2 L=           0 R=        2000 C=        1000")},
         DATA_CONDUCTIVITY},
        {"negative conductivity", {Replace(FIRST_MATERIAL, "M=XX O=  0 L=       -1.75 R=2000 C=1000")},
         DATA_CONDUCTIVITY},
        {"conductivity not a number", {Replace(FIRST_MATERIAL, "M=XX O=  0 L=        abcd R=2000 C=1000")},
         DATA_CONDUCTIVITY},
        {"conductivity beyond a float", {Replace(FIRST_MATERIAL, "M=XX O=  0 L=1e39 R=2000 C=1000")},
         DATA_CONDUCTIVITY},
        {"negative density", {Replace(FIRST_MATERIAL, "M=XX O=  0 L=1.75 R=-2000 C=1000")}, DATA_HEAT_PROPERTY},
        {"specific heat not a number", {Replace(FIRST_MATERIAL + 11, "M=XX O= 11 L=0.04 R=30 C=chaleur")},
         DATA_HEAT_PROPERTY},
        {"input count missing", {KeepFirst(FIRST_MATERIAL + 12)}, DATA_COUNT_MISSING},
        {"input count not a number", {Replace(INPUT_COUNT_LINE, "N=x")}, DATA_COUNT_NOT_A_NUMBER},
        {"no inputs", {Replace(INPUT_COUNT_LINE, "N=0  : nb de valeurs d'entree (VE)")}, DATA_NO_RECORDS},
        {"absurd input count", {Replace(INPUT_COUNT_LINE, "N=2147483647")}, DATA_NO_RECORDS},
        {"input line missing", {KeepFirst(FIRST_INPUT + 4)}, DATA_LINE_MISSING},
        {"input line short", {Replace(FIRST_INPUT + 5, "I=PT F=           0 h=    9.090909")}, DATA_BAD_LINE},
        {"input temperature not a number", {Replace(FIRST_INPUT + 5, "I=PT F=0 h=9 T=chaud")}, DATA_BAD_LINE},
        {"input value beyond a float", {Replace(FIRST_INPUT + 5, "I=PT F=0 h=9 T=1e39")}, DATA_CONDITION_VALUE},
        {"negative exchange coefficient", {Replace(FIRST_INPUT + 5, "I=PT F=0 h=-1 T=20")}, DATA_NEGATIVE_EXCHANGE},
        {"separator after the inputs missing", {KeepFirst(FIRST_INPUT + 11)}, DATA_LINE_MISSING},
        {"output count missing", {KeepFirst(OUTPUT_COUNT_LINE - 1)}, DATA_LINE_MISSING},
        {"negative output count", {Replace(OUTPUT_COUNT_LINE, "N=-1")}, DATA_OUTPUT_LINE},
        {"absurd output count", {Replace(OUTPUT_COUNT_LINE, "N=1000000000")}, DATA_OUTPUT_LINE},
        {"output line missing", {KeepFirst(FIRST_OUTPUT + 2)}, DATA_LINE_MISSING},
        {"output line without its key", {Replace(FIRST_OUTPUT + 3, "O=")}, DATA_OUTPUT_LINE},
        {"separator before the blocks missing", {KeepFirst(BLOCK_COUNT_LINE - 2)}, DATA_LINE_MISSING},
        {"block count missing", {KeepFirst(BLOCK_COUNT_LINE - 1)}, DATA_LINE_MISSING},
        {"block count not a number", {Replace(BLOCK_COUNT_LINE, "N=vingt-sept")}, DATA_OUTPUT_LINE},
        {"no blocks", {Replace(BLOCK_COUNT_LINE, "N=0  : nb de Blocs")}, DATA_NO_BLOCKS},
        {"negative block count", {Replace(BLOCK_COUNT_LINE, "N=-27")}, DATA_NO_BLOCKS},
        {"absurd block count", {Replace(BLOCK_COUNT_LINE, "N=999999999")}, DATA_NO_BLOCKS},
        // The separator after the last record stands for the banner of one more.
        {"more blocks announced than written", {Replace(BLOCK_COUNT_LINE, "N=28")}, BLOCK_CELL_LINE},
        {"banner missing", {KeepFirst(BLOCK_COUNT_LINE)}, BLOCK_LINE_MISSING},
        {"cell line missing", {KeepFirst(RecordLine(r2, 1))}, BLOCK_CELL_LINE},
        {"cell line short", {Replace(RecordLine(r2, 2), "C=  0  2  1  2")}, BLOCK_CELL_LINE},
        {"cell line not numbers", {Replace(RecordLine(r2, 2), "C=  0  a  1  2  0  0  0  0")}, BLOCK_CELL_LINE},
        {"origin missing", {KeepFirst(RecordLine(r2, 2))}, BLOCK_BOX_MISSING},
        {"size missing", {KeepFirst(RecordLine(r2, 3))}, BLOCK_BOX_MISSING},
        {"origin short", {Replace(RecordLine(r2, 3), "X=6.660000e-001 Y=3.330000e-001")}, BLOCK_BOX_LINE},
        {"size not a number", {Replace(RecordLine(r2, 4), "L=grand H=1 P=1")}, BLOCK_BOX_LINE},
        {"origin beyond a float", {Replace(RecordLine(r2, 3), "X=1e39 Y=0 Z=0")}, BLOCK_BOX_VALUE},
        {"size beyond a float", {Replace(RecordLine(r2, 4), "L=1 H=-1e300 P=1")}, BLOCK_BOX_VALUE},
        {"far end beyond a float", {Replace(RecordLine(r2, 3), "X=3e38 Y=0 Z=0"), Replace(RecordLine(r2, 4),
                                                                                            "L=3e38 H=1 P=1")},
         BLOCK_BOX_VALUE},
        // Each face's area is a float, the volume that every cell's share is taken from is not.
        {"volume beyond a float", {Replace(RecordLine(r2, 4), "L=1e19 H=1e19 P=1e19")}, BLOCK_BOX_VALUE},
        {"size lost next to the origin", {Replace(RecordLine(r2, 3), "X=1e30 Y=0 Z=0")}, BLOCK_BOX_VALUE},
        {"block too thin", {Replace(RecordLine(r2, 4), "L=5.000000e-004 H=3.330000e-001 P=3.330000e-001")},
         BLOCK_TOO_THIN},
        {"negative size", {Replace(RecordLine(r2, 4), "L=3.330000e-001 H=3.330000e-001 P=-3.330000e-001")},
         BLOCK_TOO_THIN},
        {"face too small", {Replace(RecordLine(r2, 4), "L=9.100000e-004 H=9.100000e-004 P=9.100000e-004")},
         BLOCK_FACE_TOO_SMALL},
        {"property line missing", {KeepFirst(RecordLine(r2, 4))}, BLOCK_LINE_MISSING},
        {"temperature line missing", {KeepFirst(RecordLine(r2, 5))}, BLOCK_LINE_MISSING},
        {"temperature without its number", {Replace(RecordLine(r2, 6), "T=")}, BLOCK_TEMPERATURE_LINE},
        {"temperature beyond a float", {Replace(RecordLine(r2, 6), "T=-4e38")}, BLOCK_TEMPERATURE_VALUE},
        {"material line missing", {KeepFirst(RecordLine(r2, 6))}, BLOCK_MATERIAL_MISSING},
        {"material without its number", {Replace(RecordLine(r2, 7), "M=")}, BLOCK_MATERIAL_LINE},
        {"material not listed", {Replace(RecordLine(r2, 7), "M= 12")}, BLOCK_MATERIAL_UNKNOWN},
        {"material of the default entry's number", {Replace(RecordLine(r2, 7), "M=-3002")}, BLOCK_MATERIAL_UNKNOWN},
        {"input line missing", {KeepFirst(RecordLine(r2, 7))}, BLOCK_INPUT_LINE},
        {"input line short", {Replace(RecordLine(r2, 8), "I=  0   0   0")}, BLOCK_INPUT_LINE},
        {"input beyond the records", {Replace(RecordLine(r2, 8), "I=  0   0   0   0   0  13 ")}, BLOCK_INPUT_UNKNOWN},
        {"input far beyond the records", {Replace(RecordLine(r2, 8), "I=2147483647   0   0   0   0   0 ")},
         BLOCK_INPUT_UNKNOWN},
        {"first output line missing", {KeepFirst(RecordLine(r2, 8))}, BLOCK_OUTPUT_LINE},
        {"second output line missing", {KeepFirst(RecordLine(r2, 9))}, BLOCK_OUTPUT_LINE},
        {"third output line missing", {KeepFirst(RecordLine(r2, 10))}, BLOCK_OUTPUT_LINE},
        {"output line short", {Replace(RecordLine(r2, 11), "O= -1  -1")}, BLOCK_OUTPUT_LINE},
        {"output beyond the records", {Replace(RecordLine(r2, 9), "O= 11   0   0   0   0   0 ")}, BLOCK_OUTPUT_UNKNOWN},
        {"output beyond the records in the last slot", {Replace(RecordLine(27, 11), "O= -1  -1  -1  -1  -1 100 ")},
         BLOCK_OUTPUT_UNKNOWN},
    };
}

} // namespace inputfiles
