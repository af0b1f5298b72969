// Models written as the modeler writes them (data file and parameter file under one base name in
// a scratch folder, with the shipped message file) and Dravon itself run on them.
#pragma once

#include "InputFiles.h"

#include "common/CommandRun.h"

#include "foundation/TextFormat.h"

#include <cstdio>
#include <string>
#include <vector>

namespace dravonrun
{

struct MaterialSpec {
    float conductivity;
    float density = 2000;
    float specificHeat = 1000;
};

struct InputSpec {
    const char* key; // PT, DI, NN, NH
    float flux = 0;
    float exchange = 0;
    float temperature = 0;
};

// A block with its box (m), material number and, in the record's face order X-, X+, Y-, Y+, Z-,
// Z+, the input and the first two output numbers of every face (the third is always -1).
struct BlockSpec {
    float x, y, z, sx, sy, sz;
    int material;
    int inputs[6];
    int outputs[6];
    int secondOutputs[6] = {-1, -1, -1, -1, -1, -1};
};

struct ModelSpec {
    std::vector<MaterialSpec> materials;
    std::vector<InputSpec> inputs;
    std::vector<const char*> outputs; // keys: NO, MF, MV, CV
    std::vector<BlockSpec> blocks;
};

inline std::string DataFileText(const ModelSpec& m)
{
    std::string t = "1.21a: numero de version\ntitre\n" + std::string(60, '=') + "\n";
    t += FormatText("N=%d  : nb de materiaux (MT)\n", static_cast<int>(m.materials.size()));
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const MaterialSpec& s = m.materials[i];
        t += FormatText("M=XX O=%3d L=%12g R=%12g C=%12g N=Materiau%d\n", static_cast<int>(i),
                        static_cast<double>(s.conductivity), static_cast<double>(s.density),
                        static_cast<double>(s.specificHeat), static_cast<int>(i));
    }
    t += std::string(60, '=') + "\n";
    t += FormatText("N=%d  : nb de valeurs d'entree (VE)\n", static_cast<int>(m.inputs.size()));
    for (const InputSpec& s : m.inputs)
        t += FormatText("I=%s F=%12g h=%12g T=%12g N=Ambiance\n", s.key, static_cast<double>(s.flux),
                        static_cast<double>(s.exchange), static_cast<double>(s.temperature));
    t += std::string(60, '=') + "\n";
    t += FormatText("N=%d  : nb de valeurs de sortie (VS)\n", static_cast<int>(m.outputs.size()));
    for (const char* key : m.outputs)
        t += FormatText("O=%s\n", key);
    t += std::string(60, '=') + "\n";
    t += FormatText("N=%d  : nb de Blocs\n", static_cast<int>(m.blocks.size()));
    for (size_t b = 0; b < m.blocks.size(); ++b) {
        const BlockSpec& s = m.blocks[b];
        const MaterialSpec& material = m.materials[static_cast<size_t>(s.material)];
        t += std::string(25, '=') + FormatText(" BLOK%5d ", static_cast<int>(b) + 1) + std::string(24, '=') + "\n";
        t += FormatText("C=%3d%3d%3d%3d%3d%3d%3d%3d\n", 0, static_cast<int>(b), 0, 0, 0, 0, 0, 0);
        t += FormatText("X=%e Y=%e Z=%e\n", static_cast<double>(s.x), static_cast<double>(s.y),
                        static_cast<double>(s.z));
        t += FormatText("L=%e H=%e P=%e\n", static_cast<double>(s.sx), static_cast<double>(s.sy),
                        static_cast<double>(s.sz));
        t += FormatText("L=%e R=%e C=%e\n", static_cast<double>(material.conductivity),
                        static_cast<double>(material.density), static_cast<double>(material.specificHeat));
        t += FormatText("T=%e\n", 20.0);
        t += FormatText("M=%3d\n", s.material);
        t += "I=";
        for (int input : s.inputs)
            t += FormatText("%3d ", input);
        t += "\nO=";
        for (int output : s.outputs)
            t += FormatText("%3d ", output);
        t += "\nO=";
        for (int output : s.secondOutputs)
            t += FormatText("%3d ", output);
        t += "\nO=";
        for (int f = 0; f < 6; ++f)
            t += FormatText("%3d ", -1);
        t += "\n";
    }
    t += std::string(60, '=') + "\n";
    return t;
}

// A slab 1 x 1 m and 0.1 m thick, heated through X- and Y- and cooled through X+, without flux
// through the faces of its thickness: it is meshed in plane alone, all its cells lie on its two
// free faces, and its result files are as large as its mesh.
inline ModelSpec SlabModel()
{
    ModelSpec slab;
    slab.materials = {{1.0f}};
    slab.inputs = {{"NH"}, {"PT", 0, 8, 20}, {"PT", 0, 25, -10}};
    slab.outputs = {"NO", "MF", "MF"};
    slab.blocks = {{0, 0, 0, 1, 1, 0.1f, 0, {1, 2, 1, 0, 0, 0}, {1, 2, 1, 0, 0, 0}}};
    return slab;
}

// A steady run of regular meshes of level 2, precise to 1e-7 within 100000 sweeps.
inline std::string ParameterFileText()
{
    return "1.21a: numero de version\n" + std::string(60, '=') +
           "\n"
           "           0: 0 = stationnaire 1 = instationnaire\n"
           "           0: 0 = Jacobi 1, 1 = GaussSeidel, 2 = SOR\n" +
           std::string(60, '=') +
           "\n"
           "1.000000e-07: precision sur la resolution matricielle (en %)\n"
           "000000100000: nombre maxi d iterations de convergence\n"
           "5.000000e-01: parametre Omega\n" +
           std::string(60, '=') +
           "\n"
           "           0: type de maillage (0:manuel (regulier), 1:automatic\n"
           "           2: niveau de maillage\n" +
           std::string(60, '=') +
           "\n"
           "1.000000e+00: pas en temps de calcul\n"
           "1.800000e+02: temps maxi de calcul\n"
           "000000010000: nombre de pas en temps de calcul\n"
           "3.000000e+02:           pas en temps entre deux affichage Ecran\n"
           "000000010000: nombre de pas en temps de calcul\n"
           "6.000000e+01:           pas en temps entre deux sauvegardes\n"
           "000000010000: nombre de pas en temps entre sauvegardes\n" +
           std::string(60, '=') + "\n";
}

// The model under the base name "model" in the folder, with the shipped message file.
inline void WriteModel(const inputfiles::ScratchFolder& folder, const ModelSpec& model)
{
    folder.Write("message.err", inputfiles::ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("model.don", DataFileText(model));
    folder.Write("model.par", ParameterFileText());
}

using DravonOutput = CommandOutput;

// Dravon in the folder with the mode, option 0 and the base name (as both names); ENTER at once.
inline DravonOutput RunDravon(const inputfiles::ScratchFolder& folder, int mode, const std::string& base = "model")
{
    return RunCommandLine("cd '" + folder.Path().string() + "' && '" DRAVON_EXE "' " + std::to_string(mode) + " 0 " +
                          base + " " + base + " </dev/null 2>&1");
}

// The model written into the folder, then Dravon run on it.
inline DravonOutput RunModel(const inputfiles::ScratchFolder& folder, const ModelSpec& model, int mode)
{
    WriteModel(folder, model);
    return RunDravon(folder, mode);
}

} // namespace dravonrun
