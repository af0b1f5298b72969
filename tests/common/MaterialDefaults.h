// The values a material starts with, the same in the window programs' build and in the solver's.
#pragma once

#include "foundation/Material.h"

#include <gtest/gtest.h>

inline void ExpectDefaultMaterialValues(const CMaterial& m)
{
    EXPECT_STREQ(m.name.GetText(), "Defaut");
    EXPECT_STREQ(m.conductivity.GetText(), "1.75");
    EXPECT_STREQ(m.density.GetText(), "2000");
    EXPECT_STREQ(m.specificHeat.GetText(), "1000");
    EXPECT_EQ(m.id, -1);
    EXPECT_EQ(m.idBase, 3001);
    EXPECT_EQ(m.shown, 1);
}
