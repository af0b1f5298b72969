/*
 * Checks the colour class table twice over: inside its window with a recording owner, and as a
 * bare grid whose cells and painted pixels are read back. Most tests write a small mesh and values
 * pair, read it into the model, then build and fill the table. The fill functions get the grid but
 * no model, so the bounds of the reading reach them through shared colour class state. That fixes
 * the order: build the classes, read the results, size the grid, fill the rows.
 */
#include "ResultTestFiles.h"
#include "support/Canvas.h"
#include "support/Pictures.h"

#include "desktop/ElementListDlg.h"
#include "foundation/gdi/TableGrid.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ColourClassPalette.h"
#include "viewer/ResultModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace {

class ColourClassPalette : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from freshly built classes and not from bounds
    // that an earlier reading left in them.
    void SetUp() override { BuildColourClasses(); }

    // One cube whose values run from 10 at x = 0 to 22 at x = 1 m on every face.
    void ReadTenToTwentyTwo()
    {
        // Only x counts: halfway along the cube the value is 10 + 12 * 0.5 = 16, whatever the
        // block, y or z.
        const Field field = [](int, double x, double, double) { return 10.0 + 12.0 * x; };
        // Both files come from the same block and share a base name, so the values pair with the
        // mesh's points; both must exist before the read.
        WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
        WriteBytes(folder.Path() / "sample1.val", ValuesText({Block()}, field));
        ASSERT_EQ(ReadResults(model, folder.File("sample1").c_str()), 0);
    }

    std::string Text(int row, int column) const { return grid.GetCellText(row, column).GetText(); }

    ScratchFolder folder{"palette"};
    HyperGObject model;
    CTableGrid grid;
};

// The document's side of a palette: a first view that records what it is told.
class RecordingView : public CWnd {
public:
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records the message instead of dispatching it, so a test can check its number,
        // parameters and count.
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
};

// Counts view updates and hands out its own view member, so it has to outlive a palette that
// points to it; the test declares it before the palette for that reason.
class RecordingOwner : public CPaletteOwner {
public:
    CWnd* GetFirstView() override { return &view; }
    void UpdateViews(bool) override { ++updates; }
    RecordingView view;
    int updates = 0;
};

} // namespace

TEST_F(ColourClassPalette, TheWindowListsTheClassesWithoutMenuOrButtons)
{
    ReadTenToTwentyTwo();
    RecordingOwner owner;
    std::unique_ptr<CElementListDlg> palette = CreateColourClassPalette(&owner);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->mode, TABLE_COLOUR_CLASSES);
    EXPECT_EQ(palette->ownerDocument, &owner);
    EXPECT_TRUE(palette->IsWindowVisible());
    EXPECT_EQ(palette->GetMenu(), nullptr);
    EXPECT_EQ(palette->GetTemplate().id, IDD_VIEWER_TABLE_DIALOG);
    EXPECT_FALSE(palette->GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_FALSE(palette->GetDlgItem(IDCANCEL)->IsWindowVisible());
    CString caption;
    palette->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "Palette");
    CTableGrid& table = *palette->GetGrid();
    EXPECT_EQ(table.GetRowCount(), COLOUR_CLASS_COUNT + 1);
    // No fill call comes before this, so creating the palette has to fill the rows as well.
    EXPECT_EQ(std::string(table.GetCellText(1, 1).GetText()), "9.99");
    // Fitted: the client area is the table and three pixels around it.
    CRect client;
    palette->GetClientRect(&client);
    const CIntPoint2D corner = table.GetBottomRight();
    EXPECT_EQ(client.Width(), corner.x + 3);
    EXPECT_EQ(client.Height(), corner.y + 3);

    // A click writes nothing back; the close box only tells the view.
    palette->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(owner.updates, 0);
    palette->OnClose();
    // Runs the queued events first, so that a notification that is posted rather than sent is
    // counted too.
    QApplication::processEvents();
    // Exactly one message also shows that the earlier click told the view nothing.
    ASSERT_EQ(owner.view.messages.size(), 1u);
    EXPECT_EQ(owner.view.messages[0].message, static_cast<UINT>(WM_PALETTE_CLOSED));
    EXPECT_EQ(owner.view.messages[0].wParam, 1u);
    EXPECT_EQ(owner.view.messages[0].lParam, 0);
    EXPECT_TRUE(palette->IsWindowVisible());
    palette->DeleteGrid();
}

TEST_F(ColourClassPalette, TheGridHasARowPerClassUnderAHiddenHeader)
{
    SetUpColourClassGrid(grid, COLOUR_CLASS_COUNT);
    EXPECT_EQ(grid.GetRowCount(), COLOUR_CLASS_COUNT + 1);
    EXPECT_EQ(grid.GetColumnCount(), 5);
    // The header is hidden by a height of zero but still counts as row 0, so class n stands in row
    // n + 1.
    EXPECT_EQ(grid.rowLines[0].size, 0);
    EXPECT_EQ(grid.header, 0);
    EXPECT_EQ(grid.horizontalRules, 0);
    EXPECT_EQ(grid.verticalRules, 0);
    EXPECT_EQ(grid.frame, 0);
    EXPECT_EQ(grid.editable, 0);
    EXPECT_EQ(grid.columnLines[0].size, 50);
    EXPECT_EQ(grid.columnLines[0].autoSize, 0);
    const int starts[] = {50, 80, 90, 80, 90};
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(grid.columnLines[c].autoSize, 1) << "column " << c;
        EXPECT_EQ(grid.columnLines[c].size, starts[c]) << "column " << c;
    }
    EXPECT_EQ(Text(0, 0), "C.");
    EXPECT_EQ(Text(0, 1), "");
    EXPECT_EQ(Text(0, 3), "");
}

TEST_F(ColourClassPalette, RowsShowTheBoundsOfTheReadingWithTwoDecimals)
{
    ReadTenToTwentyTwo();
    SetUpColourClassGrid(grid, COLOUR_CLASS_COUNT);
    FillColourClassRows(grid);
    // The bands reach one margin of 0.01 beyond 10 and 22, however many faces widened the range.
    EXPECT_EQ(Text(1, 1), "9.99");
    EXPECT_EQ(Text(1, 2), "\xe0");
    EXPECT_EQ(Text(1, 3), "10.99");
    // The literal is split because a hex escape takes in every hex digit that follows, and C is
    // one.
    EXPECT_EQ(Text(1, 4), "\xb0" "C");
    EXPECT_EQ(Text(COLOUR_CLASS_COUNT, 3), "22.01");
    for (int row = 1; row <= COLOUR_CLASS_COUNT; ++row) {
        EXPECT_EQ(grid.Cell(row, 0).kind, CELL_SWATCH) << "row " << row;
        EXPECT_EQ(grid.Cell(row, 0).colour, COLOUR_CLASS_COLORS[row - 1]) << "row " << row;
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(grid.Cell(row, c).kind, CELL_TEXT) << "row " << row << ", column " << c;
    }
    // Each class ends where the next one starts.
    for (int row = 1; row < COLOUR_CLASS_COUNT; ++row)
        EXPECT_EQ(Text(row, 3), Text(row + 1, 1)) << "row " << row;
}

// Two decimals come first, then the trimming: 20.004 becomes 20.00 and then 20, while 1.10 loses
// one zero. The first and last cases have the lower bound above the upper, so the row must show
// both as they stand, without sorting them.
TEST_F(ColourClassPalette, TrailingZerosAndThenThePointGo)
{
    struct Case {
        float low, high;
        const char* lowText;
        const char* highText;
    } cases[] = {
        {12.5f, 12.0f, "12.5", "12"},
        {-3.25f, 0.0f, "-3.25", "0"},
        {20.004f, 1.10f, "20", "1.1"},
    };
    SetUpColourClassGrid(grid, 1);
    for (const Case& c : cases) {
        CColourClass colourClass;
        colourClass.SetColor(RGB(1, 2, 3));
        colourClass.ResetBounds();
        colourClass.lowerBounds[0] = c.low;
        colourClass.upperBounds[0] = c.high;
        FillColourClassRow(grid, 1, colourClass);
        EXPECT_EQ(Text(1, 1), c.lowText) << c.lowText;
        EXPECT_EQ(Text(1, 3), c.highText) << c.highText;
    }
}

TEST_F(ColourClassPalette, ThePaintedTableForTheEye)
{
    ReadTenToTwentyTwo();
    SetUpColourClassGrid(grid, COLOUR_CLASS_COUNT);
    FillColourClassRows(grid);
    Canvas canvas(220, 240, RGB(212, 208, 200));
    // Fits the columns with the canvas's own device context; this precedes painting and the cell
    // rectangles below, so that the sampled centres match what was drawn.
    grid.AutoSizeColumns(&canvas.dc);
    grid.Paint(&canvas.dc);
    // The swatch of class 0 is blue, that of the last class red.
    const QImage& image = *canvas.dc.GetImage();
    const CRect first = grid.GetCellRect(1, 0);
    const CRect last = grid.GetCellRect(COLOUR_CLASS_COUNT, 0);
    EXPECT_EQ(image.pixel(first.CenterPoint().x, first.CenterPoint().y), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(last.CenterPoint().x, last.CenterPoint().y), qRgb(255, 0, 0));
    EXPECT_TRUE(SavePicture(image, "viewer_palette_grid.png"));
}
