// CView: a window that shows a document. It paints through a device context into the window's
// paint surface (a picture the size of its client area, white before every paint), exactly as a
// dialog's client area does, and turns the mouse and the keyboard into the class library's
// handlers: left button down, up and double click and every move in client coordinates, the
// context menu in screen coordinates, size changes, the help key.
//
// Painting: Invalidate and InvalidateRect mark parts of the client area; the next paint erases
// them and runs OnDraw, and the picture changes only inside them. What a client device context
// draws between paints (feedback drawn in R2_NOT) therefore stays until it is drawn again or
// its part is invalidated.
//
// Commands: WM_COMMAND (a context menu the view tracks, or the frame's routing) goes to
// OnCmdMsg, which handles the print commands (refused unless OnPreparePrinting agrees; this
// platform prints nothing) and passes the rest to the document. A view's own messages (user
// messages posted to it) reach SendMessage, which a derived view overrides for them.
//
// Ownership: the window that creates a view (a frame, a splitter) owns it; the view's widget
// belongs to its parent widget. The document only knows its views.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Help.h"
#include "platform/ui/Wnd.h"

#include <QRegion>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What the framework hands to the windows it makes for a document: the view's class and the
// document that the new views attach to.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The state of a print job; this platform starts none.
struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
};

// Cursors: the standard shapes by id, set while the mouse is captured.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32512});
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(std::uintptr_t{32515});
// The cursor of the window that has the mouse captured (or none); answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
// Ends a capture: the mouse goes back to the window under it and the cursor to the arrow.
BOOL ReleaseCapture();
CWnd* GetCapture();

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

  public:
    CView() = default;
    ~CView() override;

    // Makes the view's window inside pParentWnd (a frame or a splitter), attaches it to the
    // document of the context and runs OnCreate; FALSE when OnCreate answers -1. The class
    // name and window name are not used.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // 0 to go on, -1 to make the creation fail; the base accepts.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame window the view lies in (through any splitter); null before Create.
    CFrameWnd* GetParentFrame() const;

    // Draws the document; pDC is prepared by OnPrepareDC.
    virtual void OnDraw(CDC* pDC) = 0;
    // The base leaves the context as it is.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // After a document was made or opened through the framework; the base calls OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the base invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    // Printing: the base of OnPreparePrinting refuses (FALSE), the others do nothing.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // Commands: the view's own, then the document's; TRUE when handled (see CCmdTarget).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Handlers; the bases do nothing (the default processing).
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    virtual void OnSize(UINT nType, int cx, int cy);
    // The help key over the view (iCtrlId is the view's id); the base does nothing more.
    virtual BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // Opens the application's help (the help service).
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
    // Runs the paint: a paint device context, OnPrepareDC and OnDraw.
    virtual void OnPaint();

    // Keeps every mouse message in this view until ReleaseCapture; answers the previous owner.
    CWnd* SetCapture();

    void Invalidate(BOOL bErase = TRUE) override;
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) override;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    QWidget* GetClientWidget() const override { return m_client; }
    std::shared_ptr<QImage> GetPaintSurface() override;

    // Used by the view's widget: one paint of what is invalid, and the size of the client area.
    void PaintClient();
    void ClientResized();

  protected:
    // Makes the view's widget in parent and sets the client widget.
    virtual QWidget* MakeWidget(QWidget* parent);
    void SetClientWidget(QWidget* client) { m_client = client; }

  private:
    friend class CDocument;

    CDocument* m_pDocument = nullptr;
    QWidget* m_client = nullptr; // owned by the view's widget
    std::shared_ptr<QImage> m_surface;
    QRegion m_invalid;
};
