// Dravon on one thread and on several gives the same files, byte for byte, on a model large
// enough for its sweeps to be shared out.

#include "ModelRun.h"

#include <gtest/gtest.h>

using namespace validation;

TEST(Threads, OneThreadAndManyWriteTheSameFiles)
{
    if (SANITIZED_BUILD)
        GTEST_SKIP() << "a model large enough to share its sweeps out takes too long sanitized";
    Model model = Model::Fixture("bar");
    model.Level(5).Precision("1.000000e-06");
    RunFolder one("threads", "_1");
    RunFolder many("threads", "_4");
    // Pieces small enough for this model's sweeps to go on four threads.
    const DravonRun a = DravonRun::Start(one, model, 4, "DRAVON_THREADS=1");
    const DravonRun b = DravonRun::Start(many, model, 4, "DRAVON_THREADS=4 DRAVON_SWEEP_PIECE_CELLS=1024");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    ASSERT_GE(a.Cells(), 4 * 1024) << "too few cells for the sweeps to be shared out";
    for (const char* file : {"msh", "val", "mtS", "mtX", "mtA", "mtB"}) {
        EXPECT_FALSE(a.File(file).empty()) << file;
        EXPECT_TRUE(a.File(file) == b.File(file)) << file << " differs";
    }
}
