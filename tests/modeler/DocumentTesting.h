// Helpers of the document's tests: a document with four panes that only record what the document
// tells them. The modal dialogs the document opens are answered with the table windows' helpers.
#pragma once

#include "model/CellBox.h"
#include "modeler/MyDrawDoc.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/View.h"
#include "tests/desktop/ListTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>


// A pane that records its number and its view, and how often it was invalidated.
class RecordingPane : public CView, public CDocumentPane {
public:
    void SetPaneNumber(int pane) override { paneNumber = pane; }
    int GetPaneNumber() const override { return paneNumber; }
    void SetViewNumber(int view) override { viewNumber = view; }
    void OnDraw(CDC*) override {}

    int paneNumber = -1;
    int viewNumber = VIEW_UNASSIGNED;
};

// The check mark an update handler sets.
class RecordingCmdUI : public CCmdUI {
public:
    void SetCheck(int nCheck) override { checked = nCheck; }
    int checked = -1;
};

// A document as the program holds one: four panes in the order of their creation, then the
// document of the start-up (no "Dimensionnement" dialog).
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (RecordingPane& pane : panes)
            doc.AddView(&pane);
        ASSERT_TRUE(doc.OnNewDocument());
    }

    CCellBox& Box() { return *doc.FirstCellBox(); }

    ScriptedMessageBoxes boxes;
    CMyDrawDoc doc;
    RecordingPane panes[PANE_COUNT];
};
