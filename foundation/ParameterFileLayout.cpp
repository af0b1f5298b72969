/*
 * Builds the text of the solver's parameter file from one fixed table. ParameterFileText walks the
 * rows from top to bottom and turns each into one line: the version, the separators, the mesh type
 * and the mesh level have their own branches, and the other rows print their stored text. The
 * order of the rows is therefore the order of the lines in the file.
 */
#include "foundation/ParameterFileLayout.h"

#include "foundation/TextFormat.h"

// The array bound is fixed, so one row too many does not compile, but one too few does: the gap
// would be a zeroed row, whose value reads as VERSION and whose comment is null. Change the count
// together with the rows.
const ParameterFileLine PARAMETER_FILE_LINES[PARAMETER_FILE_LINE_COUNT] = {
    {ParameterValue::VERSION, ParameterKind::NONE, "", "numero de version"},
    {ParameterValue::SEPARATOR, ParameterKind::NONE, "", ""},
    {ParameterValue::TRANSIENT, ParameterKind::INT, "0", "0 = stationnaire 1 = instationnaire"},
    {ParameterValue::SOLVER_TYPE, ParameterKind::INT, "0", "0 = Jacobi 1, 1 = GaussSeidel, 2 = SOR"},
    {ParameterValue::SEPARATOR, ParameterKind::NONE, "", ""},
    {ParameterValue::PRECISION, ParameterKind::REAL, "9.900000e-06", "precision sur la resolution matricielle (en %)"},
    {ParameterValue::ITERATION_LIMIT, ParameterKind::INT, "000000010000", "nombre maxi d iterations de convergence"},
    {ParameterValue::RELAXATION, ParameterKind::REAL, "5.000000e-01", "parametre Omega"},
    {ParameterValue::SEPARATOR, ParameterKind::NONE, "", ""},
    // The comment is Windows-1252 text, as the files of the modeler always were.
    {ParameterValue::MESH_TYPE, ParameterKind::INT, "", "type de maillage (0:manuel (r\xe9gulier), 1:automatic"},
    {ParameterValue::MESH_LEVEL, ParameterKind::INT, "", "niveau de maillage"},
    {ParameterValue::SEPARATOR, ParameterKind::NONE, "", ""},
    {ParameterValue::TIME_STEP, ParameterKind::REAL, "1.000000e+00", "pas en temps de calcul"},
    {ParameterValue::END_TIME, ParameterKind::REAL, "1.800000e+02", "temps maxi de calcul"},
    {ParameterValue::STEP_LIMIT, ParameterKind::INT, "000000010000", "nombre de pas en temps de calcul"},
    {ParameterValue::DISPLAY_INTERVAL, ParameterKind::REAL, "3.000000e+02",
     "          pas en temps entre deux affichage Ecran"},
    {ParameterValue::DISPLAY_STEPS, ParameterKind::INT, "000000010000", "nombre de pas en temps de calcul"},
    {ParameterValue::SAVE_INTERVAL, ParameterKind::REAL, "6.000000e+01", "          pas en temps entre deux sauvegardes"},
    {ParameterValue::SAVE_STEPS, ParameterKind::INT, "000000010000", "nombre de pas en temps entre sauvegardes"},
};

std::string SeparatorLine()
{
    // The parentheses matter: with braces, 60 would be taken as a character code and the line
    // would have two characters.
    return std::string(60, '=') + "\n";
}

std::string ParameterFileText(int meshType, int meshLevel)
{
    std::string out;
    for (const ParameterFileLine& line : PARAMETER_FILE_LINES) {
        switch (line.value) {
        case ParameterValue::VERSION:
            out += FormatText("%s: %s\n", SOLVER_FILE_VERSION, line.comment);
            break;
        case ParameterValue::SEPARATOR:
            out += SeparatorLine();
            break;
        case ParameterValue::MESH_TYPE:
            // An int needs at most eleven characters with its sign, so the value never outgrows
            // its field; 1 gives eleven spaces and "1".
            out += FormatText("%12d: %s\n", meshType, line.comment);
            break;
        case ParameterValue::MESH_LEVEL:
            out += FormatText("%12d: %s\n", meshLevel, line.comment);
            break;
        default:
            // The comment is an argument and not part of the format, so the "%" in the precision
            // row is printed as it stands.
            out += FormatText("%12s: %s\n", line.written, line.comment);
            break;
        }
    }
    return out + SeparatorLine();
}
