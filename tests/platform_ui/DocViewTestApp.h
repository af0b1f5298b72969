// A tiny document/view program for the framework's tests: a document that counts what the
// framework asks of it and handles two commands, a scroll view that paints a red square and
// records the mouse, a plain frame, and their resources.
#pragma once

#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WinApp.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <string>
#include <vector>

constexpr UINT IDR_TEST = 900;
constexpr UINT ID_DOC_COMMAND = 32001;    // the document's, checked by its update handler
constexpr UINT ID_DOC_TOGGLE = 32002;     // the document's, toggles the check of ID_DOC_COMMAND
constexpr UINT ID_SHARED_COMMAND = 32003; // both the view and the document handle it
constexpr UINT ID_NO_HANDLER = 32004;

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)

  public:
    BOOL OnNewDocument() override;
    void DeleteContents() override { ++deleteCount; }
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    int newCount = 0;
    int deleteCount = 0;
    int commandCount = 0;
    int sharedCount = 0;
    bool checked = false;
    std::vector<std::string> saved;
};

class CTestView : public CScrollView
{
    DECLARE_DYNCREATE(CTestView)

  public:
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnLButtonDown(UINT, CPoint point) override { downs.push_back(point); }
    void OnLButtonDblClk(UINT, CPoint point) override { doubleClicks.push_back(point); }
    void OnMouseMove(UINT, CPoint point) override { moves.push_back(point); }
    void OnSize(UINT, int cx, int cy) override { lastSize = CSize(cx, cy); }

    CTestDoc* GetDocument() const { return static_cast<CTestDoc*>(CView::GetDocument()); }

    int initialUpdates = 0;
    int draws = 0;
    int sharedCount = 0;
    std::vector<CPoint> downs;
    std::vector<CPoint> doubleClicks;
    std::vector<CPoint> moves;
    CSize lastSize;
};

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
};

// Each test gets its own application (the one the framework finds), the test program's
// resources, a profile in a folder of its own and scripted modal answers.
class DocViewTest : public ::testing::Test
{
  protected:
    virtual const CRuntimeClass* FrameClass() const { return RUNTIME_CLASS(CTestFrame); }
    void SetUp() override;
    void TearDown() override;

    // Starts as the program does without arguments: a new document in its frame.
    void StartNew();
    CFrameWnd* Frame() const { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }
    CTestDoc* Doc() const { return Frame() ? dynamic_cast<CTestDoc*>(Frame()->GetActiveDocument()) : nullptr; }
    CTestView* View() const { return Frame() ? dynamic_cast<CTestView*>(Frame()->GetActiveView()) : nullptr; }

    QTemporaryDir profile;
    CWinApp app{"Essai"};
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
};
