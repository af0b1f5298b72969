// The four panes of the modeler on a new document, as real views of the framework: their views
// and captions, the 3-D drag, a plane dragged between its neighbours, rubber bands that select or
// leave no trace, the double click that sizes a cell, the context menu, printing refused, help,
// and the palettes' closing messages.
#include "modeler/MyDrawView.h"
#include "model/BoxGrid.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "modeler/CellIntervalDlg.h"
#include "modeler/ElementMenus.h"
#include "modeler/MyDrawDoc.h"
#include "modeler/PaneDrawing.h"
#include "modeler/PaneMenu.h"
#include "platform/ui/Menu.h"
#include "tests/modeler/DialogTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF SELECTED_RED = RGB(255, 0, 0);

// A new document with its four panes of 240 x 250 pixels, numbered in the order of their
// creation as the splitter makes them.
class Panes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) {
            auto view = std::make_unique<CMyDrawView>();
            CCreateContext context;
            context.m_pCurrentDoc = &doc;
            view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 250), nullptr,
                         AFX_IDW_PANE_FIRST + i, &context);
            view->MoveWindow(0, 0, 240, 250);
            views[static_cast<size_t>(i)] = std::move(view);
        }
        ASSERT_TRUE(doc.OnNewDocument());
        for (auto& view : views)
            view->OnInitialUpdate();
    }
    void TearDown() override
    {
        for (auto& view : views)
            view.reset();
        AMBIANCES_SHOWN = false;
        AVERAGES_SHOWN = false;
    }

    CMyDrawView& Pane(int view)
    {
        for (auto& v : views)
            if (v->viewNumber == view)
                return *v;
        ADD_FAILURE() << "no pane shows view " << view;
        return *views[0];
    }

    // The pane painted as it shows on screen.
    QImage Picture(CMyDrawView& view)
    {
        view.Invalidate(FALSE);
        view.PaintClient();
        return *view.GetPaintSurface();
    }

    CCellBox& Box() { return *doc.FirstCellBox(); }

    // The device pixel of a model point (mm) of a plan view, mirrored as the view mirrors it.
    CPoint Pixel(int view, int h, int v)
    {
        const CViewMapping m = Box().GetViewMapping(view);
        return CPoint(m.ToPixel(0, static_cast<float>(h)),
                      m.ToPixel(1, static_cast<float>(MirrorVertical(view, doc.AXIS_ARRANGEMENT != 0, v))));
    }

    static void Send(CMyDrawView& view, UINT message, CPoint p, UINT flags = MK_LBUTTON)
    {
        view.SendMessage(message, flags, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }

    CMyDrawDoc doc;
    std::array<std::unique_ptr<CMyDrawView>, 4> views;
};

COLORREF At(const QImage& image, CPoint p)
{
    const QRgb c = image.pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

int Count(const QImage& image, const CRect& area, COLORREF colour)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += At(image, CPoint(x, y)) == colour ? 1 : 0;
    return n;
}

TEST_F(Panes, NewDocumentShowsZXYAnd3DWithTheirCaptions)
{
    const int expected[4] = {2, 0, 1, VIEW_3D};
    const char* names[4] = {"pane0_z", "pane1_x", "pane2_y", "pane3_3d"};
    for (int i = 0; i < 4; ++i) {
        CMyDrawView& view = *views[static_cast<size_t>(i)];
        EXPECT_EQ(view.paneNumber, i);
        EXPECT_EQ(view.viewNumber, expected[i]) << i;
        const QImage picture = Picture(view);
        picture.save(QString::fromStdString(testing::TempDir()) + names[i] + ".png");
        // A caption in black in the top left corner.
        EXPECT_GT(Count(picture, CRect(0, 0, 10, 9), RGB(0, 0, 0)), 3) << i;
    }
    // Each plan pane shows the front cells in the first material.
    const COLORREF material = doc.materials.current->GetColor();
    for (const int v : {0, 1, 2})
        EXPECT_EQ(At(Picture(Pane(v)), Pixel(v, 500, 500)), material) << v;
}

TEST_F(Panes, DraggingTheModelPaneTurnsItAboutY)
{
    CMyDrawView& view = Pane(VIEW_3D);
    const CTransform3D start = view.rotation;
    Send(view, WM_LBUTTONDOWN, CPoint(50, 100));
    Send(view, WM_MOUSEMOVE, CPoint(150, 100));
    Send(view, WM_LBUTTONUP, CPoint(150, 100), 0);
    EXPECT_EQ(view.dragging, 0);
    CTransform3D expected = start;
    expected.Rotate(1, std::atan(0.314f));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(view.rotation.matrix[i], expected.matrix[i], 1e-6f) << i;
    // The press in the 3-D pane names no plan view for the assignments.
    EXPECT_EQ(doc.selectingPane, NO_SELECTING_PANE);
}

TEST_F(Panes, APlaneDraggedPastItsNeighbourStops40mmFromIt)
{
    CMyDrawView& view = Pane(2);
    ASSERT_TRUE(doc.gridEditMode);
    const CShpSurface* plane = Box().grid.GetPlanes(0)[1];
    const CPoint on = Pixel(2, 333, 500);
    ASSERT_EQ(Box().grid.HitTestPlane(on, 2, false), plane);

    Send(view, WM_LBUTTONDOWN, on);
    EXPECT_EQ(view.dragging, 1);
    EXPECT_EQ(view.pickedShape, plane);
    EXPECT_EQ(plane->selected, 1);
    EXPECT_EQ(doc.selectingPane, 2);
    Send(view, WM_MOUSEMOVE, CPoint(0, on.y));
    Send(view, WM_LBUTTONUP, CPoint(0, on.y), 0);

    EXPECT_EQ(view.dragging, 0);
    EXPECT_EQ(view.pickedShape, nullptr);
    EXPECT_EQ(plane->selected, 0);
    // The plane went as far as it may (the press offset rounds through the pixels), the cells
    // followed.
    const int x = CBoxGrid::PlaneCoordinate(*plane);
    EXPECT_NEAR(x, 40, 5);
    EXPECT_EQ(Box().GetCell(0, 1, 1)->box.dx, x);
    EXPECT_EQ(Box().GetCell(1, 1, 1)->box.x, x);
    EXPECT_EQ(Box().GetCell(1, 1, 1)->box.dx, 666 - x);
    Picture(view).save(QString::fromStdString(testing::TempDir() + "plane_dragged.png"));
}

TEST_F(Panes, AScrolledPaneTakesTheMouseThroughItsScrollPosition)
{
    CMyDrawView& view = Pane(2);
    view.ScrollToPosition(CPoint(0, 50));
    ASSERT_EQ(view.GetScrollPosition(), CPoint(0, 50));
    const CShpSurface* plane = Box().grid.GetPlanes(1)[1];
    const CPoint on = Pixel(2, 500, 333);
    Send(view, WM_LBUTTONDOWN, CPoint(on.x, on.y - 50));
    EXPECT_EQ(view.pickedShape, plane);
    Send(view, WM_LBUTTONUP, CPoint(on.x, on.y - 50), 0);
    EXPECT_EQ(CBoxGrid::PlaneCoordinate(*plane), 333);
}

TEST_F(Panes, ARectangleOverCellsSelectsThemAndOneOverNothingLeavesNoTrace)
{
    doc.OnSelectCells();
    doc.SetModifiedFlag(FALSE);
    CMyDrawView& view = Pane(2);
    const QImage before = Picture(view);

    // Over nothing: right of the box.
    Send(view, WM_LBUTTONDOWN, CPoint(214, 30));
    Send(view, WM_MOUSEMOVE, CPoint(230, 120));
    // The band shows while it is dragged.
    EXPECT_NE(*view.GetPaintSurface(), before);
    Send(view, WM_LBUTTONUP, CPoint(230, 120), 0);
    EXPECT_EQ(view.rubberBand, nullptr);
    view.PaintClient();
    EXPECT_EQ(*view.GetPaintSurface(), before);

    // Over the middle cell of the front layer.
    const CPoint from = Pixel(2, 300, 700);
    const CPoint to = Pixel(2, 700, 300);
    Send(view, WM_LBUTTONDOWN, from);
    Send(view, WM_MOUSEMOVE, to);
    Send(view, WM_LBUTTONUP, to, 0);
    EXPECT_TRUE(Box().GetCell(1, 1, 2)->selected);
    EXPECT_FALSE(Box().GetCell(0, 1, 2)->selected);
    const QImage selected = Picture(view);
    selected.save(QString::fromStdString(testing::TempDir() + "rect_selected.png"));
    EXPECT_GT(Count(selected,
                    CRect(Pixel(2, 340, 660).x, Pixel(2, 340, 660).y, Pixel(2, 660, 340).x, Pixel(2, 660, 340).y),
                    SELECTED_RED),
              20);
    EXPECT_FALSE(doc.IsModified()) << "a selection is not kept in the document file";

    // A double click in rectangle selection deselects every cell.
    Send(view, WM_LBUTTONDBLCLK, Pixel(2, 500, 500));
    EXPECT_FALSE(Box().GetCell(1, 1, 2)->selected);
}

TEST_F(Panes, DoubleClickOnACellSetsItsSizesAndMovesThePlanesAbove)
{
    CMyDrawView& view = Pane(2);
    CShpRectangle* cell = Box().GetCell(1, 1, 2);
    int shownX = 0;
    // The dialog is run modally by the pane: script it from inside its loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* x = modal->findChild<QLineEdit*>(QStringLiteral("control%1").arg(IDC_INTERVAL_X));
        ASSERT_NE(x, nullptr);
        shownX = x->text().toInt();
        x->setText("500");
        modal->findChild<QPushButton*>(QStringLiteral("control%1").arg(IDOK))->click();
    });
    Send(view, WM_LBUTTONDBLCLK, Pixel(2, 500, 500));
    EXPECT_EQ(shownX, 333);
    EXPECT_FALSE(cell->selected);
    std::vector<int> xs;
    for (const CShpSurface* p : Box().grid.GetPlanes(0))
        xs.push_back(CBoxGrid::PlaneCoordinate(*p));
    EXPECT_EQ(xs, (std::vector<int>{0, 333, 833, 1166}));
    EXPECT_EQ(Box().GetCell(2, 0, 0)->box.x, 833);
}

TEST_F(Panes, ContextMenuListsTheElementsInPlanPanesOnly)
{
    std::vector<std::vector<std::string>> shown;
    const CMenu::TrackHook previous = CMenu::SetTrackHook([&](const CMenu& popup, int, int) -> UINT {
        std::vector<std::string> items;
        CMenu& menu = const_cast<CMenu&>(popup);
        CMenu* materials = menu.GetSubMenu(MATERIAL_IN_PLANE_POPUP);
        for (UINT i = 0; materials && i < materials->GetMenuItemCount(); ++i)
            items.push_back(std::to_string(materials->GetMenuItemID(static_cast<int>(i))));
        items.push_back("|");
        CMenu* ambiances = menu.GetSubMenu(AMBIANCE_POPUP);
        items.push_back(std::to_string(ambiances ? ambiances->GetMenuItemCount() : 0));
        shown.push_back(items);
        // The first ambiance, given to the faces seen.
        return ambiances ? ambiances->GetMenuItemID(0) : 0;
    });
    Pane(VIEW_3D).OnContextMenu(&Pane(VIEW_3D), CPoint(10, 10));
    EXPECT_TRUE(shown.empty());

    CMyDrawView& view = Pane(2);
    Send(view, WM_LBUTTONDOWN, Pixel(2, 500, 500));
    Send(view, WM_LBUTTONUP, Pixel(2, 500, 500), 0);
    view.OnContextMenu(&view, CPoint(100, 100));
    CMenu::SetTrackHook(previous);
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<std::string> expected = {"4001", "4002", "4003", "4004", "4005", "4006", "0", "4007",
                                               "4008", "4009", "4010", "4011", "4012", "|",    "12"};
    EXPECT_EQ(shown[0], expected);
    // The chosen ambiance went to the document: the panes show the ambiances.
    EXPECT_TRUE(AMBIANCES_SHOWN);
    EXPECT_EQ(doc.displayedList, DISPLAYED_AMBIANCES);
}

TEST_F(Panes, PrintingIsRefused)
{
    ScriptedMessageBoxes boxes;
    views[0]->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, PRINT_REFUSED_MESSAGE);
    EXPECT_EQ(boxes.boxes[0].caption, "Information");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(Panes, HelpOpensTheContentsUnlessTheRequestNamesItsContext)
{
    RecordingHelp help;
    HELPINFO info{};
    info.cbSize = sizeof(HELPINFO);
    info.iCtrlId = PANE_HELP_CONTEXT;
    views[0]->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    info.iCtrlId = 0;
    views[0]->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(help.requests.size(), 2u);
    EXPECT_EQ(help.requests[0], (std::pair<DWORD, UINT>{PANE_HELP_CONTEXT, HELP_CONTEXT}));
    EXPECT_EQ(help.requests[1], (std::pair<DWORD, UINT>{0, HELP_FINDER}));
}

TEST_F(Panes, APaletteClosedMessageClosesOnlyAShownPalette)
{
    views[0]->SendMessage(WM_MATERIAL_PALETTE_CLOSED);
    EXPECT_EQ(doc.materialPaletteShown, 0);
    doc.OnMaterialPalette();
    ASSERT_EQ(doc.materialPaletteShown, 1);
    views[0]->SendMessage(WM_MATERIAL_PALETTE_CLOSED);
    EXPECT_EQ(doc.materialPaletteShown, 0);
}

} // namespace
