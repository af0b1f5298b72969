/*
 * Checks the condition record of a face: its type, its id and name, and the flux, exchange,
 * temperature and area beside them. The type comes from a key, from Reset or from MarkContact, and
 * a marked contact still remembers the type it had before. The tests also fix which fields survive
 * Reset, assignment, copy construction and the growth of an array.
 */
#include "solver/mesh/FaceCondition.h"

#include "foundation/DynArray.h"

#include <gtest/gtest.h>

TEST(FaceCondition, NewRecordIsUndefined)
{
    CFaceCondition c;
    EXPECT_EQ(c.type, 57);
    EXPECT_EQ(c.id, -1);
    EXPECT_EQ(c.flux, 0.0f);
    EXPECT_EQ(c.exchange, 0.0f);
    EXPECT_EQ(c.temperature, 0.0f);
    EXPECT_EQ(c.area, 0.0f);
    EXPECT_STREQ(c.name.GetText(), "");
    EXPECT_EQ(c.shown, 1);
}

TEST(FaceCondition, ResetClearsValuesAndKeepsIdAndName)
{
    CFaceCondition c;
    c.id = 4;
    c.name = "entree";
    c.type = 0;
    c.flux = 1;
    c.exchange = 8;
    c.temperature = 20;
    c.area = 2.5f;
    c.Reset();
    EXPECT_EQ(c.type, 3);
    EXPECT_EQ(c.id, 4);
    EXPECT_STREQ(c.name.GetText(), "entree");
    EXPECT_EQ(c.flux, 0.0f);
    EXPECT_EQ(c.exchange, 0.0f);
    EXPECT_EQ(c.temperature, 0.0f);
    EXPECT_EQ(c.area, 0.0f);
}

TEST(FaceCondition, SetTypeFromKey)
{
    struct Row {
        const char* key;
        int type; // expected, starting from 42
    };
    // Two keys can share a type (PT and MF give 0), so a type does not tell which key set it. The
    // match is exact: case, length and spaces count.
    const Row rows[] = {
        {"PT", 0}, {"DI", 1}, {"NN", 2}, {"NH", 3}, {"CN", 99}, {"MF", 0}, {"MV", 1}, {"CV", 2}, {"UN", 57},
        // Texts that are no key leave the type as it was.
        {"XX", 42}, {"NO", 42}, {"P", 42}, {"PTX", 42}, {"", 42}, {"pt", 42}, {" PT", 42}, {"PT ", 42},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        CFaceCondition c;
        // No key gives 42, so finding it afterwards proves the type was left alone.
        c.type = 42;
        c.SetTypeFromKey(row.key);
        EXPECT_EQ(c.type, row.type);
    }
}

TEST(FaceCondition, MarkContactGivesTheContactType)
{
    CFaceCondition c;
    c.Reset();
    c.MarkContact();
    EXPECT_EQ(c.type, 99);
}

TEST(FaceCondition, MarkContactKeepsTheAmbianceForThePartThatTouchesNoBlock)
{
    CFaceCondition c;
    c.SetTypeFromKey("PT");
    c.exchange = 8;
    EXPECT_EQ(c.AmbianceType(), 0);
    // The second mark meets a type that is already 99; saving that as the ambiance would lose the
    // 0 of PT.
    c.MarkContact();
    c.MarkContact(); // every pass marks again
    EXPECT_EQ(c.type, 99);
    EXPECT_EQ(c.AmbianceType(), 0);
    EXPECT_EQ(c.exchange, 8.0f);
    CFaceCondition copy;
    copy = c;
    EXPECT_EQ(copy.AmbianceType(), 0);
    // The record of an input takes its own type again; a record read as a contact has no ambiance.
    c.SetTypeFromKey("DI");
    EXPECT_EQ(c.AmbianceType(), 1);
    CFaceCondition read;
    read.SetTypeFromKey("CN");
    EXPECT_EQ(read.AmbianceType(), 99);
    // The ambiance is 1 from DI at this point, so the 3 below can only come from Reset.
    c.MarkContact();
    c.Reset();
    EXPECT_EQ(c.AmbianceType(), 3);
}

TEST(FaceCondition, AssignmentCopiesIdTypeAreaAndValuesButNotTheName)
{
    CFaceCondition source;
    source.name = "source";
    source.id = 2;
    source.type = 0;
    source.area = 1.5f;
    source.flux = -1000;
    source.exchange = 9.09f;
    source.temperature = -10;
    // Differs from the default 1, so the target's 1 shows that assignment leaves this flag alone.
    source.shown = 0;

    CFaceCondition target;
    target.name = "cible";
    target = source;
    EXPECT_STREQ(target.name.GetText(), "cible");
    EXPECT_EQ(target.shown, 1);
    EXPECT_EQ(target.id, 2);
    EXPECT_EQ(target.type, 0);
    EXPECT_EQ(target.area, 1.5f);
    EXPECT_EQ(target.flux, -1000.0f);
    EXPECT_EQ(target.exchange, 9.09f);
    EXPECT_EQ(target.temperature, -10.0f);

    CFaceCondition copy(source);
    EXPECT_STREQ(copy.name.GetText(), "");
    EXPECT_EQ(copy.id, 2);
    EXPECT_EQ(copy.type, 0);
    EXPECT_EQ(copy.exchange, 9.09f);
}

TEST(FaceCondition, RecordsOfAGrowingArrayKeepTheirValues)
{
    CDynArray<CFaceCondition> records;
    records.SetSize(2);
    records[0].Reset();
    records[0].id = 0;
    records[0].SetTypeFromKey("PT");
    records[0].exchange = 9;
    // Growing must carry record 0 over: its 0, 0 and 9 all differ from a new record's 57, -1 and
    // 0.
    records.SetSize(4);
    EXPECT_EQ(records[0].type, 0);
    EXPECT_EQ(records[0].id, 0);
    EXPECT_EQ(records[0].exchange, 9.0f);
    EXPECT_EQ(records[3].type, 57);
    EXPECT_EQ(records[3].id, -1);
}
