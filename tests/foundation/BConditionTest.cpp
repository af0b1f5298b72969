/*
 * Builds condition lists in memory and checks their contents, lookups, colours and texts against
 * expected tables. List number 1 selects the ambiances and 0 the outputs, and both number their
 * conditions from 4001, so an id means something only together with its list. Conditions are added
 * at the head, so a walk from the tail meets them in creation order, which is also the order Find
 * counts in. FindById goes through a separate index that SetDefaults fills, but that has to be
 * rebuilt after single adds or id changes.
 */
#include "foundation/BCondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The Windows-1252 bytes of a UTF-8 text whose letters all lie below U+0100 (where the two code
// pages agree), so that expected names can be written as they read.
std::string Cp1252(const char* utf8)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        // A lead byte 110xxxxx starts a two-byte sequence. Testing p[1] as well keeps a lead byte
        // at the very end of the text from carrying the loop past the terminator; it is then
        // copied as it stands.
        if ((*p & 0xe0) == 0xc0 && p[1]) {
            // For example, é is C3 A9 in UTF-8: (0x03 << 6) | 0x29 = 0xE9. A letter from U+0100
            // upwards would lose its high bits in the cast to char.
            out += static_cast<char>(((*p & 0x1f) << 6) | (p[1] & 0x3f));
            ++p;
        } else {
            out += static_cast<char>(*p);
        }
    }
    return out;
}

// One expected condition. The names are UTF-8 here and go through Cp1252 before they are compared,
// while T, R and F are compared as text, so "0.11" and "0.110" would not match.
struct PresetRow {
    int id;
    int type;
    COLORREF color;
    int colorIndex;
    const char* name;
    const char* T;
    const char* R;
    const char* F;
};

// In creation order, oldest first, which ExpectPresets relies on when it pairs rows with a walk
// from the tail. The colour index is not the row number: it skips values, as from 3 to 5 between
// 4004 and 4005.
const PresetRow AMBIANCE_ROWS[] = {
    {4001, 3, RGB(190, 190, 190), 0, "Flux Nul", "0", "0", "0"},
    {4002, 1, RGB(211, 253, 87), 1, "Température = 50", "50", "0", "0"},
    {4003, 1, RGB(133, 255, 115), 2, "Température = 20", "20", "0", "0"},
    {4004, 1, RGB(0, 210, 0), 3, "Température =  0", "0", "0", "0"},
    {4005, 1, RGB(0, 138, 0), 5, "Température = -20", "-20", "0", "0"},
    {4006, 0, RGB(0, 255, 255), 6, "Interieur standard (20°C)", "20", "0.11", "0"},
    {4007, 0, RGB(0, 235, 255), 7, "Interieur froid (5°C)", "5", "0.11", "0"},
    {4008, 0, RGB(0, 205, 255), 8, "Exterieur standard (10°C)", "10", "0.06", "0"},
    {4009, 0, RGB(0, 160, 255), 9, "Exterieur froid (-10°C)", "-10", "0.06", "0"},
    {4010, 0, RGB(0, 120, 255), 10, "Exterieur très froid (-20°C)", "-20", "0.06", "0"},
    {4011, 2, RGB(200, 140, 218), 12, "Flux (F=-1000)", "0", "0", "-1000"},
    {4012, 2, RGB(255, 85, 218), 14, "Flux (F=1000)", "0", "0", "1000"},
};

// The ids start again at 4001, and a colour index stands for the same colour as in the ambiance
// rows: index 2 is RGB(133, 255, 115) in both tables.
const PresetRow OUTPUT_ROWS[] = {
    {4001, 3, RGB(190, 190, 190), 0, "Aucune sortie", "0", "0", "0"},
    {4002, 1, RGB(133, 255, 115), 2, "Température Moyenne 1", "0", "0", "0"},
    {4003, 1, RGB(0, 210, 0), 3, "Température Moyenne 3", "0", "0", "0"},
    {4004, 1, RGB(0, 138, 0), 5, "Température Moyenne 5", "0", "0", "0"},
    {4005, 0, RGB(0, 255, 255), 6, "Flux Moyen 1", "0", "0", "0"},
    {4006, 0, RGB(0, 235, 255), 7, "Flux Moyen 2", "0", "0", "0"},
    {4007, 0, RGB(0, 205, 255), 8, "Flux Moyen 3", "0", "0", "0"},
    {4008, 0, RGB(0, 160, 255), 9, "Flux Moyen 4", "0", "0", "0"},
    {4009, 0, RGB(0, 120, 255), 10, "Flux Moyen 5", "0", "0", "0"},
    {4010, 0, RGB(0, 0, 255), 11, "Flux Moyen 5", "0", "0", "0"},
};

// N is deduced from the array, so adding a row to a table also raises the count expected of the
// list. A failing ASSERT leaves just this helper, and the calling test goes on with its next list.
template <size_t N>
void ExpectPresets(const CObList& list, int listFlag, const PresetRow (&rows)[N])
{
    // Has to be fatal: with fewer conditions than rows, the loop below would call GetPrev with a
    // position that has already run out.
    ASSERT_EQ(list.GetCount(), static_cast<int>(N));
    POSITION pos = list.GetTailPosition();
    for (const PresetRow& row : rows) {
        SCOPED_TRACE(row.id);
        // GetPrev returns the element at pos and then moves pos one step towards the head, that
        // is, to the next newer condition.
        auto* c = static_cast<CBCondition*>(list.GetPrev(pos));
        EXPECT_EQ(c->id, row.id);
        EXPECT_EQ(c->idBase, 4001);
        EXPECT_EQ(c->listFlag, listFlag);
        EXPECT_EQ(c->type, row.type);
        EXPECT_EQ(c->colorIndex, row.colorIndex);
        EXPECT_EQ(c->GetColor(), row.color);
        // Fatal because the pointer is dereferenced on the next line; the same holds for the pen.
        ASSERT_NE(c->GetBrush(), nullptr);
        EXPECT_EQ(c->GetBrush()->GetColor(), row.color);
        ASSERT_NE(c->GetPen(), nullptr);
        EXPECT_EQ(c->GetPen()->GetColor(), row.color);
        EXPECT_EQ(c->shown, 1);
        EXPECT_EQ(std::string(c->name.GetText()), Cp1252(row.name));
        EXPECT_EQ(c->T, row.T);
        EXPECT_EQ(c->R, row.R);
        EXPECT_EQ(c->F, row.F);
    }
}

// Gives the ids in creation order, and an empty vector for an empty list.
std::vector<int> IdsFromTail(const CObList& list)
{
    std::vector<int> ids;
    // GetPrev sets pos to null once it has returned the head, which ends the loop.
    for (POSITION pos = list.GetTailPosition(); pos;)
        ids.push_back(static_cast<CBCondition*>(list.GetPrev(pos))->id);
    return ids;
}

} // namespace

TEST(BCondition, PresetAmbiancesAndOutputs)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    {
        // Both tables use the ids from 4001 on, so the row's id alone would not tell which list a
        // failure belongs to.
        SCOPED_TRACE("ambiances");
        ExpectPresets(conditions.ambiances, 1, AMBIANCE_ROWS);
    }
    {
        SCOPED_TRACE("outputs");
        ExpectPresets(conditions.outputs, 0, OUTPUT_ROWS);
    }
}

TEST(BCondition, CountsFindAndWalkOrdersAfterPresets)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    EXPECT_EQ(conditions.GetCount(1), 12);
    EXPECT_EQ(conditions.GetCount(0), 10);
    // Find takes a list number and a position counted from zero at the oldest condition: position
    // 0 is id 4001 and position 11 is id 4012.
    ASSERT_NE(conditions.Find(1, 0), nullptr);
    EXPECT_STREQ(conditions.Find(1, 0)->name.GetText(), "Flux Nul");
    ASSERT_NE(conditions.Find(0, 0), nullptr);
    EXPECT_STREQ(conditions.Find(0, 0)->name.GetText(), "Aucune sortie");
    // Ten outputs occupy positions 0 to 9, so 10 is the first one past the end.
    EXPECT_EQ(conditions.Find(0, 10), nullptr);
    EXPECT_EQ(conditions.Find(0, -1), nullptr);
    EXPECT_EQ(conditions.Find(1, 11)->id, 4012);

    EXPECT_EQ(IdsFromTail(conditions.ambiances),
              (std::vector<int>{4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012}));
    EXPECT_EQ(IdsFromTail(conditions.outputs),
              (std::vector<int>{4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010}));
    // The head is the condition added last, the opposite end from Find(1, 0).
    auto* newest = static_cast<CBCondition*>(conditions.ambiances.GetHead());
    EXPECT_EQ(newest->id, 4012);
    EXPECT_STREQ(newest->name.GetText(), "Flux (F=1000)");
}

TEST(BCondition, ListNumbersOtherThanZeroAndOneNameEmptyLists)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    // 4001 is a valid id but not a list number, so a call with its arguments mixed up finds
    // nothing instead of falling back to one of the lists.
    for (int list : {-1, 2, 4001}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(conditions.GetCount(list), 0);
        EXPECT_EQ(conditions.Find(list, 0), nullptr);
        EXPECT_EQ(conditions.FindById(list, 4001), nullptr);
        EXPECT_EQ(conditions.GetIndexSize(list), 0);
    }
}

TEST(BCondition, CountAndFindSkipConditionsOfTheOtherKind)
{
    CBConditionList conditions;
    conditions.AddAmbiance(4001, 3, 0, "a", "0", "0", "0");
    CBCondition* stray = conditions.AddAmbiance(4002, 1, 2, "b", "0", "0", "0");
    // The condition stays linked in the ambiance list but now claims to be an output. Membership
    // therefore depends on the flag as well as on the list that holds the object.
    stray->listFlag = 0;
    EXPECT_EQ(conditions.GetCount(1), 1);
    EXPECT_EQ(conditions.Find(1, 1), nullptr);
    // Adding does not fill the index, so it has to be built before FindById can say anything about
    // the two conditions. With the stray left out, its size is 1 although two objects are linked.
    conditions.RebuildIndex();
    EXPECT_EQ(conditions.GetIndexSize(1), 1);
    EXPECT_EQ(conditions.FindById(1, 4002), nullptr);
    EXPECT_NE(conditions.FindById(1, 4001), nullptr);
}

TEST(BCondition, TypeNamesAndKeys)
{
    struct Row {
        int listFlag;
        int type;
        const char* name;
        const char* key;
    };
    // A type number has a meaning only within its list: 0 is "PT" for an ambiance and "MF" for an
    // output. The keys are distinct across both lists, which is why ConditionTypeFromKey can do
    // without a list flag.
    const Row rows[] = {
        {1, 0, "Perte thermique", "PT"},
        {1, 1, "Température imposée", "DI"},
        {1, 2, "Flux constant", "NN"},
        {1, 3, "Flux nul", "NH"},
        {1, 4, "Indéfini", "CN"},
        {0, 0, "Flux moyen", "MF"},
        {0, 1, "Température moyenne", "MV"},
        {0, 2, "Indéfini", "CV"},
        {0, 3, "Aucune sortie", "NO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.listFlag << "/" << row.type);
        // Fatal because building a std::string from a null pointer is undefined behaviour.
        ASSERT_NE(ConditionTypeName(row.listFlag, row.type), nullptr);
        EXPECT_EQ(std::string(ConditionTypeName(row.listFlag, row.type)), Cp1252(row.name));
        EXPECT_STREQ(ConditionTypeKey(row.listFlag, row.type), row.key);
        EXPECT_EQ(ConditionTypeFromKey(row.key), row.type);
    }
    // Pairs of list flag and type. Ambiance types run from 0 to 4 and output types from 0 to 3, so
    // {1, 5} and {0, 4} lie just past the ends; the last two pairs have an unknown flag.
    const int missing[][2] = {{1, -1}, {1, 5}, {0, 4}, {0, -1}, {2, 0}, {-1, 0}};
    for (const auto& m : missing) {
        SCOPED_TRACE(testing::Message() << m[0] << "/" << m[1]);
        EXPECT_EQ(ConditionTypeName(m[0], m[1]), nullptr);
        EXPECT_EQ(ConditionTypeKey(m[0], m[1]), nullptr);
    }
    // Keys match as a whole and by case: a prefix ("P"), a longer text ("PTX") and lower case
    // ("pt") are all refused.
    for (const char* key : {"UN", "XX", "", "P", "PTX", "pt"})
        EXPECT_EQ(ConditionTypeFromKey(key), -1) << key;
    EXPECT_EQ(ConditionTypeFromKey(nullptr), -1);
}

TEST(BCondition, RuntimeClassesAndDynamicCreation)
{
    for (const char* name : {"CBCondition", "CBConditionList"}) {
        SCOPED_TRACE(name);
        // The lookup goes by the class name as text, so renaming a class breaks it without a
        // compile error.
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->m_wSchema, 1u);
        // CreateObject hands over a new object that the caller owns; the unique_ptr deletes it
        // through CObject.
        std::unique_ptr<CObject> made(cls->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, name);
    }
    EXPECT_EQ(RUNTIME_CLASS(CBCondition)->m_pBaseClass, RUNTIME_CLASS(GElement));
}

TEST(BCondition, AssignAndCopyKeepTheIdentityOfTheSource)
{
    CBCondition source(4007, 1, 0, 7, "Interieur", "5", "0.11", "0");
    // Set away from 1, the value a new condition starts with, so that the checks can tell a copied
    // flag from a fresh one.
    source.shown = 0;
    CBCondition copy(source);
    EXPECT_EQ(copy.id, 4007);
    EXPECT_EQ(copy.idBase, 4001);
    EXPECT_EQ(copy.listFlag, 1);
    EXPECT_EQ(copy.type, 0);
    EXPECT_EQ(copy.colorIndex, 7);
    EXPECT_EQ(copy.GetColor(), RGB(0, 235, 255));
    // The copy constructor does not take over the shown flag: the source has 0, the copy starts at
    // 1.
    EXPECT_EQ(copy.shown, 1);
    EXPECT_STREQ(copy.name.GetText(), "Interieur");
    EXPECT_EQ(copy.T, "5");
    EXPECT_EQ(copy.R, "0.11");
    EXPECT_EQ(copy.F, "0");
    // The copy has a brush of its own, so its drawing does not depend on how long the source
    // lives.
    EXPECT_NE(copy.GetBrush(), source.GetBrush());

    // Starts as an output with another id, type and colour, so each of the values checked below,
    // except shown, must have come from the source.
    CBCondition target(4002, 0, 1, 2, "Moyenne", "0", "0", "0");
    target.shown = 0;
    target.Assign(source);
    // Assign replaces the id and the list flag too, unlike CMaterial::Assign, which keeps the
    // target's id. It does not move the object to another list.
    EXPECT_EQ(target.id, 4007);
    EXPECT_EQ(target.listFlag, 1);
    EXPECT_EQ(target.type, 0);
    // The target's own flag survives. As the source also has 0 here, this shows that Assign does
    // not reset the flag to 1.
    EXPECT_EQ(target.shown, 0);
    EXPECT_EQ(target.GetPen()->GetColor(), RGB(0, 235, 255));
}

TEST(BCondition, ColourIndexOutsideTheTableGivesBlack)
{
    // A condition made without a colour index has nothing to draw with until it gets one.
    CBCondition uncoloured;
    EXPECT_EQ(uncoloured.GetBrush(), nullptr);
    EXPECT_EQ(uncoloured.GetPen(), nullptr);
    // Even an index outside the table creates the brush, so after this call there is something to
    // draw with.
    uncoloured.SetColorIndex(-1);
    EXPECT_EQ(uncoloured.GetBrush()->GetColor(), RGB(0, 0, 0));

    CBCondition c(4001, 1, 3, 2, "x", "0", "0", "0");
    for (int index : {-1, 16, 99}) {
        SCOPED_TRACE(index);
        c.SetColorIndex(index);
        // The index is stored as given, not clamped; just the colour falls back to black.
        EXPECT_EQ(c.colorIndex, index);
        EXPECT_EQ(c.GetColor(), RGB(0, 0, 0));
        EXPECT_EQ(c.GetBrush()->GetColor(), RGB(0, 0, 0));
    }
}

TEST(BCondition, ExchangeCoefficientText)
{
    struct Row {
        const char* R;
        const char* h;
    };
    // The coefficient is 1 / R: 1 / 0.5 gives 2 and 1 / 0.11 gives 9.090909. The last digit of
    // 16.666668 comes from single precision. Zero, empty and non-numeric texts all count as no
    // resistance and give the large finite value 10000000000 instead of a division by zero.
    const Row rows[] = {
        {"0.11", "9.090909"}, {"0.06", "16.666668"}, {"0.5", "2"},
        {"0", "10000000000"}, {"", "10000000000"},   {"abc", "10000000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.R);
        CBCondition c(4006, 1, 0, 6, "x", "20", row.R, "0");
        EXPECT_STREQ(c.GetExchangeCoefficientText().GetText(), row.h);
    }
    // A condition whose values were never given has no surface resistance: a perfect contact.
    EXPECT_STREQ(CBCondition().GetExchangeCoefficientText().GetText(), "10000000000");
}

TEST(BConditionList, IndexesFollowTheIdsOfEachList)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    EXPECT_EQ(conditions.GetIndexSize(1), 12);
    EXPECT_EQ(conditions.GetIndexSize(0), 10);
    // The preset ids have no gaps, so id 4001 + k belongs to the condition at position k. Both
    // lookups must return the same object, not merely an equal one.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(conditions.FindById(1, 4001 + k), conditions.Find(1, k)) << k;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(conditions.FindById(0, 4001 + k), conditions.Find(0, k)) << k;
    // 4011 exists among the ambiances but not among the ten outputs. The two extreme ints check
    // that the range test copes with ids for which subtracting 4001 could overflow.
    for (int id : {4000, 4011, -1, 3001, -2147483647 - 1, 2147483647})
        EXPECT_EQ(conditions.FindById(0, id), nullptr) << id;
    EXPECT_EQ(conditions.FindById(1, 4013), nullptr);
    EXPECT_NE(conditions.FindById(1, 4012), nullptr);
}

TEST(BConditionList, IdsOutsideTheRangeGetNoEntry)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    // Position 0 is the condition that had id 4001, and position 9 of the outputs the one that had
    // 4010. One id is moved above the range and the other below it.
    conditions.Find(1, 0)->id = 9000;
    conditions.Find(0, 9)->id = 3000;
    conditions.RebuildIndex();
    EXPECT_EQ(conditions.FindById(1, 9000), nullptr);
    // The slot of the old id must be empty after the rebuild, not still pointing at the renumbered
    // condition.
    EXPECT_EQ(conditions.FindById(1, 4001), nullptr);
    EXPECT_EQ(conditions.FindById(0, 3000), nullptr);
    EXPECT_EQ(conditions.FindById(0, 4010), nullptr);
    EXPECT_NE(conditions.FindById(1, 4002), nullptr);
}

TEST(BConditionList, DeleteAllEmptiesListsIndexesAndCursors)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    // Both cursors are given real positions first, because a null cursor would pass the checks
    // below even if DeleteAll left it alone. A position kept after the deletion would refer to a
    // list node that is gone.
    conditions.ambianceCursor = conditions.ambiances.GetHeadPosition();
    conditions.outputCursor = conditions.outputs.GetTailPosition();
    conditions.DeleteAll();
    EXPECT_EQ(conditions.ambiances.GetCount(), 0);
    EXPECT_EQ(conditions.outputs.GetCount(), 0);
    EXPECT_EQ(conditions.ambianceCursor, nullptr);
    EXPECT_EQ(conditions.outputCursor, nullptr);
    for (int list : {0, 1}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(conditions.GetCount(list), 0);
        EXPECT_EQ(conditions.GetIndexSize(list), 0);
        EXPECT_EQ(conditions.Find(list, 0), nullptr);
        for (int id = 4001; id <= 4012; ++id)
            EXPECT_EQ(conditions.FindById(list, id), nullptr) << id;
    }
    // The emptied object can be filled again, and the ids start over from 4001.
    conditions.SetDefaults();
    EXPECT_EQ(conditions.GetCount(1), 12);
    EXPECT_EQ(conditions.FindById(0, 4010)->id, 4010);
}

TEST(BConditionList, ShorterListKeepsNoEntriesOfDeletedConditions)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    conditions.DeleteAll();
    conditions.AddAmbiance(4001, 3, 0, "seule", "0", "0", "0");
    conditions.AddOutput(4001, 3, 0, "aucune", "0", "0", "0");
    // The lists shrink from 12 and 10 conditions to one each. Entries kept from the earlier index
    // would point at deleted objects, which the lookup of 4002 below would bring out.
    conditions.RebuildIndex();
    EXPECT_EQ(conditions.GetIndexSize(1), 1);
    EXPECT_EQ(conditions.GetIndexSize(0), 1);
    EXPECT_STREQ(conditions.FindById(1, 4001)->name.GetText(), "seule");
    EXPECT_STREQ(conditions.FindById(0, 4001)->name.GetText(), "aucune");
    EXPECT_EQ(conditions.FindById(1, 4002), nullptr);
}

TEST(BConditionList, AddPutsConditionsAtTheHeadOfTheirList)
{
    CBConditionList conditions;
    CBCondition* a = conditions.AddAmbiance(4001, 0, 6, "a", "20", "0.11", "0");
    CBCondition* o = conditions.AddOutput(4001, 1, 2, "o", "0", "0", "0");
    CBCondition* b = conditions.AddAmbiance(4002, 2, 12, "b", "0", "0", "-1000");
    EXPECT_EQ(a->listFlag, 1);
    EXPECT_EQ(o->listFlag, 0);
    EXPECT_EQ(conditions.ambiances.GetHead(), b);
    EXPECT_EQ(conditions.ambiances.GetTail(), a);
    EXPECT_EQ(conditions.outputs.GetHead(), o);
    // Adding leaves the index as it was, so FindById misses a condition that is already in the
    // list until RebuildIndex runs.
    EXPECT_EQ(conditions.GetIndexSize(1), 0);
    EXPECT_EQ(conditions.FindById(1, 4001), nullptr);
    // Find needs no rebuild. Position 1 is the second ambiance added; the output added between the
    // two does not count.
    EXPECT_EQ(conditions.Find(1, 1), b);
}
