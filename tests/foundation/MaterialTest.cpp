/*
 * Checks the colour and drawing objects of GElement, the values of CMaterial, and the list that
 * owns the materials. Materials are added at the head, so a walk from the tail gives the presets
 * in the order 3001 to 3012. FindById uses an index kept beside the list: SetDefaults fills it,
 * Add leaves it alone, and RebuildIndex brings it up to date after adds or id changes. ExpectColor
 * is the shared check that an element's colour, brush and pen agree.
 */
#include "foundation/Material.h"

#include "common/MaterialDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Gives the ids oldest first; GetPrev sets pos to null after the head, which ends the walk.
std::vector<int> IdsFromTail(const CMaterialList& materials)
{
    std::vector<int> ids;
    for (POSITION pos = materials.list.GetTailPosition(); pos;)
        ids.push_back(static_cast<CMaterial*>(materials.list.GetPrev(pos))->id);
    return ids;
}

// The stored colour, the brush and the pen have to agree, since they are separate copies of one
// value. The ASSERT lines keep a missing brush or pen from being dereferenced, but they leave just
// this helper and not the calling test.
void ExpectColor(const GElement& e, COLORREF c)
{
    EXPECT_EQ(e.GetColor(), c);
    ASSERT_NE(e.GetBrush(), nullptr);
    ASSERT_NE(e.GetPen(), nullptr);
    EXPECT_EQ(e.GetBrush()->GetKind(), BS_SOLID);
    EXPECT_EQ(e.GetBrush()->GetColor(), c);
    EXPECT_EQ(e.GetPen()->GetStyle(), PS_SOLID);
    // In GDI a solid pen of width 0 is one pixel wide whatever the mapping mode, so lines do not
    // thicken when a view is scaled.
    EXPECT_EQ(e.GetPen()->GetWidth(), 0);
    EXPECT_EQ(e.GetPen()->GetColor(), c);
}

} // namespace

TEST(GElement, SetColorTwiceKeepsOneBrushAndPenOfTheLastColour)
{
    // Until it is coloured an element has nothing to draw with: the views select no pen or brush
    // of its own.
    GElement e;
    EXPECT_EQ(e.GetBrush(), nullptr);
    EXPECT_EQ(e.GetPen(), nullptr);
    // Set beforehand to show that SetColor changes the colour alone and leaves the index, which
    // may then no longer match it.
    e.colorIndex = 7;
    e.SetColor(RGB(1, 2, 3));
    e.SetColor(RGB(200, 100, 50));
    ExpectColor(e, RGB(200, 100, 50));
    EXPECT_EQ(e.colorIndex, 7);
}

TEST(GElement, RuntimeClassesAndDynamicCreation)
{
    struct Row {
        const char* name;
        const CRuntimeClass* base;
    };
    const Row rows[] = {
        {"GElement", RUNTIME_CLASS(CObject)},
        {"CMaterial", RUNTIME_CLASS(GElement)},
        {"CMaterialList", RUNTIME_CLASS(CObject)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(row.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->m_wSchema, 1u);
        // Compares the direct base alone: CMaterial derives from GElement, while CMaterialList
        // comes straight from CObject and has no colour of its own.
        EXPECT_EQ(cls->m_pBaseClass, row.base);
        std::unique_ptr<CObject> made(cls->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, row.name);
    }
    // A material made from its class name is the default material, in the first colour.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CMaterial)->CreateObject());
    // Fatal because the static_cast below checks nothing at run time.
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(GElement)));
    const auto& material = static_cast<const CMaterial&>(*made);
    ExpectDefaultMaterialValues(material);
    ExpectColor(material, RGB(168, 168, 168));
}

TEST(Material, ColourIndexOutsideTheTableGivesBlack)
{
    // One index below the table and two above it. An unknown index is not an error: both the
    // material and MaterialColor itself answer with black.
    for (int index : {-1, 20, 1000}) {
        SCOPED_TRACE(index);
        CMaterial m(3001, index, "x", "1", "2", "3");
        ExpectColor(m, RGB(0, 0, 0));
        EXPECT_EQ(MaterialColor(index), RGB(0, 0, 0));
    }
}

TEST(Material, AssignCopiesValuesAndColourButKeepsIdentityAndShown)
{
    CMaterial source(3005, 5, "Brique2", "1.1", "2000", "1000");
    // A hex escape takes in as many hex digits as follow it. It ends here because t is not one; a
    // letter from a to f after \xe2 would have to go into a separate string literal.
    CMaterial target(3009, 9, "Pl\xe2tre3", "0.35", "900", "1000");
    // Differs from the 1 that the source still has, so a copied flag would show.
    target.shown = 0;
    target.Assign(source);
    EXPECT_STREQ(target.name.GetText(), "Brique2");
    EXPECT_STREQ(target.conductivity.GetText(), "1.1");
    EXPECT_STREQ(target.density.GetText(), "2000");
    EXPECT_STREQ(target.specificHeat.GetText(), "1000");
    // The id stays because the list's index finds the material by it; taking over 3005 would give
    // two materials the same id.
    EXPECT_EQ(target.id, 3009);
    EXPECT_EQ(target.idBase, 3001);
    EXPECT_EQ(target.shown, 0);
    ExpectColor(target, RGB(208, 73, 34));
    // The brush and pen are the target's own, not shared with the source.
    EXPECT_NE(target.GetBrush(), source.GetBrush());
    // Sharing them would leave one material with a dangling pointer as soon as the other replaced
    // or deleted its own.
    EXPECT_NE(target.GetPen(), source.GetPen());

    // Assigning an element to itself must not release or clear anything before it has been read.
    target.Assign(target);
    EXPECT_STREQ(target.name.GetText(), "Brique2");
    ExpectColor(target, RGB(208, 73, 34));
}

TEST(MaterialList, PresetsInOrder)
{
    struct Row {
        int id;
        const char* name;
        const char* conductivity;
        const char* density;
        const char* specificHeat;
        COLORREF color;
    };
    // Oldest first, to match the walk from the tail. The accented letters are written as
    // Windows-1252 bytes, so the result does not depend on the encoding of the source text.
    const Row rows[] = {
        {3001, "B\xe9ton1", "1.75", "2000", "1000", RGB(168, 168, 168)},
        {3002, "B\xe9ton2", "1.75", "2000", "1000", RGB(144, 144, 144)},
        {3003, "B\xe9ton3", "1.75", "2000", "1000", RGB(127, 127, 127)},
        {3004, "Brique1", "1.1", "2000", "1000", RGB(227, 122, 91)},
        {3005, "Brique2", "1.1", "2000", "1000", RGB(208, 73, 34)},
        {3006, "Brique3", "1.1", "2000", "1000", RGB(183, 64, 30)},
        {3007, "Pl\xe2tre1", "0.35", "900", "1000", RGB(243, 243, 243)},
        {3008, "Pl\xe2tre2", "0.35", "900", "1000", RGB(230, 230, 230)},
        {3009, "Pl\xe2tre3", "0.35", "900", "1000", RGB(210, 210, 210)},
        {3010, "Isolant1", "0.04", "30", "1400", RGB(242, 240, 145)},
        {3011, "Isolant2", "0.04", "30", "1400", RGB(232, 227, 57)},
        {3012, "Isolant3", "0.04", "30", "1400", RGB(209, 205, 24)},
    };
    CMaterialList materials;
    materials.SetDefaults();
    // Fatal, so that the loop below has a material for each row.
    ASSERT_EQ(materials.list.GetCount(), 12);
    EXPECT_EQ(materials.GetIndexSize(), 12);
    POSITION pos = materials.list.GetTailPosition();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(pos, nullptr);
        auto* m = static_cast<CMaterial*>(materials.list.GetPrev(pos));
        EXPECT_EQ(m->id, row.id);
        EXPECT_EQ(m->idBase, 3001);
        EXPECT_STREQ(m->name.GetText(), row.name);
        EXPECT_STREQ(m->conductivity.GetText(), row.conductivity);
        EXPECT_STREQ(m->density.GetText(), row.density);
        EXPECT_STREQ(m->specificHeat.GetText(), row.specificHeat);
        EXPECT_EQ(m->shown, 1);
        // The presets carry real colours without a table index. MaterialColor(-1) gives black, so
        // their colour has to be read with GetColor and not looked up again from the index.
        EXPECT_EQ(m->colorIndex, -1);
        ExpectColor(*m, row.color);
        // The index must hold the very object in the list, not a copy of it.
        EXPECT_EQ(materials.FindById(row.id), m);
    }
    // A null position after the last row means that the walk ended exactly at the head.
    EXPECT_EQ(pos, nullptr);
    // The accented letters are single Windows-1252 bytes.
    EXPECT_EQ(materials.FindById(3001)->name.GetCharCount(), 6);
    // Byte 2 is the letter after "Pl". In UTF-8 it would be 0xC3, the first of two bytes.
    EXPECT_EQ(static_cast<unsigned char>(materials.FindById(3007)->name.GetText()[2]), 0xe2);
}

TEST(MaterialList, WalkOrdersCurrentAndIndexAfterPresets)
{
    CMaterialList materials;
    materials.SetDefaults();
    EXPECT_EQ(IdsFromTail(materials), (std::vector<int>{3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010,
                                                        3011, 3012}));
    EXPECT_EQ(static_cast<CMaterial*>(materials.list.GetHead())->id, 3012);
    // SetDefaults makes the oldest material current, the one at the tail, not the last one added.
    ASSERT_NE(materials.current, nullptr);
    EXPECT_STREQ(materials.current->name.GetText(), "B\xe9ton1");
    EXPECT_EQ(materials.FindById(3001), materials.current);
}

TEST(MaterialList, AddPutsTheMaterialAtTheHeadAndLeavesTheIndex)
{
    CMaterialList materials;
    CMaterial* a = materials.Add(3001, 0, "a", "1", "2", "3");
    CMaterial* b = materials.Add(3002, 1, "b", "1", "2", "3");
    EXPECT_EQ(materials.list.GetHead(), b);
    EXPECT_EQ(materials.list.GetTail(), a);
    // Add does not select what it adds, so current stays null until something else sets it.
    EXPECT_EQ(materials.current, nullptr);
    EXPECT_EQ(materials.FindById(3001), nullptr);
    // From here on both materials can be found by id; before this call the lookup gave null
    // although they were already in the list.
    materials.RebuildIndex();
    EXPECT_EQ(materials.FindById(3001), a);
    EXPECT_EQ(materials.FindById(3002), b);
}

TEST(MaterialList, LookupOutsideTheIndexGivesNull)
{
    CMaterialList materials;
    EXPECT_EQ(materials.FindById(3001), nullptr);
    materials.SetDefaults();
    // 3000 and 3013 lie just outside the twelve presets, and 4001 is an id of the conditions. The
    // extreme ints check that the range test copes with ids far from 3001.
    for (int id : {-1, 0, 3000, 3013, 4001, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(materials.FindById(id), nullptr);
    }
    EXPECT_NE(materials.FindById(3012), nullptr);
}

TEST(MaterialList, IdsOutsideTheRangeGetNoEntry)
{
    CMaterialList materials;
    materials.SetDefaults();
    // A damaged document gives two materials ids outside 3001 .. 3012.
    static_cast<CMaterial*>(materials.list.GetTail())->id = 3500;
    // The newest material, which had id 3012, gets the smallest int. It is written as a
    // subtraction because 2147483648 does not fit an int literal.
    static_cast<CMaterial*>(materials.list.GetHead())->id = -2147483647 - 1;
    materials.RebuildIndex();
    // The size follows the number of materials and not their ids: two slots are empty, but there
    // are still twelve.
    EXPECT_EQ(materials.GetIndexSize(), 12);
    EXPECT_EQ(materials.FindById(3500), nullptr);
    EXPECT_EQ(materials.FindById(-2147483647 - 1), nullptr);
    // Their old slots are empty, not left pointing at them.
    EXPECT_EQ(materials.FindById(3001), nullptr);
    EXPECT_EQ(materials.FindById(3012), nullptr);
    EXPECT_NE(materials.FindById(3002), nullptr);
}

TEST(MaterialList, LookupAfterAnIdChangeWithoutRebuildGivesNull)
{
    CMaterialList materials;
    materials.SetDefaults();
    // The slot for 3004 still holds this material, whose id is now 3007. FindById must compare the
    // id of what it finds, or it would return a material that no longer answers to 3004.
    materials.FindById(3004)->id = 3007;
    EXPECT_EQ(materials.FindById(3004), nullptr);
    ASSERT_NE(materials.FindById(3007), nullptr);
    // Two materials now have id 3007. The lookup still gives the original one, since the index has
    // not been rebuilt.
    EXPECT_STREQ(materials.FindById(3007)->name.GetText(), "Pl\xe2tre1");
}

TEST(MaterialList, ShorterListKeepsNoEntriesOfDeletedMaterials)
{
    CMaterialList materials;
    materials.SetDefaults();
    materials.DeleteAll();
    materials.Add(3001, 0, "seul", "1", "2", "3");
    // The list has shrunk from twelve materials to one. An entry left over for 3002 would point at
    // a deleted object.
    materials.RebuildIndex();
    EXPECT_EQ(materials.GetIndexSize(), 1);
    ASSERT_NE(materials.FindById(3001), nullptr);
    EXPECT_STREQ(materials.FindById(3001)->name.GetText(), "seul");
    EXPECT_EQ(materials.FindById(3002), nullptr);
}

TEST(MaterialList, DeleteAllEmptiesListIndexAndCurrent)
{
    CMaterialList materials;
    materials.SetDefaults();
    // Given a real position first; a cursor that was null from the start would prove nothing about
    // DeleteAll.
    materials.cursor = materials.list.GetHeadPosition();
    materials.DeleteAll();
    EXPECT_EQ(materials.list.GetCount(), 0);
    EXPECT_EQ(materials.current, nullptr);
    EXPECT_EQ(materials.cursor, nullptr);
    EXPECT_EQ(materials.GetIndexSize(), 0);
    for (int id = 3001; id <= 3012; ++id)
        EXPECT_EQ(materials.FindById(id), nullptr) << id;
    // A new document makes the presets again.
    materials.SetDefaults();
    EXPECT_EQ(materials.list.GetCount(), 12);
    EXPECT_EQ(materials.FindById(3012)->id, 3012);
}

TEST(MaterialList, DestructorDeletesTheMaterialsStillListed)
{
    // Leak-checked by the sanitized build.
    CMaterialList materials;
    // There is no DeleteAll here on purpose: the materials are still listed when the object goes
    // out of scope, and the destructor has to free them. The count alone does not show that, so a
    // leak comes to light just in a build that checks for leaks.
    materials.SetDefaults();
    EXPECT_EQ(materials.list.GetCount(), 12);
}
