// CDraw3D: the one view of the viewer, a scroll view that shows the results model of its document
// in 3-D. The left button drags the model round, three toolbar commands zoom, and every paint draws
// the display faces of the modes the document has on, back to front, through an off-screen bitmap
// (CResultView3D does the work; this class is its window).
//
// Each initial update (at start and at every new-document command) reads the results of
// "sample1" in the current folder afresh and trims the frame's menu.
//
// Ownership: the frame owns the view; the document owns the results model.
#pragma once

#include "platform/ui/ScrollView.h"
#include "viewer/ResultView3D.h"

class CMenu;
class CMyDrawDoc;

// The base name of the results the viewer shows, in the current folder.
extern const char* const RESULTS_BASE_NAME;
// The answer to a help request, in the view and in the document (Windows-1252).
extern const char* const VIEWER_HELP_MESSAGE;
// The answer to commands the viewer does not offer (Windows-1252).
extern const char* const FEATURE_UNAVAILABLE_MESSAGE;

// Takes "&Edition" and "&Affichage" out of the menu bar and leaves "&Quitter" alone in "&Fichier";
// popups are found by their first command, so trimming a trimmed menu changes nothing.
void TrimViewerMenu(CMenu* menuBar);

class CDraw3D : public CScrollView
{
    DECLARE_DYNCREATE(CDraw3D)

  public:
    CDraw3D();
    ~CDraw3D() override;

    CMyDrawDoc* GetDocument() const;

    // Scroll sizes, the fit, the document emptied, its path texts from RESULTS_BASE_NAME, the
    // results read (a failure has been shown to the user), the title, the hint and the menu.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    // Printing is not offered: the message, and FALSE.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // Help belongs to the modeler: the message (the help key here, the application's help service
    // for a help call), then the base.
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT) override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

    // The zoom commands, then the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // WM_PALETTE_CLOSED, posted by the palette's close box.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    void FitToWindow();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomToGeometry();
    LRESULT OnPaletteClosed(WPARAM wParam, LPARAM lParam);

    CResultView3D& Scene() { return m_scene; }

  private:
    void Zoom(double factor);

    CResultView3D m_scene;
};
