// Dravon on one thread and on several gives the same files, byte for byte, on a model large
// enough for its work to be shared out: the sweeps, and the converged solve's products, vector
// updates and multigrid (its setup and its sweeps in pieces).

#include "ModelRun.h"

#include <gtest/gtest.h>

using namespace validation;

TEST(Threads, OneThreadAndManyWriteTheSameFiles)
{
    if (SANITIZED_BUILD)
        GTEST_SKIP() << "a model large enough to share its sweeps out takes too long sanitized";
    struct Case {
        const char* name;
        // For both runs; the several threads' run gets pieces small enough for this model.
        const char* both;
        const char* pieces;
    } cases[] = {
        {"sweeps", "", "DRAVON_SWEEP_PIECE_CELLS=1024"},
        {"multigrid", "DRAVON_PRECONDITIONER=multigrid", "DRAVON_SWEEP_PIECE_CELLS=1024 DRAVON_ALGEBRA_ROWS=1024"},
    };
    Model model = Model::Fixture("bar");
    model.Level(5).Precision("1.000000e-06");
    for (const Case& c : cases) {
        RunFolder one("threads", std::string("_") + c.name + "_1");
        RunFolder many("threads", std::string("_") + c.name + "_4");
        const DravonRun a = DravonRun::Start(one, model, 4, std::string("DRAVON_THREADS=1 ") + c.both);
        const DravonRun b =
            DravonRun::Start(many, model, 4, std::string("DRAVON_THREADS=4 ") + c.both + " " + c.pieces);
        ASSERT_EQ(a.status, 0) << c.name << "\n" << a.output;
        ASSERT_EQ(b.status, 0) << c.name << "\n" << b.output;
        ASSERT_GE(a.Cells(), 4 * 1024) << c.name << ": too few cells for the work to be shared out";
        for (const char* file : {"msh", "val", "mtS", "mtX", "mtA", "mtB"}) {
            EXPECT_FALSE(a.File(file).empty()) << c.name << ": " << file;
            EXPECT_TRUE(a.File(file) == b.File(file)) << c.name << ": " << file << " differs";
        }
    }
}
