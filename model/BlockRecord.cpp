#include "model/BlockRecord.h"

#include "foundation/Material.h"
#include "foundation/ParameterFileLayout.h"
#include "foundation/TextFormat.h"

namespace {

// The initial temperature of every block, in degrees C.
constexpr float INITIAL_TEMPERATURE = 20.0f;

} // namespace

void AppendSeparator(std::string& out)
{
    out += SeparatorLine();
}

void CBlockRecord::WriteRecord(std::string& out, int n) const
{
    // The banner that opens the record, with the block's number.
    out.append(25, '=');
    // The label takes 11 characters for n from 0 to 99999, so 25 + 11 + 24 makes a line of 60, as
    // long as a separator.
    out += FormatText(" BLOK%5d ", n);
    out.append(24, '=');
    out += '\n';
    // The addresses of the block's first and second cells.
    out += FormatText("C=%3d%3d%3d%3d", firstIndex.block, firstIndex.i, firstIndex.j, firstIndex.k);
    // No separator stands between the fields; the width of three sets them apart, so 1, 2, 10, 4
    // give "  1  2 10  4".
    out += FormatText("%3d%3d%3d%3d\n", secondIndex.block, secondIndex.i, secondIndex.j, secondIndex.k);
    // The box: its origin, then its size.
    out += FormatText("X=%e Y=%e Z=%e\n", origin[0], origin[1], origin[2]);
    out += FormatText("L=%e H=%e P=%e\n", size[0], size[1], size[2]);
    // The material's values; a block without a material writes zeros.
    const float conductivity = material ? material->conductivity.ToFloat(nullptr) : 0.0f;
    const float density = material ? material->density.ToFloat(nullptr) : 0.0f;
    const float specificHeat = material ? material->specificHeat.ToFloat(nullptr) : 0.0f;
    out += FormatText("L=%e R=%e C=%e\n", conductivity, density, specificHeat);
    // The initial temperature and the material's number (-1 for none).
    out += FormatText("T=%e\n", INITIAL_TEMPERATURE);
    // The number is relative to idBase: id 1003 with base 1000 is written as 3.
    out += FormatText("M=%3d\n", material ? material->id - material->idBase : -1);
    // The ambiance of each face, the first output of each face, then the two output lines that are
    // not used.
    out += "I=";
    for (int number : inputNumbers)
        out += FormatText("%3d ", number);
    out += "\nO=";
    for (int number : outputNumbers)
        out += FormatText("%3d ", number);
    out += '\n';
    for (int slot = 0; slot < 2; ++slot) {
        out += "O=";
        for (int f = 0; f < 6; ++f)
            out += FormatText("%3d ", -1);
        out += '\n';
    }
}
