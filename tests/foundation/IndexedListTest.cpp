/*
 * Tests CIndexedList, a ring of linked nodes that owns its items and, from 100 items on, keeps an
 * index of sampled nodes. ExpectMatches compares links, lookups and index entries with a mirror
 * vector of item pointers, which a test must change in step with the list. Tracked counts the
 * living items and so shows whether a removal destroys them or hands them over.
 */
#include "foundation/IndexedList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// An item that counts the live instances, so that every creation and destruction is seen.
struct Tracked : CBaseObject {
    Tracked() : serial(++made) { ++live; }
    ~Tracked() override { --live; }
    int serial;
    int value = 0;
    // The count is shared by all instances and outlives each test. Reset it only while no item is
    // alive, or later destructions would take it below zero.
    static int live;
    static int made;
};
int Tracked::live = 0;
int Tracked::made = 0;

using List = CIndexedList<Tracked>;

// The index the list must hold for a given count, computed on its own terms: entry j at j step,
// entries past the last sample repeating it.
std::vector<int> ExpectedIndexPositions(int count)
{
    if (count < 100)
        return {};
    // With 250 items, size is 3, step is 252 / 3 = 84 and the last sample is 249 / 84 * 84 = 168,
    // so the entries are at 0, 84 and 168.
    const int size = count / 100 + 1;
    const int step = (count + size - 1) / size;
    const int lastSample = (count - 1) / step * step;
    std::vector<int> out;
    // Rounding the step up can carry the last entries past the end of the list, so they are held
    // at the last sample.
    for (int j = 0; j < size; ++j)
        out.push_back(std::min(j * step, lastSample));
    return out;
}

std::vector<int> IndexPositions(const List& list)
{
    std::vector<int> out;
    for (const auto& e : list.GetIndex())
        out.push_back(e.position);
    return out;
}

// The whole list against its mirror: count, ring links both ways, every position through GetAt,
// and the index entries pointing at the nodes of their positions.
void ExpectMatches(const List& list, const std::vector<const Tracked*>& mirror, const char* step)
{
    SCOPED_TRACE(step);
    const int n = static_cast<int>(mirror.size());
    // A failed ASSERT leaves this function only, not the calling test. It stops here because the
    // walks below rely on the count.
    ASSERT_EQ(list.GetCount(), n);
    // An empty list has no head node to follow, so the ring checks below would dereference null.
    if (n == 0) {
        EXPECT_EQ(list.GetHead(), nullptr);
        EXPECT_EQ(list.GetTail(), nullptr);
        EXPECT_TRUE(list.GetIndex().empty());
        EXPECT_EQ(list.GetAt(0), nullptr);
        return;
    }
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead()->prev, list.GetTail());
    EXPECT_EQ(list.GetTail()->next, list.GetHead());
    std::vector<const List::Node*> nodes;
    const List::Node* node = list.GetHead();
    for (int p = 0; p < n; ++p, node = node->next) {
        ASSERT_EQ(node->item.get(), mirror[p]) << "walking forward, position " << p;
        EXPECT_EQ(node->next->prev, node) << "position " << p;
        nodes.push_back(node);
    }
    // After n steps the walk must be back at the head, otherwise the ring holds more nodes than
    // the count says.
    EXPECT_EQ(node, list.GetHead());
    // The same items are now looked up by position, which uses the index in long lists and the
    // nearer end in short ones.
    for (int p = 0; p < n; ++p)
        ASSERT_EQ(list.GetAt(p), mirror[p]) << "GetAt " << p;
    EXPECT_EQ(list.GetAt(n), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(IndexPositions(list), ExpectedIndexPositions(n));
    // Matching positions do not prove that an entry is current: its node could still be one from
    // before a change.
    for (const auto& e : list.GetIndex())
        EXPECT_EQ(e.node, nodes[e.position]);
}

// The pointers are borrowed and hold only while the list keeps the items. The order comes from
// GetAt, so ExpectMatches can check it against a separate walk along the links.
std::vector<const Tracked*> Items(const List& list)
{
    std::vector<const Tracked*> out;
    for (int p = 0; p < list.GetCount(); ++p)
        out.push_back(list.GetAt(p));
    return out;
}

} // namespace

TEST(IndexedList, IndexEntriesOfLongLists)
{
    struct Case {
        int count;
        std::vector<int> positions;
    };
    // A thousand items give 11 entries at a step of 1010 / 11 = 91, the last at 910.
    std::vector<int> thousand;
    for (int j = 0; j <= 10; ++j)
        thousand.push_back(91 * j);
    const Case cases[] = {{99, {}}, {100, {0, 50}}, {101, {0, 51}}, {199, {0, 100}}, {200, {0, 67, 134}},
                          {250, {0, 84, 168}}, {1000, thousand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        List list;
        list.AppendNew(c.count);
        EXPECT_EQ(IndexPositions(list), c.positions);
    }
    List list;
    list.AppendNew(10100);
    const std::vector<int> positions = IndexPositions(list);
    // Here 10100 / 100 + 1 gives 102 entries at a step of 100. The last would fall on 10100, one
    // past the final position, so it repeats 10000.
    ASSERT_EQ(positions.size(), 102u);
    EXPECT_EQ(positions[1], 100);
    EXPECT_EQ(positions[100], 10000);
    EXPECT_EQ(positions[101], 10000);
}

TEST(IndexedList, TheIndexComesAndGoesAtAHundredItems)
{
    List list;
    list.AppendNew(99);
    EXPECT_TRUE(list.GetIndex().empty());
    list.AppendNew(1);
    EXPECT_EQ(IndexPositions(list), (std::vector<int>{0, 50}));
    // Going back to 99 items must drop both entries.
    list.RemoveLast(1, false);
    EXPECT_TRUE(list.GetIndex().empty());
}

TEST(IndexedList, ShortListsWalkFromTheNearerEnd)
{
    List list;
    list.AppendNew(10);
    int steps = -1;
    EXPECT_EQ(list.FindNode(4, &steps), list.GetHead()->next->next->next->next);
    EXPECT_EQ(steps, 4);
    // Position 5 is four steps back from the tail at 9 but five forward from the head.
    EXPECT_EQ(list.FindNode(5, &steps), list.GetTail()->prev->prev->prev->prev);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(list.FindNode(9, &steps), list.GetTail());
    EXPECT_EQ(steps, 0);
}

TEST(IndexedList, LongListsWalkFromTheLastEntryAtOrBefore)
{
    List list;
    list.AppendNew(250);
    int steps = -1;
    list.FindNode(170, &steps);
    EXPECT_EQ(steps, 2); // from the entry at 168
    // The entries are at 0, 84 and 168. Although 168 is only one step away, the walk goes forward
    // only and starts at 84.
    list.FindNode(167, &steps);
    EXPECT_EQ(steps, 167 - 84);
    // The tail is not used as a start in an indexed list, even for the last position.
    list.FindNode(249, &steps);
    EXPECT_EQ(steps, 249 - 168);
}

TEST(IndexedList, OneNodeRingPointsToItself)
{
    List list;
    list.AppendNew(1);
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead(), list.GetTail());
    EXPECT_EQ(list.GetHead()->next, list.GetHead());
    EXPECT_EQ(list.GetHead()->prev, list.GetHead());
}

TEST(IndexedList, NewItemsAreDefaultConstructed)
{
    // A plain int left uninitialised would hold an indeterminate value, so zeros show that new
    // items are value-initialised.
    CIndexedList<int> ints;
    ints.AppendNew(3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(*ints.GetAt(p), 0);
    *ints.GetAt(1) = 7;
    EXPECT_EQ(*ints.GetAt(1), 7);
}

TEST(IndexedList, RemovalsDestroyOrHandOverTheirItems)
{
    Tracked::live = 0;
    {
        List list;
        list.AppendNew(5);
        EXPECT_EQ(Tracked::live, 5);
        list.GetAt(3)->value = 33;
        list.GetAt(4)->value = 44;
        std::vector<std::unique_ptr<Tracked>> kept = list.RemoveLast(2, true);
        // The two removed items now belong to the returned vector, so all five still live.
        EXPECT_EQ(Tracked::live, 5);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0]->value, 33); // list order
        EXPECT_EQ(kept[1]->value, 44);
        EXPECT_TRUE(list.RemoveLast(1, false).empty());
        EXPECT_EQ(Tracked::live, 4);
        // Two items are left in the list. Destroying them leaves only the two in kept alive.
        list.RemoveLast(list.GetCount(), false);
        EXPECT_EQ(Tracked::live, 2);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetHead(), nullptr);
        kept.clear();
        EXPECT_EQ(Tracked::live, 0);
        // These three are left in the list so that the end of the scope has something to free.
        list.AppendNew(3);
    }
    EXPECT_EQ(Tracked::live, 0); // the destructor frees what is left
}

TEST(IndexedList, SetCountShrinksAndGrows)
{
    Tracked::live = 0;
    List list;
    list.AppendNew(5);
    list.SetCount(0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Tracked::live, 0);
    list.SetCount(5);
    const std::vector<const Tracked*> before = Items(list);
    list.SetCount(7);
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(Tracked::live, 7);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(list.GetAt(p), before[p]); // appended, not remade
    // A negative count empties the list just as zero does.
    list.SetCount(-3);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Tracked::live, 0);
}

TEST(IndexedList, RemovingMoreThanTheCountStopsAtTheHead)
{
    Tracked::live = 0;
    List list;
    list.AppendNew(4);
    // The returned vector is a temporary and frees its four items at the end of this statement, so
    // the live count below is zero.
    EXPECT_EQ(list.RemoveLast(10, true).size(), 4u);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Tracked::live, 0);
    list.AppendNew(-2);
    EXPECT_EQ(list.GetCount(), 0);
    list.RemoveLast(-1, false);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(IndexedList, ListsAroundTheIndexThresholdMatchTheirMirror)
{
    // The steps cross the threshold from both sides: 99 grows to 100, and 101 grows to 102 and
    // falls back to 100. Starting from 1, removing two empties the list.
    for (int start : {1, 99, 100, 101, 3000}) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        Tracked::live = 0;
        List list;
        std::vector<const Tracked*> mirror;
        list.AppendNew(start);
        mirror = Items(list);
        ExpectMatches(list, mirror, "first append");

        list.AppendNew(1);
        mirror.push_back(list.GetAt(start));
        ExpectMatches(list, mirror, "one more");

        auto kept = list.RemoveLast(2, true);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].get(), mirror[mirror.size() - 2]);
        EXPECT_EQ(kept[1].get(), mirror[mirror.size() - 1]);
        mirror.resize(mirror.size() - 2);
        ExpectMatches(list, mirror, "two kept");
        // The list holds start - 1 items and kept holds two.
        EXPECT_EQ(Tracked::live, start + 1);
        kept.clear();

        list.SetCount(start + 150);
        for (int p = static_cast<int>(mirror.size()); p < start + 150; ++p)
            mirror.push_back(list.GetAt(p));
        ExpectMatches(list, mirror, "grown by SetCount");

        list.SetCount(start);
        mirror.resize(static_cast<size_t>(start));
        ExpectMatches(list, mirror, "shrunk by SetCount");
        EXPECT_EQ(Tracked::live, start);

        list.RemoveLast(start, false);
        mirror.clear();
        ExpectMatches(list, mirror, "emptied");
        EXPECT_EQ(Tracked::live, 0);
    }
}

TEST(IndexedList, RandomChangesMatchTheMirror)
{
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(17);
    Tracked::live = 0;
    List list;
    std::vector<const Tracked*> mirror;
    for (int round = 0; round < 200; ++round) {
        const int op = static_cast<int>(random() % 4);
        // Up to 259 items change in one step, enough to cross the index threshold in either
        // direction.
        const int n = static_cast<int>(random() % 260);
        if (op == 0) {
            list.AppendNew(n);
            while (static_cast<int>(mirror.size()) < list.GetCount())
                mirror.push_back(list.GetAt(static_cast<int>(mirror.size())));
        } else if (op == 1 || op == 2) {
            const int r = std::min(n, static_cast<int>(mirror.size()));
            // kept ends with this block and frees its items, so the live count after the step
            // again equals the size of the mirror.
            auto kept = list.RemoveLast(r, op == 1);
            EXPECT_EQ(kept.size(), op == 1 ? static_cast<size_t>(r) : 0u);
            mirror.resize(mirror.size() - static_cast<size_t>(r));
        } else {
            const int target = static_cast<int>(random() % 400);
            list.SetCount(target);
            // The mirror is cut first and then filled from the list, so items that survive must
            // still be at their old addresses.
            mirror.resize(std::min(mirror.size(), static_cast<size_t>(target)));
            while (static_cast<int>(mirror.size()) < target)
                mirror.push_back(list.GetAt(static_cast<int>(mirror.size())));
        }
        ExpectMatches(list, mirror, "random step");
        ASSERT_EQ(Tracked::live, static_cast<int>(mirror.size())) << "round " << round;
    }
}
