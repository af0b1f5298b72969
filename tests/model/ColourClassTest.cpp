/*
 * Checks the shared list of colour classes: how it is built, recoloured from the displayed
 * elements, split into value bands and searched for a value. The list is global, so the fixture
 * rebuilds the twelve standard classes before and after each test. Bounds pass through
 * SetColourClassBounds, whose calls widen one common range until ResetColourClassBounds clears it;
 * FindColourClass then looks a value up in the resulting bands. The last test covers the lists
 * from which the element colours are taken.
 */
#include "model/ColourClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The fixture has the same name as the global function that returns the list, so the tests must
// write ::ColourClasses() to reach the function.
class ColourClasses : public ::testing::Test {
protected:
    void SetUp() override { BuildColourClasses(); }
    // Some tests leave one or four classes, or bands already set; rebuilding here keeps that from
    // reaching later tests in the same process.
    void TearDown() override { BuildColourClasses(); }

    // The pointer is dereferenced unchecked, so i must be below the current class count, which
    // changes within some tests.
    static CColourClass& Class(int i) { return *::ColourClasses().GetAt(i); }
};

TEST_F(ColourClasses, TwelveClassesFromBlueToRed)
{
    const COLORREF expected[12] = {
        RGB(0, 0, 255),     RGB(0, 104, 255),   RGB(100, 158, 255), RGB(146, 204, 250),
        RGB(174, 232, 233), RGB(198, 233, 204), RGB(207, 248, 144), RGB(224, 255, 0),
        RGB(255, 240, 0),   RGB(255, 221, 0),   RGB(255, 174, 0),   RGB(255, 0, 0),
    };
    ASSERT_EQ(::ColourClasses().GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Class(i).GetColor(), expected[i]) << "class " << i;
        ASSERT_NE(Class(i).GetBrush(), nullptr) << "class " << i;
        EXPECT_EQ(Class(i).GetPen()->GetColor(), expected[i]) << "class " << i;
        // The reset state is an inverted range, lower bound above upper bound, so it holds no
        // value and a first real minimum and maximum replace both ends.
        EXPECT_EQ(Class(i).lowerBound, 1e7f) << "class " << i;
        EXPECT_EQ(Class(i).upperBound, -1e7f) << "class " << i;
        ASSERT_EQ(Class(i).lowerBounds.GetSize(), 3) << "class " << i;
        EXPECT_EQ(Class(i).upperBounds[2], -1e7f) << "class " << i;
    }
    // A class reports the element base's runtime class.
    EXPECT_STREQ(Class(0).GetRuntimeClass()->m_lpszClassName, "GElement");
}

TEST_F(ColourClasses, BuildingKeepsTheFirstTwelveAndDeletesTheRest)
{
    ::ColourClasses().SetCount(15);
    // Addresses are recorded, not colours, to prove that a rebuild reuses the first twelve objects
    // instead of creating equal ones.
    std::vector<const CColourClass*> before;
    for (int i = 0; i < 12; ++i)
        before.push_back(&Class(i));
    // Spoils one kept class, so that the last check fails if the rebuild keeps the objects without
    // setting their colours again.
    Class(3).SetColor(RGB(1, 2, 3));
    BuildColourClasses();
    ASSERT_EQ(::ColourClasses().GetCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(&Class(i), before[static_cast<size_t>(i)]) << "class " << i;
    EXPECT_EQ(Class(3).GetColor(), RGB(146, 204, 250));
}

TEST_F(ColourClasses, ElementColoursMakeOneClassEachAndARedOne)
{
    CDynArray<COLORREF> colours;
    SetColourClassColours(colours);
    // No element colours still leaves one class: the red one is appended whatever the size of the
    // array.
    ASSERT_EQ(::ColourClasses().GetCount(), 1);
    EXPECT_EQ(Class(0).GetColor(), RGB(255, 0, 0));

    colours.SetSize(3);
    colours[0] = RGB(10, 20, 30);
    colours[1] = RGB(40, 50, 60);
    colours[2] = RGB(70, 80, 90);
    SetColourClassColours(colours);
    // Three element colours plus the closing red one; the elements keep their order and red comes
    // last.
    ASSERT_EQ(::ColourClasses().GetCount(), 4);
    EXPECT_EQ(Class(0).GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(Class(2).GetColor(), RGB(70, 80, 90));
    EXPECT_EQ(Class(3).GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(Class(3).lowerBounds[1], 1e7f);
}

TEST_F(ColourClasses, BandsOverTenToTwentyTwo)
{
    // A margin of 0.01 goes on each side: 10 to 22 becomes 9.99 to 22.01, a width of 12.02. Each
    // of the twelve bands is then about 1.001667 wide, so class 0 ends at 10.991667.
    SetColourClassBounds(0, 10.0f, 22.0f);
    const float step = static_cast<float>(12.02 / 12);
    EXPECT_FLOAT_EQ(Class(0).lowerBound, 9.99f);
    EXPECT_NEAR(Class(0).upperBound, 10.991667f, 1e-5f);
    for (int i = 1; i < 12; ++i) {
        // Compared exactly: neighbours must share the same float, or a value could fall between
        // two bands.
        EXPECT_EQ(Class(i).lowerBound, Class(i - 1).upperBound) << "class " << i;
        EXPECT_NEAR(Class(i).upperBound - Class(i).lowerBound, step, 1e-5f) << "class " << i;
    }
    EXPECT_NEAR(Class(11).upperBound, 22.01f, 1e-4f);
    EXPECT_NEAR(ColourClassTolerance(), 3.0042e-6f, 1e-9f);
    // Only the value set passed records the bounds.
    EXPECT_EQ(Class(5).lowerBounds[0], Class(5).lowerBound);
    EXPECT_EQ(Class(5).upperBounds[0], Class(5).upperBound);
    EXPECT_EQ(Class(5).lowerBounds[1], 1e7f);
    EXPECT_EQ(Class(5).upperBounds[2], -1e7f);
}

TEST_F(ColourClasses, TheMarginIsAppliedOnceWhateverTheNumberOfCalls)
{
    // One call per face of a model: the bands must not widen with the number of faces.
    SetColourClassBounds(0, 10.0f, 22.0f);
    const float low = Class(0).lowerBound;
    const float high = Class(11).upperBound;
    for (int k = 0; k < 500; ++k)
        SetColourClassBounds(0, 10.0f, 22.0f);
    // 12 to 15 lies within 10 to 22, so the common range, and with it the outer bounds, must stay
    // as they were.
    SetColourClassBounds(0, 12.0f, 15.0f); // inside the range
    EXPECT_EQ(Class(0).lowerBound, low);
    EXPECT_EQ(Class(11).upperBound, high);

    // A wider range moves the bounds to it, again with a single margin.
    SetColourClassBounds(0, 4.0f, 20.0f);
    EXPECT_FLOAT_EQ(Class(0).lowerBound, 3.99f);
    // The ranges are merged, not replaced: 10 to 22 with 4 to 20 gives 4 to 22, so the top keeps
    // 22.01 although the last call went up to 20.
    EXPECT_NEAR(Class(11).upperBound, 22.01f, 1e-4f);

    // After a reset the range starts afresh.
    ResetColourClassBounds();
    EXPECT_EQ(Class(0).lowerBound, 1e7f);
    SetColourClassBounds(0, 10.0f, 22.0f);
    EXPECT_EQ(Class(0).lowerBound, low);
}

TEST_F(ColourClasses, NoValuesLeaveTheBoundsReset)
{
    // An inverted pair is what a minimum and maximum search returns when it met no value; it must
    // not be turned into bands.
    SetColourClassBounds(0, 1e7f, -1e7f);
    EXPECT_EQ(Class(0).lowerBound, 1e7f);
    EXPECT_EQ(Class(11).upperBound, -1e7f);
    EXPECT_EQ(FindColourClass(0.0f), -1);
}

TEST_F(ColourClasses, ValuesMapToTheBandThatHoldsThem)
{
    SetColourClassBounds(0, 10.0f, 22.0f);
    const float tol = ColourClassTolerance();
    // A bound shared by two classes belongs to the upper one, while the last class keeps its own
    // upper bound. The tolerance widens the outer ends. Half of it, about 1.5e-6, still exceeds
    // the float spacing near 9.99, about 9.5e-7, so the subtraction really changes the value. A
    // NaN compares false with every bound and gets -1.
    struct Case {
        const char* what;
        float value;
        int expected;
    } cases[] = {
        {"lowest value", 10.0f, 0},
        {"highest value", 22.0f, 11},
        {"lower bound of class 0", Class(0).lowerBound, 0},
        {"inside the tolerance below class 0", Class(0).lowerBound - tol / 2, 0},
        {"upper bound of class 0 falls in class 1", Class(0).upperBound, 1},
        {"just below the upper bound of class 4", std::nextafter(Class(4).upperBound, 0.0f), 4},
        {"upper bound of class 4 falls in class 5", Class(4).upperBound, 5},
        {"upper bound of the last class, inside its tolerance", Class(11).upperBound, 11},
        {"below the range", 9.9f, -1},
        {"above the range", 22.1f, -1},
        {"not a number", std::nanf(""), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindColourClass(c.value), c.expected) << c.what;
}

TEST_F(ColourClasses, OutOfRangeValueSetsAreNotRecorded)
{
    // Set 7 has no slot among the three recorded sets, yet its range still shapes the bands: 0 to
    // 12 starts at -0.01.
    SetColourClassBounds(7, 0.0f, 12.0f);
    EXPECT_FLOAT_EQ(Class(0).lowerBound, -0.01f);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Class(0).lowerBounds[s], 1e7f) << "set " << s;
}

TEST_F(ColourClasses, DisplayedElementsFollowTheirLists)
{
    CMaterialList materials;
    materials.SetDefaults();
    CBConditionList conditions;
    conditions.SetDefaults();
    struct Case {
        int list;
        const CObList* source;
    } cases[] = {
        {DISPLAYED_MATERIALS, &materials.list},
        {DISPLAYED_AVERAGES, &conditions.outputs},
        {DISPLAYED_AMBIANCES, &conditions.ambiances},
    };
    for (const Case& c : cases) {
        const std::vector<GElement*> elements = DisplayedElements(c.list, materials, conditions);
        const CDynArray<COLORREF> colours = DisplayedElementColours(c.list, materials, conditions);
        // Both sizes are asserted first because the loop below indexes the two results by the
        // length of the source list.
        ASSERT_EQ(static_cast<int>(elements.size()), c.source->GetCount()) << "list " << c.list;
        ASSERT_EQ(colours.GetSize(), c.source->GetCount()) << "list " << c.list;
        // Creation order: the tail of the list first.
        int i = 0;
        // GetPrev returns the current element and moves pos towards the head, so i alone is
        // stepped by the loop.
        for (POSITION pos = c.source->GetTailPosition(); pos; ++i) {
            const GElement* e = static_cast<const GElement*>(c.source->GetPrev(pos));
            EXPECT_EQ(elements[static_cast<size_t>(i)], e) << "list " << c.list << " row " << i;
            EXPECT_EQ(colours[i], e->GetColor()) << "list " << c.list << " row " << i;
        }
    }
    EXPECT_TRUE(DisplayedElements(5, materials, conditions).empty());
    // The vectors hold the very pointers stored in the lists, so the lists are emptied only after
    // the last comparison.
    materials.DeleteAll();
    conditions.DeleteAll();
}

} // namespace
