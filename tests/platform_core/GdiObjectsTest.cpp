/*
 * Pins the drawing objects apart from any device context. Stock objects are shared and looked up
 * by index, so they must survive an attempt to delete them; a font hands back the parameters it
 * was created with.
 */
#include "platform/core/GdiObjects.h"

#include <gtest/gtest.h>

TEST(StockObjects, HaveTheirKindsAndColoursAndCannotBeDeleted)
{
    auto* black = static_cast<CPen*>(GetStockGdiObject(BLACK_PEN));
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetObjectType(), OBJ_PEN);
    EXPECT_EQ(black->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(static_cast<CPen*>(GetStockGdiObject(NULL_PEN))->GetStyle(), PS_NULL);
    EXPECT_EQ(static_cast<CBrush*>(GetStockGdiObject(HOLLOW_BRUSH))->GetKind(), BS_NULL);
    EXPECT_EQ(static_cast<CBrush*>(GetStockGdiObject(WHITE_BRUSH))->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(GetStockGdiObject(SYSTEM_FONT)->GetObjectType(), OBJ_FONT);
    EXPECT_EQ(GetStockGdiObject(99), nullptr);

    // Deletion is refused and the pen stays created, so a later lookup still yields the same
    // pointer.
    EXPECT_FALSE(black->DeleteObject());
    EXPECT_TRUE(black->IsCreated());
    EXPECT_EQ(GetStockGdiObject(BLACK_PEN), black);
}

TEST(Font, KeepsItsCreationParametersAndCutsALongFaceName)
{
    CFont font;
    LOGFONT lf{};
    EXPECT_EQ(font.GetLogFont(&lf), 0);
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 1, 32,
                                "A face name longer than the thirty-one bytes of its field"));
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 32);
    // LOGFONT gives the face name 32 bytes including the terminator, so the copy stops after 31
    // characters, in the middle of "thirty-one".
    EXPECT_EQ(std::string(lf.lfFaceName), std::string("A face name longer than the thi"));
}
