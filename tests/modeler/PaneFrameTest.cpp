// The panes in a main window as the program makes it (a two-by-two splitter under the full menu,
// a status bar): the menu trimmed by the panes' first update, and the dragged plane's coordinate
// in the status bar's message pane.
#include "model/BoxGrid.h"
#include "model/CellBox.h"
#include "modeler/MyDrawDoc.h"
#include "modeler/MyDrawView.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SplitterWnd.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WinApp.h"
#include "tests/modeler/MainMenuTable.h"
#include "tests/modeler/ProgramTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

// Starts a small program around the modeler's document and view classes and checks what the panes
// do to the window that holds them. The fixture registers strings, menu and document template
// before it runs the shell command, which makes the document and the frame. The frame then adds
// its status bar and fills a splitter with four views of one class. The tests reach everything
// from the main window through Frame, Doc and Pane, and drive the panes with window messages.
constexpr UINT IDR_PANE_FRAME = 128;
const UINT MESSAGE_PANE_ONLY[] = {ID_SEPARATOR};

class CPaneFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CPaneFrame)

  public:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // && binds tighter than ?:, so 0 is returned only when both calls succeed; -1 makes the
        // creation of the window fail.
        return statusBar.Create(this) && statusBar.SetIndicators(MESSAGE_PANE_ONLY, 1) ? 0 : -1;
    }
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The splitter must exist before its views; each view gets the same pContext, through
        // which it is tied to the new document.
        if (!splitter.CreateStatic(this, 2, 2))
            return FALSE;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                if (!splitter.CreateView(row, col, RUNTIME_CLASS(CMyDrawView), CSize(240, 250), pContext))
                    return FALSE;
        return TRUE;
    }

    CStatusBar statusBar;
    CSplitterWnd splitter;
};

IMPLEMENT_DYNCREATE(CPaneFrame, CFrameWnd)

class PaneFrame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        PrepareStart(app, profile);
        // Seven fields separated by \n, in the order the document template reads them: window
        // title, document name (empty here), name for File New, filter text, filter extension,
        // registry type id and registry type name.
        AfxAddStringResources({{IDR_PANE_FRAME, "Pavelto\n\nPavelto\nFichiers Pavelto(*.pvx)\n.pvx\nPavelto.Document\n"
                                                "Pavelto Document"},
                               {AFX_IDS_IDLEMESSAGE, "Pr\xeat"}});
        AfxRegisterMenu(FULL_MENU);
        app.AddDocTemplate(new CSingleDocTemplate(IDR_PANE_FRAME, RUNTIME_CLASS(CMyDrawDoc), RUNTIME_CLASS(CPaneFrame),
                                                  RUNTIME_CLASS(CMyDrawView)));
        // PrepareStart leaves only the program name on the command line, so info keeps its default
        // command, a new file.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        ASSERT_TRUE(app.ProcessShellCommand(info));
        QApplication::processEvents();
        ASSERT_NE(Frame(), nullptr);
    }
    void TearDown() override { EndProgram(app, Doc()); }

    CPaneFrame* Frame() const { return dynamic_cast<CPaneFrame*>(AfxGetMainWnd()); }
    CMyDrawDoc* Doc() const { return Frame() ? dynamic_cast<CMyDrawDoc*>(Frame()->GetActiveDocument()) : nullptr; }
    CMyDrawView* Pane(int row, int col) const
    {
        // Frame() is not checked for null here: SetUp has already asserted it.
        return dynamic_cast<CMyDrawView*>(Frame()->splitter.GetPane(row, col));
    }

    // Members are destroyed in reverse order, so the profile folder outlives app.
    QTemporaryDir profile;
    CWinApp app{"Quarvel"};
    ScriptedMessageBoxes boxes;
};

void Send(CMyDrawView& view, UINT message, CPoint p, UINT flags = MK_LBUTTON)
{
    // Each coordinate is cut to 16 bits to fit its half of the LPARAM.
    view.SendMessage(message, flags, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

TEST_F(PaneFrame, FirstUpdateTrimsTheMenuAndArrangesThePanes)
{
    EXPECT_EQ(Describe(*Frame()->GetMenu()), TRIMMED_MENU);
    EXPECT_EQ(Pane(0, 0)->viewNumber, 2);
    EXPECT_EQ(Pane(0, 1)->viewNumber, 0);
    EXPECT_EQ(Pane(1, 0)->viewNumber, 1);
    EXPECT_EQ(Pane(1, 1)->viewNumber, VIEW_3D);
}

TEST_F(PaneFrame, ADraggedPlaneShowsItsCoordinateInTheStatusBar)
{
    CMyDrawView& view = *Pane(0, 0);
    CCellBox& box = *Doc()->FirstCellBox();
    const CViewMapping m = box.GetViewMapping(2);
    // View 2 shows x across and y upwards; x = 333 lies on the second X plane, while y = 500 falls
    // between the Y planes at 333 and 666.
    const CPoint on(m.ToPixel(0, 333.0f), m.ToPixel(1, 500.0f));
    CStatusBar& status = Frame()->statusBar;

    Send(view, WM_LBUTTONDOWN, on);
    EXPECT_EQ(status.GetPaneText(0).str(), "x= 333\n");
    // Each move shows where the plane was before it.
    Send(view, WM_MOUSEMOVE, CPoint(on.x + 20, on.y));
    EXPECT_EQ(status.GetPaneText(0).str(), "x= 333\n");
    Send(view, WM_MOUSEMOVE, CPoint(on.x + 30, on.y));
    const int moved = CBoxGrid::PlaneCoordinate(*box.grid.GetPlanes(0)[1]);
    // Without this check, a plane that never moved would pass the next comparison too.
    EXPECT_GT(moved, 333);
    // Repeating the same point makes the text catch up with the position that the previous move
    // left.
    Send(view, WM_MOUSEMOVE, CPoint(on.x + 30, on.y));
    EXPECT_EQ(status.GetPaneText(0).str(), "x= " + std::to_string(moved) + "\n");
    Send(view, WM_LBUTTONUP, CPoint(on.x + 30, on.y), 0);
    EXPECT_EQ(status.GetPaneText(0).str(), "");
}

} // namespace
