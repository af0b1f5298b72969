/*
 * Registers the resources of a small program and starts it on a fresh application for each test.
 * SetUp prepares the profile and resources before it adds the template that ties them to the
 * document, frame and view classes; StartNew then has the framework create those objects. The
 * overrides count or record calls in public members, which the tests read afterwards.
 */
#include "DocViewTestApp.h"

#include <QApplication>

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CScrollView)
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

namespace
{

// TEST_MENU keeps the address of this pop-up, so it is defined first and lives as long.
const MenuPopupTemplate NESTED{"Plus", {{"Commande", ID_DOC_COMMAND}}};

const MenuTemplate TEST_MENU{
    IDR_TEST,
    {
        {"&Fichier", {{"&Nouveau\tCtrl+N", ID_FILE_NEW}, {"&Ouvrir...", ID_FILE_OPEN}, {}, {"&Quitter", ID_APP_EXIT}}},
        {"&Essai",
         {{"Commande", ID_DOC_COMMAND},
          {"Bascule", ID_DOC_TOGGLE},
          {"Commune", ID_SHARED_COMMAND},
          {"Sans suite", ID_NO_HANDLER},
          {"Plus", 0, &NESTED}}},
    },
};

const AcceleratorTemplate TEST_KEYS{IDR_TEST, {{"Ctrl+N", ID_FILE_NEW}, {"Ctrl+D", ID_DOC_COMMAND}}};

} // namespace

BOOL CTestDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    ++newCount;
    return TRUE;
}

BOOL CTestDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // The path is recorded before the base class saves, so an attempt that fails is listed too.
    saved.emplace_back(lpszPathName);
    return CDocument::OnSaveDocument(lpszPathName);
}

BOOL CTestDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // pExtra is a CCmdUI only under this code, so the cast must stay behind the test.
    if (nCode == CN_UPDATE_COMMAND_UI && nID == ID_DOC_COMMAND) {
        static_cast<CCmdUI*>(pExtra)->SetCheck(checked ? 1 : 0);
        return TRUE;
    }
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case ID_DOC_COMMAND:
            return AfxRunCommand(pHandlerInfo, [&] { ++commandCount; });
        case ID_DOC_TOGGLE:
            return AfxRunCommand(pHandlerInfo, [&] { checked = !checked; });
        case ID_SHARED_COMMAND:
            return AfxRunCommand(pHandlerInfo, [&] { ++sharedCount; });
        default:
            break;
        }
    }
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTestView::OnInitialUpdate()
{
    ++initialUpdates;
    // The sizes are set first, so the base class starts with a known scroll range.
    SetScrollSizes(MM_TEXT, CSize(1000, 1600));
    CScrollView::OnInitialUpdate();
}

void CTestView::OnDraw(CDC* pDC)
{
    ++draws;
    // The position is fixed because the device context already carries the scroll offset.
    const CRect square(10, 10, 30, 30);
    pDC->FillSolidRect(&square, RGB(255, 0, 0));
}

BOOL CTestView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && nID == ID_SHARED_COMMAND)
        return AfxRunCommand(pHandlerInfo, [&] { ++sharedCount; });
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void DocViewTest::SetUp()
{
    ASSERT_TRUE(profile.isValid());
    // The path must be redirected before the application loads its profile, or the test would use
    // the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    AfxAddStringResources({
        {IDR_TEST, "Essai\n\nEssai\nFichiers Essai (*.tst)\n.tst\nEssai.Document\nEssai Document"},
        {AFX_IDS_IDLEMESSAGE, "Pr\xEAt"},
    });
    AfxRegisterMenu(TEST_MENU);
    AfxRegisterAccelerators(TEST_KEYS);
    char name[] = "Essai";
    char* argv[] = {name};
    app.SetCommandLine(1, argv);
    app.SetRegistryKey("Essais");
    app.LoadStdProfileSettings(4);
    // FrameClass is virtual and is called here, not in a constructor, so a derived fixture's frame
    // is used.
    app.AddDocTemplate(
        new CSingleDocTemplate(IDR_TEST, RUNTIME_CLASS(CTestDoc), FrameClass(), RUNTIME_CLASS(CTestView)));
}

void DocViewTest::TearDown()
{
    app.ReleaseTemplates();
    AfxClearResources();
}

void DocViewTest::StartNew()
{
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    ASSERT_TRUE(app.ProcessShellCommand(info));
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    ASSERT_NE(View(), nullptr);
    // Pending show, size and paint events are delivered, so tests begin with a settled window.
    QApplication::processEvents();
}
