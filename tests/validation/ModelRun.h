// Runs of the real Dravon on the models of tests/data, each in a folder of its own, and the
// readers of what a run leaves behind: the matrix files, the values file, the averages. The
// readers are written here from the file formats alone, so that the checks do not lean on the
// solver's own classes.
#pragma once

#include "SurfaceFile.h"
#include "common/CommandRun.h"
#include "common/ReferenceNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace validation {

// The sanitized build runs Dravon many times slower: the heaviest runs are left to the normal one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED_BUILD = true;
#else
constexpr bool SANITIZED_BUILD = false;
#endif

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// A model as the lines of its data file and its parameter file, edited before a run.
struct Model {
    std::vector<std::string> data;
    std::vector<std::string> parameters;

    static Model Fixture(const std::string& name, const std::filesystem::path& dir = TEST_DATA_DIR)
    {
        return At(dir, name);
    }
    // The shipped example.
    static Model Example() { return At(EXAMPLES_DIR, "sample1"); }
    static Model At(const std::filesystem::path& dir, const std::string& name)
    {
        Model m;
        m.data = SplitLines(ReadFile(dir / (name + ".don")));
        m.parameters = SplitLines(ReadFile(dir / (name + ".par")));
        return m;
    }

    // Line 11 of the parameter file.
    Model& Level(int level)
    {
        char line[80];
        std::snprintf(line, sizeof line, "%12d: niveau de maillage", level);
        parameters.at(10) = line;
        return *this;
    }
    // Line 6; the value as twelve characters, e.g. "1.000000e-06".
    Model& Precision(const std::string& value)
    {
        parameters.at(5) = value + ": precision sur la resolution matricielle (en %)";
        return *this;
    }
    // Line 7; the value as twelve characters.
    Model& Iterations(const std::string& value)
    {
        parameters.at(6) = value + ": nombre maxi d iterations de convergence";
        return *this;
    }

    // The input lines ("I=...") in data-file order, as indices into `data`.
    std::vector<size_t> InputLines() const
    {
        std::vector<size_t> at;
        for (size_t n = 0; n < data.size(); ++n) {
            if (data[n].rfind("I=", 0) == 0 && data[n].find("F=") != std::string::npos)
                at.push_back(n);
        }
        return at;
    }
    // The temperature of input i, as its text.
    double InputTemperature(size_t i) const
    {
        const std::string& line = data.at(InputLines().at(i));
        return std::atof(line.c_str() + line.find("T=") + 2);
    }
    Model& SetInputTemperature(size_t i, double t)
    {
        std::string& line = data.at(InputLines().at(i));
        const auto at = line.find("T=");
        const auto name = line.find(" N=", at);
        char field[32];
        std::snprintf(field, sizeof field, "T=%12.6f", t);
        line = line.substr(0, at) + field + line.substr(name);
        return *this;
    }
    // Every ambient temperature and every block's initial temperature t becomes a t + b.
    Model& MapTemperatures(double a, double b)
    {
        for (size_t i = 0; i < InputLines().size(); ++i)
            SetInputTemperature(i, a * InputTemperature(i) + b);
        for (std::string& line : data) {
            if (line.rfind("T=", 0) == 0) {
                char field[32];
                std::snprintf(field, sizeof field, "T=%e", a * std::atof(line.c_str() + 2) + b);
                line = field;
            }
        }
        return *this;
    }
};

// A matrix file as (row, column, value) entries; a vector file as its values in line order.
struct MatrixFile {
    int rows = 0;
    int columns = 0;
    struct Entry {
        int row;
        int column;
        double value;
    };
    std::vector<Entry> entries;
    bool ok = false;
};

// Header "%6d%6d%6d", entries "%6d%6d%21.12e": fixed columns, as the format lays them out.
inline MatrixFile ParseMatrixFile(const std::string& bytes)
{
    MatrixFile m;
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty() || lines[0].size() < 18)
        return m;
    m.rows = std::atoi(lines[0].substr(0, 6).c_str());
    m.columns = std::atoi(lines[0].substr(6, 6).c_str());
    const int count = std::atoi(lines[0].substr(12).c_str());
    if (count < 0 || static_cast<size_t>(count) + 1 > lines.size())
        return m;
    for (int n = 1; n <= count; ++n) {
        const std::string& l = lines[static_cast<size_t>(n)];
        if (l.size() < 13)
            return m;
        m.entries.push_back({std::atoi(l.substr(0, 6).c_str()), std::atoi(l.substr(6, 6).c_str()),
                             std::strtod(l.c_str() + 12, nullptr)});
    }
    m.ok = true;
    return m;
}

// The entries of a matrix file for the independent solve (common/ReferenceNetwork.h).
inline std::vector<referencenetwork::Entry> Entries(const MatrixFile& m)
{
    std::vector<referencenetwork::Entry> entries;
    for (const MatrixFile::Entry& e : m.entries)
        entries.push_back({e.row, e.column, e.value});
    return entries;
}

inline std::vector<double> VectorValues(const MatrixFile& m)
{
    std::vector<double> v;
    for (const MatrixFile::Entry& e : m.entries)
        v.push_back(e.value);
    return v;
}

// A folder of its own for every test (the tests run as parallel processes), removed after it.
class RunFolder {
public:
    explicit RunFolder(const std::string& stem, const std::string& suffix = "")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = stem + "_" + info->test_suite_name() + "_" + info->name() + suffix + "_" +
                           std::to_string(getpid());
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~RunFolder() { std::filesystem::remove_all(m_path); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// What one run of Dravon left: its exit code, its console, and its files under "sample1".
class DravonRun {
public:
    int status = -1;
    std::string output;

    // Writes the model and the message file into the folder and runs Dravon there in the mode,
    // standard input at end of file; environment settings as "NAME=value" before the command.
    static DravonRun Start(const RunFolder& folder, const Model& model, int mode, const std::string& environment = "")
    {
        const std::filesystem::path& dir = folder.Path();
        for (const char* old : {"sample1.msh", "sample1.val", "sample1.mtS", "sample1.mtX"})
            std::filesystem::remove(dir / old);
        WriteAll(dir / "sample1.don", JoinLines(model.data));
        WriteAll(dir / "sample1.par", JoinLines(model.parameters));
        WriteAll(dir / "message.err", ReadFile(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
        DravonRun run;
        const CommandOutput console = RunCommandLine("cd '" + dir.string() + "' && " + environment + " '" DRAVON_EXE
                                                     "' " + std::to_string(mode) + " 0 sample1 sample1 </dev/null 2>&1");
        run.status = console.status;
        run.output = console.output;
        // Kept in memory: the folder may go before the run's results are looked at.
        for (const char* extension : {"msh", "val", "mtA", "mtB", "mtD", "mtH", "mtU", "mtX", "mtS", "mtP"}) {
            const std::filesystem::path file = dir / (std::string("sample1.") + extension);
            if (std::filesystem::exists(file))
                run.m_files[extension] = ReadFile(file);
        }
        return run;
    }

    MatrixFile Matrix(char letter) const { return ParseMatrixFile(File(std::string("mt") + letter)); }
    std::vector<double> Vector(char letter) const { return VectorValues(Matrix(letter)); }
    std::string File(const std::string& extension) const
    {
        const auto found = m_files.find(extension);
        return found == m_files.end() ? std::string() : found->second;
    }

    // The vertex temperatures of the values file, in file order.
    std::vector<double> Values() const { return ValuesOf(File("val")); }

    // The free faces with their grids and vertex values, and their vertices in file order
    // (SurfaceFile.h); empty when the mesh and values files do not pair up.
    using SurfaceVertex = validation::SurfaceVertex;
    using SurfaceFace = validation::SurfaceFace;
    std::vector<SurfaceFace> SurfaceFaces() const { return ReadSurfaceFaces(File("msh"), File("val")); }
    std::vector<SurfaceVertex> SurfaceVertices() const
    {
        std::vector<SurfaceVertex> vertices;
        for (const SurfaceFace& face : SurfaceFaces())
            vertices.insert(vertices.end(), face.vertices.begin(), face.vertices.end());
        return vertices;
    }

    // The cells of pass 12 as the console's closing line gives them ("(%d mailles)").
    int Cells() const
    {
        const auto at = output.find("mailles)");
        if (at == std::string::npos)
            return -1;
        const auto open = output.rfind('(', at);
        return open == std::string::npos ? -1 : std::atoi(output.c_str() + open + 1);
    }

private:
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::map<std::string, std::string> m_files;
};

// The outputs of every model: 0 without average, 1 the interior faces, 2 the exterior faces, 3
// the faces of imposed temperature, all of type MF (total heat flow entering the blocks, W).
enum ModelOutput { OUTPUT_NONE = 0, OUTPUT_INSIDE = 1, OUTPUT_OUTSIDE = 2, OUTPUT_IMPOSED = 3 };
// The inputs: 0 no flux, 1 interior (PT), 2 exterior (PT), 3 imposed temperature (DI).
enum ModelInput { INPUT_NONE = 0, INPUT_INSIDE = 1, INPUT_OUTSIDE = 2, INPUT_IMPOSED = 3 };

} // namespace validation
