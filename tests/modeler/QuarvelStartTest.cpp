// Quarvel's start-up with its own document and panes: a new document in the main window, and a
// picture of it.
#include "modeler/MainFrm.h"
#include "modeler/ModelerResources.h"
#include "modeler/MyDrawApp.h"
#include "modeler/MyDrawDoc.h"
#include "modeler/MyDrawView.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>

// Runs the real application class from InitInstance to the release of its templates, with scripted
// message boxes and file dialogs in place before the start so that nothing waits for a user.
// Resources are registered before the application exists, and the inner block destroys it before
// they are cleared.
TEST(QuarvelStart, WithoutArgumentsTheMainWindowShowsANewDocumentInFourPanes)
{
    QTemporaryDir profile;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    RegisterModelerResources();
    {
        CMyDrawApp app;
        char name[] = "Quarvel";
        char* argv[] = {name};
        app.SetCommandLine(1, argv);
        ASSERT_TRUE(app.InitInstance());
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(dynamic_cast<CMyDrawDoc*>(frame->GetActiveDocument()), nullptr);
        // Pane (1, 1) is the last of the two-by-two splitter.
        EXPECT_NE(dynamic_cast<CMyDrawView*>(frame->m_wndSplitter.GetPane(1, 1)), nullptr);
        EXPECT_TRUE(boxes.boxes.empty()) << "the first document asks nothing";
        // Menu and toolbar states are refreshed and pending events handled first, so that the
        // picture shows the settled window.
        frame->OnIdleUpdateCmdUI();
        QApplication::processEvents();
        EXPECT_TRUE(SavePicture(frame->GetMainWindow()->grab().toImage(), "quarvel_start.png"));
        app.ReleaseTemplates();
    }
    AfxClearResources();
}
