// A run of the solver in this process on a data file and a parameter file of tests/data, in a
// scratch folder under the base name "sample1": the whole computation, or its mesh passes one by
// one as Compute runs them.
#pragma once

#include "solver/matrices/FloatVector.h"
#include "solver/ThermalProblem.h"
#include "tests/solver/InputFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

struct SolverRun {
    SolverRun(const char* dataFile, const char* parameterFile, int runMode = 9, int meshLevel = -1) : folder("compute")
    {
        std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / dataFile, folder.Path() / "sample1.don");
        std::string par = inputfiles::ReadBytes(std::filesystem::path(TEST_DATA_DIR) / parameterFile);
        if (meshLevel >= 0) {
            // Line 11 holds the mesh level in its first twelve characters.
            size_t at = 0;
            for (int line = 1; line < 11; ++line)
                at = par.find('\n', at) + 1;
            par.replace(at, 12, FormatNumber12(meshLevel));
        }
        folder.Write("sample1.par", par);
        problem.baseName = folder.Base().c_str();
        problem.mode = runMode;
        problem.writeMatrices = runMode == 4 || runMode == 5 || runMode == 6;
        problem.console = &console;
    }
    static std::string FormatNumber12(int n)
    {
        std::string text = std::to_string(n);
        return std::string(12 - text.size(), ' ') + text;
    }
    int Compute()
    {
        const int code = problem.ReadInputs();
        return code != 0 ? code : problem.Compute();
    }
    // The inputs read and the conditions on the faces, for RunPass.
    int Start()
    {
        int code = problem.ReadInputs();
        if (code == 0)
            code = problem.ApplyConditionsToFaces(0);
        requested = problem.precision;
        problem.passCount = 12;
        return code;
    }
    // Mesh pass p (1 to 12) as Compute runs it, after the passes before it.
    int RunPass(int p)
    {
        problem.pass = p;
        return problem.RunMeshPass(requested);
    }
    std::string File(const char* extension) const { return folder.Base() + "." + extension; }
    bool Exists(const char* extension) const { return std::filesystem::exists(File(extension)); }
    CFloatVector Averages() const
    {
        CFloatVector s;
        EXPECT_EQ(s.Read(File("mtS").c_str()), 0);
        return s;
    }

    inputfiles::ScratchFolder folder;
    CThermalProblem problem;
    std::ostringstream console;
    float requested = 0.0f;
};
