// Every steady solve ends at the solution of its network: the field of every mesh pass against
// an independent solve of the network the pass writes, the network against the flows of the
// sweeps, the handover of the sweeps to the gradient, the solves that cannot reach the balance,
// the problem matrix of the input runs and the preconditioners.

#include "solver/ComputeCodes.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/relaxation/SweepHandover.h"
#include "solver/ThermalProblem.h"
#include "solver/network/ConvergedSolve.h"
#include "tests/common/FieldSnapshot.h"
#include "tests/common/ReferenceNetwork.h"
#include "tests/solver/ProblemBuilder.h"
#include "tests/solver/SolverRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using referencenetwork::Entry;

std::vector<Entry> ReadEntries(const std::string& fileName, int& rows, int& columns)
{
    std::vector<Entry> entries;
    CMatrixFileReader reader(fileName.c_str());
    int count = 0;
    EXPECT_EQ(reader.Open(), 0) << fileName;
    EXPECT_EQ(reader.ReadHeader(rows, columns, count), 0) << fileName;
    for (int e = 0; e < count; ++e) {
        Entry entry{};
        EXPECT_EQ(reader.ReadEntry(entry.row, entry.column, entry.value), 0) << fileName;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<double> ReadVector(const std::string& fileName)
{
    int rows = 0, columns = 0;
    std::vector<double> v;
    for (const Entry& e : ReadEntries(fileName, rows, columns))
        v.push_back(e.value);
    return v;
}

// The heat flows of the outputs 1 to 3 of the models of tests/data (MF over every face towards an
// ambiance): their sum and the largest.
void OutputBalance(const CThermalProblem& p, double& sum, double& largest)
{
    sum = 0;
    largest = 0;
    for (int o = 1; o < p.outputCount && o <= 3; ++o) {
        sum += p.outputs[o].flux;
        largest = std::max(largest, std::fabs(static_cast<double>(p.outputs[o].flux)));
    }
}

struct PassCase {
    const char* model;
    int level;
};

class EveryPass : public ::testing::TestWithParam<PassCase>
{
};

TEST_P(EveryPass, EndsAtTheSolutionOfItsNetwork)
{
    const PassCase& c = GetParam();
    SolverRun run((std::string(c.model) + ".don").c_str(), (std::string(c.model) + ".par").c_str(), 9, c.level);
    CThermalProblem& p = run.problem;
    ASSERT_EQ(run.Start(), 0);
    // The modeler's precision: the sweeps stop far from the solution on the stiff models.
    ASSERT_FLOAT_EQ(run.requested, 9.9e-6f);
    for (int pass = 1; pass <= 12; ++pass) {
        ASSERT_EQ(run.RunPass(pass), 0) << c.model << " pass " << pass;
        // The network of the pass as the state-space files write it, and its field.
        ASSERT_EQ(p.ConvergedSolve().BuildNetwork(p, true), 0);
        ASSERT_EQ(p.ConvergedSolve().network.WriteConductanceMatrix(run.File("mtA").c_str()), 0);
        ASSERT_EQ(p.ConvergedSolve().network.WriteInputMatrix(p.blocks, p.inputCount, run.File("mtB").c_str()), 0);
        ASSERT_EQ(p.WriteInputVector(), 0);
        ASSERT_EQ(p.WriteStateVector(), 0);
        int n = 0, columns = 0, inputs = 0;
        const std::vector<Entry> a = ReadEntries(run.File("mtA"), n, columns);
        const std::vector<Entry> b = ReadEntries(run.File("mtB"), columns, inputs);
        const std::vector<double> u = ReadVector(run.File("mtU"));
        const std::vector<double> x = ReadVector(run.File("mtX"));
        ASSERT_EQ(static_cast<int>(x.size()), n);
        const referencenetwork::System k = referencenetwork::FromMatrices(n, a, b, u);
        const std::vector<double> reference = referencenetwork::Solve(k, x);
        const double span = referencenetwork::Span(b, u, reference);
        EXPECT_LE(referencenetwork::Gap(x, reference), 1e-5 * span) << c.model << " pass " << pass;

        // The flows of the outputs from the flux members the solve left.
        p.ComputeOutputAverages();
        double sum = 0, largest = 0;
        OutputBalance(p, sum, largest);
        EXPECT_GT(largest, 0.0) << c.model << " pass " << pass;
        EXPECT_LE(std::fabs(sum), 1e-6 * largest) << c.model << " pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryPass,
                         ::testing::Values(PassCase{"slab", 2}, PassCase{"corner", 2}, PassCase{"bar", 3},
                                           PassCase{"bridge", 3}),
                         [](const auto& info) { return std::string(info.param.model); });

// The inflow of every cell as a sweep forms it (the boundary flows of the links, the flows between
// the cells), in the global numbering.
std::vector<double> SweepInflows(CThermalProblem& p)
{
    p.UpdateSkipCounts(true);
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        p.blocks[b].ClearBoundaryFluxes();
    p.boundaryFlows.Apply(p.blocks, true);
    std::vector<double> inflow;
    for (int b = 0; b < p.blocks.GetSize(); ++b) {
        CMeshBlock& block = p.blocks[b];
        double change = 0.0;
        block.RelaxSweep(true, change); // flows only
        const int sy = block.EntryStride(1);
        const int sz = block.EntryStride(2);
        for (int k = 0; k < block.cellCount[2]; ++k)
            for (int j = 0; j < block.cellCount[1]; ++j)
                for (int i = 0; i < block.cellCount[0]; ++i) {
                    const int e = block.EntryIndex(i, j, k);
                    const CMeshCell* c = block.cells.GetData();
                    inflow.push_back(static_cast<double>(c[e].flux[0]) - c[e + 1].flux[0] + c[e].flux[1] -
                                     c[e + sy].flux[1] + c[e].flux[2] - c[e + sz].flux[2]);
                }
    }
    return inflow;
}

// Every cell at a temperature of its own.
void Scramble(CThermalProblem& p)
{
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int e = 0; e < p.blocks[b].EntryCount(); ++e)
            p.blocks[b].cells[e].temperature = static_cast<float>((e * 7919 + b * 104729) % 211) * 0.1f - 5.0f;
}

void ExpectNetworkCarriesTheSweepsFlows(CThermalProblem& p, const char* name)
{
    Scramble(p);
    ASSERT_EQ(p.ConvergedSolve().BuildNetwork(p), 0) << name;
    std::vector<double> x;
    p.ConvergedSolve().network.LoadField(p.blocks, x);
    std::vector<double> r(x.size());
    p.ConvergedSolve().network.Residual(p.blocks, true, {}, x.data(), r.data());
    const std::vector<double> inflow = SweepInflows(p);
    ASSERT_EQ(inflow.size(), x.size()) << name;
    const CSymmetricMatrix& k = p.ConvergedSolve().network.Matrix();
    for (size_t c = 0; c < x.size(); ++c) {
        // The sweeps form their flows in single precision.
        const double scale = k.diagonal[c] * 25.0 + std::fabs(inflow[c]);
        ASSERT_NEAR(r[c], inflow[c], 2e-6 * scale) << name << ": cell " << c;
    }
}

TEST(ConvergedSolve, NetworkCarriesTheFlowsOfTheSweeps)
{
    // Three blocks: the second touches the first over part of its X+ face, the third over part
    // of its Y+ face, and the cells of those faces that no block covers exchange with their
    // ambiance (PT) or receive their imposed flux (NN); an imposed temperature (DI) and more of
    // both elsewhere.
    ProblemBuilder t({"1.75", "0.04", "50"},
                     {{FACE_TYPE_NH},
                      {FACE_TYPE_PT, 20.0f, 7.7f},
                      {FACE_TYPE_DI, -5.0f},
                      {FACE_TYPE_NN, 0.0f, 0.0f, 30.0f},
                      {FACE_TYPE_PT, 5.0f, 25.0f}},
                     3);
    t.Block(0, 0, 0, 0, 0.2f, 0.6f, 0.4f, 0);
    t.Block(1, 0.2f, 0.15f, 0, 0.1f, 0.3f, 0.4f, 1);
    t.Block(2, 0, 0.6f, 0, 0.2f, 0.3f, 0.2f, 2);
    t.Touch(0, 3, 1);
    t.Touch(0, 5, 2);
    t.FaceInput(0, 2, 1);
    t.FaceInput(0, 3, 4);
    t.FaceInput(0, 5, 3);
    t.FaceInput(1, 3, 2);
    t.FaceInput(0, 4, 3);
    t.FaceInput(2, 5, 1);
    t.Mesh(0, 3, 4, 2);
    t.Mesh(1, 2, 2, 2);
    t.Mesh(2, 3, 3, 1);
    t.p.MarkAmbianceCells();
    t.Network();
    // Both faces in part contact have cells towards their ambiance.
    ASSERT_GT(t.p.blocks[0].faces[3].AmbianceCellCount(), 0);
    ASSERT_LT(t.p.blocks[0].faces[3].AmbianceCellCount(), 4 * 2);
    ASSERT_GT(t.p.blocks[0].faces[5].AmbianceCellCount(), 0);
    ExpectNetworkCarriesTheSweepsFlows(t.p, "three blocks");

    // A mesh of the pass sizing, with the contacts the search finds.
    SolverRun run("bar.don", "bar.par", 9, 3);
    ASSERT_EQ(run.Start(), 0);
    for (int pass = 1; pass <= 4; ++pass)
        ASSERT_EQ(run.RunPass(pass), 0);
    ExpectNetworkCarriesTheSweepsFlows(run.problem, "bar");
}

TEST(SweepHandover, DecidesByTheMeasuredRateAndTheCosts)
{
    const int window = CSweepHandover::WINDOW;
    struct Case {
        const char* name;
        double rate; // of the changes, per sweep
        double sweepCost;
        double gradientRate; // per step
        double stepCost;
        int handoverAt; // the sweep (from 1) after which it hands over; 0 for never
    } cases[] = {
        {"sweeps that converge fast keep sweeping", 0.5, 100, 0.8, 100, 0},
        {"slow sweeps hand over once measured", 0.999, 100, 0.8, 300, window + 1},
        {"sweeps cheap next to the gradient keep sweeping", 0.99, 1, 0.8, 100, 0},
        {"as costly as the gradient and slower", 0.9, 100, 0.8, 100, window + 1},
        {"changes that grow hand over", 1.01, 100, 0.8, 100, window + 1},
        {"changes that stay hand over", 1.0, 100, 0.9, 100, window + 1},
        {"no gradient measured: only a change that stops falling", 0.999, 100, 0.0, 100, 0},
        {"sweeps that reach the solution", 0.0, 100, 0.8, 100, 0},
    };
    for (const Case& c : cases) {
        CSweepHandover handover;
        handover.Start();
        int at = 0;
        double change = 1.0;
        for (int sweep = 1; sweep <= 60 && at == 0; ++sweep) {
            if (handover.AfterSweep(change, c.sweepCost, c.gradientRate, c.stepCost))
                at = sweep;
            change *= c.rate;
        }
        EXPECT_EQ(at, c.handoverAt) << c.name;
    }
    // A fresh start forgets the sweeps before it.
    CSweepHandover handover;
    handover.Start();
    double change = 1.0;
    for (int sweep = 0; sweep < window; ++sweep, change *= 1.5)
        EXPECT_FALSE(handover.AfterSweep(change, 100, 0.8, 100));
    handover.Start();
    for (int sweep = 0; sweep < window; ++sweep, change *= 0.5)
        EXPECT_FALSE(handover.AfterSweep(change, 100, 0.8, 100));
}

TEST(ConvergedSolve, SweepsThatReachTheSolutionLeaveTheGradientNothingToDo)
{
    // A single cell of 1 m between 20 C and 0 C (half a cell of 1 W/mK on either side, 2 W/K):
    // its first sweep is its solution, exactly, and the check takes the field as it is.
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}, {FACE_TYPE_DI, 20.0f}, {FACE_TYPE_DI, 0.0f}}, 1);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.FaceInput(0, 2, 1);
    t.FaceInput(0, 3, 2);
    t.Mesh(0, 1, 1, 1);
    t.Network();
    ASSERT_EQ(t.p.TimeLoop(), 0);
    // The solution, the sweep that finds no change, and the one more that the first convergence
    // under skipping asks for.
    EXPECT_EQ(t.p.sweepCount, 3);
    EXPECT_TRUE(t.p.ConvergedSolve().report.converged);
    EXPECT_EQ(t.p.ConvergedSolve().report.iterations, 0);
    EXPECT_EQ(t.p.blocks[0].Cell(0, 0, 0).temperature, 10.0f);
    EXPECT_EQ(t.FaceTotal(0, 2), 20.0f);
    EXPECT_EQ(t.FaceTotal(0, 3), -20.0f);
}

TEST(ConvergedSolve, StiffModelHandsOverEarly)
{
    // The steel anchor through insulation: the sweeps alone run for hundreds of sweeps in the
    // last pass (and reach only their precision); measured, they hand over after a handful.
    SolverRun alone("bar.don", "bar.par", 9, 3);
    alone.problem.ConvergedSolve().handOverToNetwork = false;
    ASSERT_EQ(alone.Compute(), 0);
    SolverRun measured("bar.don", "bar.par", 9, 3);
    // Made beforehand, the run's converged solve stays after it.
    const CConvergedSolve& converged = measured.problem.ConvergedSolve();
    ASSERT_EQ(measured.Compute(), 0);
    EXPECT_LT(20 * measured.problem.sweepCount, alone.problem.sweepCount);
    EXPECT_GT(converged.report.iterations, 0);
    // Both end at the solution of their network.
    for (const SolverRun* run : {&alone, &measured}) {
        const CFloatVector s = run->Averages();
        ASSERT_EQ(s.GetSize(), 4);
        const double largest = std::max(std::fabs(s[1]), std::fabs(s[3]));
        EXPECT_LE(std::fabs(static_cast<double>(s[1]) + s[2] + s[3]), 1e-6 * largest);
    }
}

TEST(ConvergedSolve, SolvesThatCannotReachTheBalanceFail)
{
    // The gradient held to two steps by the seam of its options.
    SolverRun limited("bar.don", "bar.par", 9, 3);
    limited.problem.ConvergedSolve().options.iterationLimit = 2;
    EXPECT_EQ(limited.Compute(), COMPUTE_NOT_BALANCED);
    EXPECT_FALSE(limited.Exists("mtS"));

    // A block that exchanges with no ambiance: with imposed fluxes that do not cancel it has no
    // steady state; with fluxes that cancel it keeps the level the sweeps leave it at.
    struct Case {
        const char* name;
        float lower;
        float upper;
        int code;
    } cases[] = {
        {"heated, nowhere to go", 100.0f, 0.0f, COMPUTE_NOT_BALANCED},
        {"heated and cooled alike", 100.0f, -100.0f, 0},
    };
    for (const Case& c : cases) {
        ProblemBuilder t({"1.75"},
                         {{FACE_TYPE_NH}, {FACE_TYPE_NN, 0.0f, 0.0f, c.lower}, {FACE_TYPE_NN, 0.0f, 0.0f, c.upper}}, 1);
        t.Block(0, 0, 0, 0, 0.5f, 1, 1);
        t.p.blocks[0].meanTemperature = 15.0f;
        t.FaceInput(0, 2, 1);
        t.FaceInput(0, 3, 2);
        t.Mesh(0, 5, 2, 2);
        t.Network();
        EXPECT_EQ(t.p.TimeLoop(), c.code) << c.name;
        if (c.code != 0)
            continue;
        // 100 W/m2 through 1.75 W/mK over 0.5 m: 28.6 K across the block, about its level.
        const CMeshBlock& block = t.p.blocks[0];
        EXPECT_NEAR(block.MeanTemperature(), 15.0f, 0.05f) << c.name;
        const float drop = block.Cell(0, 0, 0).temperature - block.Cell(4, 0, 0).temperature;
        EXPECT_NEAR(drop, 100.0f * 0.4f / 1.75f, 1e-3f) << c.name;
        EXPECT_NEAR(t.FaceTotal(0, 2) + t.FaceTotal(0, 3), 0.0f, 1e-4f) << c.name;
    }
}

TEST(ConvergedSolve, LongChainOfCellsReachesItsSolution)
{
    // 30,000 cells in a row between 110 C and 100 C: every cell's path to an ambiance is long, so
    // the worst case of the roundings of all the rows, added up, would exceed the tolerance of the
    // field by itself although the solve reaches the solution to the rounding of double precision.
    constexpr int CELLS = 30000;
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}, {FACE_TYPE_DI, 110.0f}, {FACE_TYPE_DI, 100.0f}}, 1);
    t.Block(0, 0, 0, 0, 3, 0.1f, 0.1f);
    t.FaceInput(0, 2, 1);
    t.FaceInput(0, 3, 2);
    t.Mesh(0, CELLS, 1, 1);
    t.Network();
    t.p.maxIterations = 2;
    ASSERT_EQ(t.p.TimeLoop(), 0);
    EXPECT_TRUE(t.p.ConvergedSolve().report.converged);
    // The field is linear between the two faces (half a cell from each).
    const CMeshBlock& block = t.p.blocks[0];
    for (int i : {0, CELLS / 3, CELLS / 2, CELLS - 1}) {
        const double expected = 110.0 - 10.0 * (i + 0.5) / CELLS;
        EXPECT_NEAR(block.Cell(i, 0, 0).temperature, expected, 1e-4) << "cell " << i;
    }
}

TEST(ConvergedSolve, ThinMetalStripReachesItsSolution)
{
    // A copper strip 1 mm thick, 100 mm long, in 2,000 cells between two rooms through a weak
    // exchange: 7,600 W/K between neighbouring cells, 1e-4 W/K at each end. The residual of a
    // field near 10 C, formed as a diagonal times a temperature minus the neighbours', carries
    // roundings far above the flows; the field is within the tolerance all the same.
    constexpr int CELLS = 2000;
    constexpr double LENGTH = 0.1, AREA = 0.001, CONDUCTIVITY = 380.0, EXCHANGE = 0.1;
    ProblemBuilder t({"380"}, {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 0.1f}, {FACE_TYPE_PT, 0.0f, 0.1f}}, 1);
    t.Block(0, 0, 0, 0, static_cast<float>(LENGTH), 1.0f, static_cast<float>(AREA));
    t.FaceInput(0, 2, 1);
    t.FaceInput(0, 3, 2);
    t.Mesh(0, CELLS, 1, 1);
    t.Network();
    t.p.maxIterations = 2;
    ASSERT_EQ(t.p.TimeLoop(), 0);
    EXPECT_TRUE(t.p.ConvergedSolve().report.converged);
    // In series: the two exchanges and the strip.
    const double ends = 1.0 / (EXCHANGE * AREA);
    const double flow = 20.0 / (2.0 * ends + LENGTH / (CONDUCTIVITY * AREA));
    const CMeshBlock& block = t.p.blocks[0];
    for (int i : {0, CELLS / 2, CELLS - 1}) {
        const double expected = 20.0 - flow * (ends + (i + 0.5) * LENGTH / CELLS / (CONDUCTIVITY * AREA));
        EXPECT_NEAR(block.Cell(i, 0, 0).temperature, expected, 1e-5 * 20.0) << "cell " << i;
    }
}

TEST(ConvergedSolve, ProblemMatrixOfTheInputRunsIsTheNetworksConductances)
{
    // The bar between the room (input 1, PT) and the imposed temperature (input 3, DI): input i
    // at +100 C and the other at -100 C drive 200 K through the one conductance G between them,
    // so the problem matrix holds G on its diagonal and -G off it, as only converged runs give it.
    SolverRun run("bar.don", "bar.par", 1, 3);
    ASSERT_EQ(run.Compute(), 0);
    CSparseMatrix pm;
    ASSERT_EQ(pm.Read(run.File("mtP").c_str()), 0);
    const double g = pm.GetValue(1, 1);
    EXPECT_GT(g, 0.0);
    EXPECT_NEAR(pm.GetValue(3, 3), g, 1e-5 * g);
    EXPECT_NEAR(pm.GetValue(1, 3), -g, 1e-5 * g);
    EXPECT_NEAR(pm.GetValue(3, 1), -g, 1e-5 * g);
}

TEST(ConvergedSolve, EveryPreconditionerReachesTheSameSolution)
{
    SolverRun run("bar.don", "bar.par", 9, 3);
    CThermalProblem& p = run.problem;
    ASSERT_EQ(run.Start(), 0);
    for (int pass = 1; pass <= 11; ++pass)
        ASSERT_EQ(run.RunPass(pass), 0);
    // The sweeps of the last pass, then each preconditioner from the field they leave.
    p.pass = 12;
    ASSERT_EQ(p.BuildMeshPass(true, false), 0);
    ASSERT_EQ(p.Assemble(true), 0);
    p.precision = CThermalProblem::PassPrecision(12, run.requested);
    ASSERT_EQ(p.Iterate(), 0);
    const std::vector<float> start = CellTemperatures(p);
    struct Case {
        const char* name;
        CPreconditionerKind kind;
        double modification;
    } cases[] = {
        {"Jacobi", CPreconditionerKind::JACOBI, 0.0},
        {"incomplete Cholesky", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.0},
        {"incomplete Cholesky, modified", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.95},
        {"multigrid", CPreconditionerKind::MULTIGRID, 0.95},
    };
    std::vector<double> first;
    int jacobiSteps = 0;
    for (const Case& c : cases) {
        SetCellTemperatures(p, start);
        p.ConvergedSolve().options.preconditioner = c.kind;
        p.ConvergedSolve().options.multigridAlways = true;
        p.ConvergedSolve().options.modification = c.modification;
        ASSERT_EQ(p.ConvergedSolve().Solve(p), 0) << c.name;
        std::vector<double> x;
        p.ConvergedSolve().network.LoadField(p.blocks, x);
        if (first.empty()) {
            first = x;
            jacobiSteps = p.ConvergedSolve().report.iterations;
            continue;
        }
        // Both within 1e-5 of the span (25 K) of the solution.
        EXPECT_LE(referencenetwork::Gap(x, first), 2 * 1e-5 * 25.0) << c.name;
        EXPECT_LT(p.ConvergedSolve().report.iterations, jacobiSteps) << c.name;
    }
}

// Every model of tests/data: the network of its last pass, from the field of the sweeps, solved
// with the multigrid and with the incomplete factorisation. Both end at the balance of the
// converged solve, the multigrid in no more steps, and their fields agree within the tolerance.
class WithMultigrid : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WithMultigrid, ReachesTheSolutionOfTheFactorisation)
{
    const std::string name = GetParam();
    SolverRun run((name + ".don").c_str(), (name + ".par").c_str(), 9, 4);
    CThermalProblem& p = run.problem;
    ASSERT_EQ(run.Start(), 0) << name;
    for (int pass = 1; pass <= 11; ++pass)
        ASSERT_EQ(run.RunPass(pass), 0) << name << " pass " << pass;
    p.pass = 12;
    ASSERT_EQ(p.BuildMeshPass(true, false), 0) << name;
    ASSERT_EQ(p.Assemble(true), 0) << name;
    p.precision = CThermalProblem::PassPrecision(12, run.requested);
    ASSERT_EQ(p.Iterate(), 0) << name;
    const std::vector<float> start = CellTemperatures(p);
    std::vector<double> fields[2];
    int steps[2] = {};
    const CPreconditionerKind kinds[2] = {CPreconditionerKind::INCOMPLETE_CHOLESKY, CPreconditionerKind::MULTIGRID};
    for (int k = 0; k < 2; ++k) {
        SetCellTemperatures(p, start);
        p.ConvergedSolve().options.preconditioner = kinds[k];
        p.ConvergedSolve().options.multigridAlways = true;
        ASSERT_EQ(p.ConvergedSolve().Solve(p), 0) << name;
        ASSERT_TRUE(p.ConvergedSolve().report.converged) << name;
        EXPECT_EQ(p.ConvergedSolve().network.Preconditioner().Kind(), kinds[k]) << name;
        EXPECT_LE(p.ConvergedSolve().report.imbalance, 1e-7 * std::max(p.ConvergedSolve().report.largestFlow, 1e-12)) << name;
        p.ConvergedSolve().network.LoadField(p.blocks, fields[k]);
        steps[k] = p.ConvergedSolve().report.iterations;
    }
    EXPECT_LE(referencenetwork::Gap(fields[0], fields[1]), 2e-5 * p.ConvergedSolve().report.span) << name;
    EXPECT_LE(steps[1], steps[0]) << name << ": " << p.ConvergedSolve().network.CellCount() << " cells";
}

INSTANTIATE_TEST_SUITE_P(Models, WithMultigrid,
                         ::testing::Values("bar", "bridge", "bridge7", "corner", "corner_one", "corner_three",
                                           "interface", "lcorner", "pin", "pin_split", "pin_wall", "pin_wall_split",
                                           "sample1", "slab", "slab_bridge", "wall", "layer_al_1mm", "layer_al_1_5mm",
                                           "layer_al_2mm", "layer_al_5mm", "layer_steel_1mm", "layer_steel_1_5mm",
                                           "layer_steel_2mm", "layer_steel_5mm", "layer_cu_1mm", "layer_cu_1_5mm",
                                           "layer_cu_2mm", "layer_cu_5mm"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
