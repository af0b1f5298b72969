#include "foundation/Material.h"

#include "common/MaterialDefaults.h"
#include "foundation/DynArray.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_base_of_v<CBaseObject, GElement>, "the solver's elements are plain own objects");

TEST(SolverMaterial, AssignmentCopiesNameAndPropertiesOnly)
{
    CMaterial source;
    source.name = "Material0";
    source.conductivity = "0.04";
    source.density = "30";
    source.specificHeat = "1400";
    source.id = 3004;
    source.shown = 0;
    source.colorIndex = 5;

    CMaterial target;
    // This id differs from the source's 3004, so an overwritten id shows up. The source's shown 0
    // and colorIndex 5 likewise differ from the 1 and -1 that must stay in the target.
    target.id = 3002;
    target = source;
    EXPECT_STREQ(target.name.GetText(), "Material0");
    EXPECT_STREQ(target.conductivity.GetText(), "0.04");
    EXPECT_STREQ(target.density.GetText(), "30");
    EXPECT_STREQ(target.specificHeat.GetText(), "1400");
    EXPECT_EQ(target.id, 3002);
    EXPECT_EQ(target.idBase, 3001);
    EXPECT_EQ(target.shown, 1);
    EXPECT_EQ(target.colorIndex, -1);
}

// The solver sizes its array of materials before it reads them from the data file: every entry
// is a default material until then, with no colour index in a build that draws none.
TEST(SolverMaterial, ArrayOfMaterialsStartsWithDefaults)
{
    CDynArray<CMaterial> materials;
    materials.SetSize(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectDefaultMaterialValues(materials[i]);
        EXPECT_EQ(materials[i].colorIndex, -1);
    }
}
