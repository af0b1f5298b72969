// Helpers of the tests that start the modeler's window: its start prepared in the test's own
// profile folder, and everything of it put away afterwards.
#pragma once

#include "model/BoxShape.h"
#include "platform/ui/Document.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

// The program's profile in a folder of the test, and the command line of a start without
// arguments.
inline void PrepareStart(CWinApp& app, const QTemporaryDir& profile)
{
    ASSERT_TRUE(profile.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    char name[] = "Quarvel";
    char* argv[] = {name};
    app.SetCommandLine(1, argv);
}

// The end of a test of the window: its document (if any) dropped unsaved, the windows and the
// resources gone, the list on display back to the materials.
inline void EndProgram(CWinApp& app, CDocument* doc)
{
    if (doc)
        doc->SetModifiedFlag(FALSE);
    app.ReleaseTemplates();
    AfxClearResources();
    AMBIANCES_SHOWN = false;
    AVERAGES_SHOWN = false;
}
