/*
 * Checks the state that a device context holds and how drawing, copying and saving use it. Most
 * tests draw on a small Canvas and compare its pixels with rows of characters, '#' for black, '.'
 * for white and a letter for any other colour the test names. The selecting and setting calls hand
 * back what they replace, so within a test each expected value follows from the calls before it
 * and their order matters. Other tests use a context without a picture, or one on a single pixel,
 * to fix what is refused and what still works.
 */
#include "tests/common/TestFolder.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>

TEST(DeviceContext, ANewContextDrawsABlackOutlineFilledWhiteFromTheTopLeft)
{
    // The programs draw with what a new context holds until they select their own: the stock black
    // pen and white brush, copied as they are, with the origin at the top left.
    Canvas canvas(7, 5, RGB(0, 0, 255));
    // The right and bottom edges are left out: (1, 1, 6, 4) covers columns 1 to 5 and rows 1 to 3,
    // which leaves a ring of blue. On that background the white filling can be told from untouched
    // pixels.
    canvas.dc.Rectangle(1, 1, 6, 4);
    EXPECT_EQ(canvas.Art({{RGB(0, 0, 255), 'b'}}), Rows({"bbbbbbb", "b#####b", "b#...#b", "b#####b", "bbbbbbb"}));

    // A context without a bitmap of its own draws into one pixel rather than into nothing.
    CDC bare;
    bare.CreateCompatibleDC(nullptr);
    ASSERT_NE(bare.GetImage(), nullptr);
    EXPECT_EQ(bare.GetImage()->size(), QSize(1, 1));
    bare.Rectangle(0, 0, 5, 5);
}

TEST(DeviceContext, SelectObjectReturnsThePreviousObjectOfTheSameKind)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen a(PS_SOLID, 0, RGB(1, 2, 3));
    CPen b(PS_SOLID, 0, RGB(4, 5, 6));
    CBrush brush(RGB(7, 8, 9));
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 1, 32, "Arial");

    EXPECT_EQ(dc.SelectObject(&a), GetStockGdiObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(dc.SelectObject(&brush), GetStockGdiObject(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectObject(&font), GetStockGdiObject(SYSTEM_FONT));
    // Hands back pen b although a brush and a font were selected since: each kind has its own
    // place in the context.
    EXPECT_EQ(dc.SelectStockObject(NULL_PEN), &b);
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), GetStockGdiObject(NULL_PEN));
    EXPECT_EQ(dc.SelectStockObject(HOLLOW_BRUSH), &brush);
    EXPECT_EQ(dc.SelectStockObject(SYSTEM_FONT), &font);
    // Through a base pointer the kind must be found from the object itself; the pen still takes
    // the pen's place and no other.
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&a)), GetStockGdiObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &a);

    CPen never;
    EXPECT_EQ(dc.SelectObject(&never), nullptr) << "an uncreated pen is refused";
    EXPECT_EQ(dc.GetCurrentPen(), &a);
    EXPECT_EQ(dc.SelectStockObject(99), nullptr);

    // The canvas already has its bitmap selected, so selecting it again returns the same one.
    EXPECT_EQ(dc.SelectObject(&canvas.bitmap), &canvas.bitmap);
    CBitmap other;
    other.CreateCompatibleBitmap(&dc, 2, 2);
    EXPECT_EQ(dc.SelectObject(&other), &canvas.bitmap);
    EXPECT_EQ(dc.SelectObject(&canvas.bitmap), &other);
}

TEST(DeviceContext, DrawsWithThePenAsItWasWhenSelected)
{
    Canvas canvas(4, 1);
    {
        CPen red(PS_SOLID, 0, RGB(255, 0, 0));
        canvas.dc.SelectObject(&red);
        // Creating the pen again in green, while it is selected, must not reach the context, nor
        // must its destruction at the end of the block.
        red.CreatePen(PS_SOLID, 0, RGB(0, 255, 0));
    } // the pen is gone; the context keeps what it read
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(4, 0);
    EXPECT_EQ(canvas.dc.GetPixel(2, 0), RGB(255, 0, 0));
    canvas.dc.SelectStockObject(BLACK_PEN);
}

TEST(DeviceContext, AttributeSettersReturnThePreviousValue)
{
    CDC dc;
    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
    EXPECT_EQ(dc.SetROP2(R2_COPYPEN), R2_NOT);
    EXPECT_EQ(dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetBkColor(RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetTextAlign(TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.SetViewportOrg(5, 6), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetViewportOrg(1, 1), CPoint(5, 6));
    EXPECT_EQ(dc.MoveTo(3, 4), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(3, 4));
    // The origin is now (5, 6) moved by (1, 1), that is (6, 7), so device (10, 10) is logical (4,
    // 3), and the way back adds the origin again.
    CPoint p(10, 10);
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(4, 3));
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(10, 10));
}

TEST(DeviceContext, WithoutAPictureNothingIsDrawnAndNothingBreaks)
{
    CDC dc;
    EXPECT_FALSE(dc.LineTo(5, 5));
    EXPECT_FALSE(dc.Rectangle(0, 0, 4, 4));
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 2, 2);
    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "only a memory context takes a bitmap";
    EXPECT_EQ(SaveDCAsPng(dc, "/nonexistent/none.png"), false);
}

TEST(DeviceContext, ViewportOriginMovesEveryPrimitive)
{
    Canvas canvas(6, 4);
    canvas.dc.SetViewportOrg(2, 1);
    canvas.dc.Rectangle(0, 0, 3, 3);
    // Negative logical coordinates are valid as long as the pixel exists: (-2, -1) plus the origin
    // (2, 1) is the top left device pixel.
    canvas.dc.SetPixel(-2, -1, RGB(0, 0, 0));
    EXPECT_EQ(canvas.Art(), Rows({"#.....", "..###.", "..#.#.", "..###."}));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 0)) << "read through the same origin";
    // Logical column -3 is device column -1, outside the picture, so there is no colour to return.
    EXPECT_EQ(canvas.dc.GetPixel(-3, 0), CLR_INVALID);
}

TEST(Bitmap, SizesAndFailures)
{
    CBitmap bitmap;
    BITMAP info{};
    EXPECT_EQ(bitmap.GetBitmap(&info), 0);
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, -1, 5));
    // A size of 0 in one direction is accepted and gives a bitmap of 1 by 1, whatever the other
    // says; a negative size is refused.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 0, 7));
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 30, 20));
    bitmap.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

TEST(Bitmap, ADeletedBitmapStillSelectedKeepsItsPixelsForTheContext)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 3, 3);
    CBitmap* old = dc.SelectObject(&bitmap);
    bitmap.DeleteObject();
    // The bitmap object has given up its picture, while the context goes on writing to and reading
    // from the pixels it holds.
    EXPECT_EQ(bitmap.Image(), nullptr);
    dc.SetPixel(1, 1, RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(9, 9, 9));
    dc.SelectObject(old);
}

TEST(BitBlt, CopiesARectangleBetweenContextsClippedToBoth)
{
    Canvas source(4, 3, RGB(255, 0, 0));
    // Two marked opposite corners make a shifted or mirrored copy visible.
    source.dc.SetPixel(0, 0, RGB(0, 0, 0));
    source.dc.SetPixel(3, 2, RGB(0, 0, 255));
    Canvas target(6, 5);

    EXPECT_TRUE(target.dc.BitBlt(1, 1, 4, 3, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.Art({{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}}),
              Rows({"......", ".#rrr.", ".rrrr.", ".rrrb.", "......"}));

    target.Clear(RGB(255, 255, 255));
    // Sticking out of the source at its right and out of the target at its bottom.
    EXPECT_TRUE(target.dc.BitBlt(3, 3, 10, 10, &source.dc, 2, 1, SRCCOPY));
    // Of the 10 by 10 asked for, the source has 2 by 2 from (2, 1) and the target has room for 3
    // by 2 from (3, 3), so 2 by 2 pixels arrive, the blue corner last.
    EXPECT_EQ(target.Art({{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}}),
              Rows({"......", "......", "......", "...rr.", "...rb."}));

    EXPECT_FALSE(target.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(BitBlt, ViewportOriginsOfBothContextsApply)
{
    Canvas source(3, 3);
    source.dc.SetPixel(1, 1, RGB(0, 0, 0));
    source.dc.SetViewportOrg(1, 1); // logical (0, 0) is the black pixel
    Canvas target(4, 4);
    target.dc.SetViewportOrg(2, 2);
    target.dc.BitBlt(0, 0, 1, 1, &source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(target.Art(), Rows({"....", "....", "..#.", "...."}));
}

TEST(BitBlt, ACopyOntoItselfShiftsWithoutSmearing)
{
    Canvas canvas(1, 5);
    canvas.dc.SetPixel(0, 0, RGB(0, 0, 0));
    canvas.dc.SetPixel(0, 1, RGB(255, 0, 0));
    // Rows 0 to 2 go to rows 2 to 4, so row 2 is both read and written. Copying row by row from
    // the top would put black there first and then carry it on to row 4, which must stay white.
    canvas.dc.BitBlt(0, 2, 1, 3, &canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Art({{RGB(255, 0, 0), 'r'}}), Rows({"#", "r", "#", "r", "."}));
}

TEST(Png, SavesThePictureExactly)
{
    Canvas canvas(5, 4);
    CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 255));
    canvas.dc.SelectObject(&hatch);
    canvas.dc.Rectangle(0, 0, 5, 4);
    const CTestFolder folder("png");
    const std::string path = folder.File("gdi_png_test.png");
    ASSERT_TRUE(SaveDCAsPng(canvas.dc, path.c_str()));
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    // An image read from a file may come in another pixel format, so it is converted before the
    // comparison.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), *canvas.dc.GetImage());
}
