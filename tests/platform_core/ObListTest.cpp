/*
 * Exercises a doubly linked list of object pointers through its positions. The items live outside
 * the list, on the stack or in a vector, and must outlive their use through it. Most checks walk
 * from the tail backwards, which tests the backward links as well as the order.
 */
#include "platform/core/ObList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : CObject {
    explicit Item(int v) : value(v) {}
    int value;
};

std::vector<int> WalkFromTail(const CObList& list)
{
    std::vector<int> out;
    // GetPrev returns the item at p and moves p one step towards the head; p becomes null after
    // the head and ends the loop.
    for (POSITION p = list.GetTailPosition(); p;)
        out.push_back(static_cast<Item*>(list.GetPrev(p))->value);
    return out;
}

} // namespace

TEST(ObList, NewItemsGoToTheHeadSoTheTailWalkGivesInsertionOrder)
{
    Item a(1), b(2), c(3);
    CObList list;
    list.AddHead(&a);
    list.AddHead(&b);
    list.AddHead(&c);
    EXPECT_EQ(WalkFromTail(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(static_cast<Item*>(list.GetHead())->value, 3);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(ObList, RemoveAtKeepsTheLinksOfBothNeighbours)
{
    Item a(1), b(2), c(3);
    CObList list;
    list.AddTail(&a);
    POSITION middle = list.AddTail(&b);
    list.AddTail(&c);
    list.RemoveAt(middle);
    EXPECT_EQ(WalkFromTail(list), (std::vector<int>{3, 1}));
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(ObList, InsertFindAndIndex)
{
    Item a(1), b(2), c(3);
    CObList list;
    POSITION pa = list.AddTail(&a);
    list.AddTail(&c);
    list.InsertAfter(pa, &b);
    EXPECT_EQ(WalkFromTail(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.Find(&c), list.GetTailPosition());
    // The search starts behind the given position, so an item sitting at that position is not
    // found.
    EXPECT_EQ(list.Find(&a, pa), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), &b);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(ObList, ALongListIsReleasedWithoutRecursion)
{
    std::vector<Item> items;
    // The list keeps pointers into this vector; without the reserve, growth would move the items
    // and leave them dangling.
    items.reserve(200000);
    CObList list;
    for (int i = 0; i < 200000; ++i) {
        items.emplace_back(i);
        list.AddHead(&items.back());
    }
    EXPECT_EQ(list.GetCount(), 200000);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}
