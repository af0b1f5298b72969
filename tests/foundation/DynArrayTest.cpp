/*
 * Pins down how CDynArray keeps size and capacity apart: SetSize moves the size freely within the
 * storage and reallocates only to grow, so elements beyond the size live on and reappear when it
 * rises again. Assignment instead compares the two sizes to decide whether the target keeps its
 * block, and copy construction takes the size alone. GrowBuffer and Install split growing into two
 * steps. Filled supplies int arrays, and Tracked counts live elements to show when storage is
 * built and destroyed.
 */
#include "foundation/DynArray.h"

#include <gtest/gtest.h>

namespace {

// A class element that counts its live instances, so that every construction (default or copy)
// and every destruction through the array is seen.
struct Tracked : CBaseObject {
    Tracked() { ++live; }
    // Written out because a generated copy constructor would not raise the count, while the
    // destructor would still lower it.
    Tracked(const Tracked& t) : CBaseObject(), value(t.value) { ++live; }
    // Assignment creates no instance, so the count must stay as it is.
    Tracked& operator=(const Tracked& t) = default;
    ~Tracked() override { --live; }
    int value = 0;
    // Shared by all tests in the program, so a test that reads it sets it to 0 first.
    static int live;
};
int Tracked::live = 0;

// The capacity comes out equal to the number of values, which the tests below rely on.
CDynArray<int> Filled(std::initializer_list<int> values)
{
    CDynArray<int> a;
    a.SetSize(static_cast<int>(values.size()));
    int k = 0;
    for (int v : values)
        a[k++] = v;
    return a;
}

} // namespace

TEST(DynArray, NewArrayIsEmptyAndSetSizeZeroKeepsItSo)
{
    CDynArray<float> a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
    a.SetSize(0);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(DynArray, NewElementsAreZero)
{
    CDynArray<int> ints;
    ints.SetSize(4);
    CDynArray<float*> pointers;
    pointers.SetSize(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ints[i], 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pointers[i], nullptr);
}

TEST(DynArray, StorageNeverShrinksAndElementsBeyondTheSizeKeepTheirValues)
{
    CDynArray<int> a = Filled({1, 2, 3, 4, 5});
    // Comparing addresses later shows whether the storage was replaced, which equal contents could
    // not.
    const int* block = a.GetData();
    a.SetSize(2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCapacity(), 5);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    a.SetSize(5);
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[4], 5);
}

TEST(DynArray, GrowingCopiesTheWholeOldCapacity)
{
    CDynArray<int> a = Filled({1, 2, 3, 4, 5});
    a.SetSize(3); // elements 3 and 4 lie beyond the size but are still copied
    a.SetSize(8);
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a.GetCapacity(), 8);
    // 4 and 5 survive although the size was 3 when the array grew; only the three added elements
    // are zero.
    const int expected[8] = {1, 2, 3, 4, 5, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i], expected[i]) << "element " << i;
}

TEST(DynArray, GrowBufferLeavesTheArrayUntilInstalled)
{
    CDynArray<int> a = Filled({7, 8, 9});
    const int* block = a.GetData();
    // The new block holds a copy of the old elements followed by zeros and belongs to the caller.
    // The array changes only when Install takes the block over, together with its element count.
    std::unique_ptr<int[]> grown = a.GrowBuffer(5);
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(a.GetCapacity(), 3);
    EXPECT_EQ(grown[2], 9);
    EXPECT_EQ(grown[4], 0);
    a.Install(std::move(grown), 5);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetCapacity(), 5);
    EXPECT_EQ(a[0], 7);

    // A request below the capacity still copies every old element.
    std::unique_ptr<int[]> same = a.GrowBuffer(2);
    // Only 2 elements were asked for, but the block has room for the old capacity of 5, so index 4
    // is valid.
    EXPECT_EQ(same[4], 0);
    EXPECT_EQ(same[1], 8);
    // A null block empties the array, whatever count comes with it.
    a.Install(nullptr, 5);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(DynArray, AssignmentReallocatesWhenTheTargetSizeIsSmaller)
{
    // Room for 10 but a size of 1: the sizes decide, so the target is reallocated to exactly 3.
    CDynArray<int> target = Filled({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    target.SetSize(1);
    CDynArray<int> source = Filled({4, 5, 6});
    target = source;
    EXPECT_EQ(target.GetCapacity(), 3);
    EXPECT_EQ(target.GetSize(), 3);
    EXPECT_NE(target.GetData(), source.GetData());
    EXPECT_EQ(target[0], 4);
    EXPECT_EQ(target[2], 6);
}

TEST(DynArray, AssignmentIntoALargerSizeKeepsTheStorage)
{
    CDynArray<int> target = Filled({1, 2, 3, 4, 5});
    const int* block = target.GetData();
    // The target's size of 5 is enough for 2 elements, so they are copied into the existing block.
    target = Filled({8, 9});
    EXPECT_EQ(target.GetData(), block);
    EXPECT_EQ(target.GetCapacity(), 5);
    EXPECT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target[1], 9);
    EXPECT_EQ(target[2], 3); // beyond the size: untouched

    // Assigning an empty array sets the size to 0 but does not release the storage.
    target = CDynArray<int>();
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.GetCapacity(), 5);

    CDynArray<int> empty;
    empty = CDynArray<int>();
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(DynArray, SelfAssignmentChangesNothing)
{
    CDynArray<int> a = Filled({1, 2, 3});
    a.SetSize(2);
    const int* block = a.GetData();
    // Goes through a reference because compilers may warn about a plain a = a.
    CDynArray<int>& alias = a;
    a = alias;
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCapacity(), 3);
    EXPECT_EQ(a[2], 3);
}

// Elements beyond the size are dropped here, unlike in growing, which carries the whole capacity
// over.
TEST(DynArray, CopyConstructionTakesExactlyTheSize)
{
    CDynArray<int> a = Filled({1, 2, 3, 4});
    a.SetSize(2);
    CDynArray<int> b(a);
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(b.GetCapacity(), 2);
    EXPECT_EQ(b[1], 2);
}

TEST(DynArray, RemoveAll)
{
    CDynArray<int> empty;
    empty.RemoveAll();
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetCapacity(), 0);

    CDynArray<int> a = Filled({1, 2});
    // Unlike a smaller SetSize, this releases the block; the array can be sized again afterwards.
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    a.SetSize(1);
    EXPECT_EQ(a[0], 0);
}

TEST(DynArray, AllocateMakesZeroedBlocksAndNoneForZero)
{
    EXPECT_EQ(CDynArray<float>::Allocate(0), nullptr);
    std::unique_ptr<float[]> block = CDynArray<float>::Allocate(3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[2], 0.0f);
}

TEST(DynArray, ClassElementsAreConstructedAndDestroyedWithTheStorage)
{
    Tracked::live = 0;
    {
        CDynArray<Tracked> a;
        a.SetSize(4);
        EXPECT_EQ(Tracked::live, 4);
        a[3].value = 33;
        a.SetSize(2); // storage kept: nothing destroyed
        EXPECT_EQ(Tracked::live, 4);
        a.SetSize(6); // a new block of 6, the old 4 destroyed
        EXPECT_EQ(Tracked::live, 6);
        EXPECT_EQ(a[3].value, 33);

        CDynArray<Tracked> b;
        b.SetSize(1);
        // b's single element is destroyed and six are built, which makes 12 with the six of a.
        b = a; // smaller size: reallocated to 6
        EXPECT_EQ(Tracked::live, 12);
        EXPECT_EQ(b[3].value, 33);
        b.RemoveAll();
        EXPECT_EQ(Tracked::live, 6);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(DynArray, AnArrayOfPointersDoesNotOwnWhatTheyPointTo)
{
    Tracked::live = 0;
    Tracked x, y;
    {
        CDynArray<Tracked*> a;
        a.SetSize(2);
        a[0] = &x;
        a[1] = &y;
        a.SetSize(5);
        EXPECT_EQ(a[1], &y);
        a.RemoveAll();
        a.SetSize(1);
        a[0] = &x;
    }
    // Only x and y themselves are counted: growing, emptying and destroying the pointer array
    // neither built nor deleted a Tracked.
    EXPECT_EQ(Tracked::live, 2);
}

TEST(DynArray, NestedArraysCopyDeeply)
{
    CDynArray<CDynArray<float>> rows;
    rows.SetSize(2);
    rows[0].SetSize(3);
    rows[0][2] = 2.5f;
    rows[1].SetSize(1);
    rows[1][0] = -1.0f;

    // The old block and its inner arrays are destroyed after the copy. If the inner arrays shared
    // storage, rows[0] would now point to freed memory.
    rows.SetSize(4); // growing copies the inner arrays
    EXPECT_EQ(rows[0].GetSize(), 3);
    EXPECT_EQ(rows[0][2], 2.5f);
    EXPECT_EQ(rows[1][0], -1.0f);
    EXPECT_EQ(rows[3].GetSize(), 0);

    CDynArray<CDynArray<float>> copy;
    copy = rows;
    copy[0][2] = 9.0f;
    EXPECT_EQ(rows[0][2], 2.5f);
    EXPECT_NE(copy[0].GetData(), rows[0].GetData());
    EXPECT_EQ(copy[1][0], -1.0f);
}
