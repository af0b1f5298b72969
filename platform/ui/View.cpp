/*
 * Paints a document view into an off-screen image and routes its mouse capture, commands and
 * printing. A paint event reaches PaintClient, which takes the region in m_invalid, whitens it in
 * m_surface, runs OnPaint and puts back the pixels outside it. Invalidate and InvalidateRect fill
 * that region, and GetPaintSurface marks everything when the size changes. The captured window and
 * its cursor are file-wide state, so one window at a time holds the mouse. Create has to come
 * first, because it makes the client widget the rest depends on.
 */
#include "platform/ui/View.h"

#include "platform/core/SystemMetrics.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ViewWidget.h"

#include <QPointer>

IMPLEMENT_DYNAMIC(CView, CWnd)

namespace
{

// Not owned; null while nothing is captured. The destructor of CView clears it, so it does not
// outlive its view.
CWnd* captureWindow = nullptr;
HCURSOR captureCursor = nullptr;

Qt::CursorShape ShapeOf(HCURSOR cursor)
{
    // These handles are small ids cast to pointers, so they are compared as numbers and must not
    // be dereferenced. Null also gives the arrow.
    return reinterpret_cast<std::uintptr_t>(cursor) == reinterpret_cast<std::uintptr_t>(IDC_CROSS) ? Qt::CrossCursor
                                                                                                   : Qt::ArrowCursor;
}

QRect ClientRect(const QWidget* client)
{
    return client ? QRect(0, 0, client->width(), client->height()) : QRect();
}

} // namespace

HCURSOR SetCursor(HCURSOR hCursor)
{
    const HCURSOR previous = captureCursor;
    captureCursor = hCursor;
    // Without a capture the cursor is only remembered. SetCapture does not apply it later, so
    // SetCursor belongs after SetCapture.
    if (captureWindow)
        if (QWidget* client = captureWindow->GetClientWidget())
            client->setCursor(ShapeOf(hCursor));
    return previous;
}

BOOL ReleaseCapture()
{
    // The cursor is reset first, because captureWindow is the way to the client widget.
    if (captureWindow)
        if (QWidget* client = captureWindow->GetClientWidget())
            client->unsetCursor();
    captureWindow = nullptr;
    captureCursor = nullptr;
    return TRUE;
}

CWnd* GetCapture()
{
    return captureWindow;
}

CView::~CView()
{
    if (captureWindow == this)
        ReleaseCapture();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::MakeWidget(QWidget* parent)
{
    auto* widget = new ViewWidget<QWidget>(this, parent);
    SetClientWidget(widget);
    return widget;
}

BOOL CView::Create(LPCTSTR /*lpszClassName*/, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext)
{
    if (GetWidget())
        return FALSE;
    // The widget is attached and the document joined before OnCreate runs, so an override can use
    // both.
    QWidget* parent = pParentWnd ? pParentWnd->GetClientWidget() : nullptr;
    QWidget* widget = MakeWidget(parent);
    widget->setObjectName(QStringLiteral("view%1").arg(nID));
    AttachWidget(widget);
    SetDlgCtrlID(static_cast<int>(nID));
    // An inverted rectangle gives size 0: left 50 and right 20 make -30, raised to 0.
    widget->setGeometry(rect.left, rect.top, std::max(0, static_cast<int>(rect.right - rect.left)),
                        std::max(0, static_cast<int>(rect.bottom - rect.top)));
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    CREATESTRUCT cs{lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    if (OnCreate(&cs) == -1) {
        // Undoes AddView, so the document does not keep a view whose creation failed.
        if (m_pDocument)
            m_pDocument->RemoveView(this);
        return FALSE;
    }
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    return 0;
}

CFrameWnd* CView::GetParentFrame() const
{
    return CFrameWnd::FromWidget(GetWidget());
}

void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
    Invalidate(TRUE);
}

BOOL CView::OnPreparePrinting(CPrintInfo* /*pInfo*/)
{
    return FALSE;
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Print commands stop here even when the view refuses the job; the document is not asked.
    if (nCode == CN_COMMAND && (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_DIRECT || nID == ID_FILE_PRINT_PREVIEW))
        return AfxRunCommand(pHandlerInfo, [&] {
            // No printer is driven on this platform: a view that accepts the job gets its
            // beginning and end, and no page.
            CPrintInfo info;
            info.m_bPreview = nID == ID_FILE_PRINT_PREVIEW ? TRUE : FALSE;
            info.m_bDirect = nID == ID_FILE_PRINT_DIRECT ? TRUE : FALSE;
            if (!OnPreparePrinting(&info))
                return;
            CClientDC dc(this);
            OnBeginPrinting(&dc, &info);
            OnEndPrinting(&dc, &info);
        });
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CView::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // The command id is the low word: 0x0001E101 gives 0xE101.
    return OnCmdMsg(LOWORD(static_cast<DWORD>(wParam)), CN_COMMAND, nullptr, nullptr);
}

void CView::OnLButtonDown(UINT, CPoint) {}
void CView::OnLButtonUp(UINT, CPoint) {}
void CView::OnLButtonDblClk(UINT, CPoint) {}
void CView::OnMouseMove(UINT, CPoint) {}
void CView::OnContextMenu(CWnd*, CPoint) {}
void CView::OnSize(UINT, int, int) {}

BOOL CView::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    return FALSE;
}

void CView::WinHelp(DWORD dwData, UINT nCmd)
{
    AfxWinHelp(dwData, nCmd);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

CWnd* CView::SetCapture()
{
    CWnd* previous = captureWindow;
    // The previous owner gets its cursor reset. A view that already holds the capture keeps its
    // cursor.
    if (previous && previous != this)
        ReleaseCapture();
    captureWindow = this;
    return previous;
}

void CView::Invalidate(BOOL /*bErase*/)
{
    m_invalid = QRegion(ClientRect(m_client));
    if (m_client)
        m_client->update();
}

void CView::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (!lpRect) {
        Invalidate(bErase);
        return;
    }
    // Right and bottom are exclusive: left 10 and right 30 make a width of 20, cut to 15 in a
    // client 25 wide.
    const QRect r = QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top)
                        .intersected(ClientRect(m_client));
    // Also catches a missing client, whose empty rectangle leaves nothing to intersect, before
    // m_client is used below.
    if (r.isEmpty())
        return;
    m_invalid += r;
    m_client->update(r);
}

LRESULT CView::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_HELP: {
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(), nullptr, 0, POINT{0, 0}};
        // The local info lives only for this call, so a handler must not keep the pointer.
        return OnHelpInfo(lParam ? reinterpret_cast<HELPINFO*>(lParam) : &info);
    }
    default:
        if (DispatchMouseMessage(this, message, wParam, lParam))
            return 0;
        return CWnd::SendMessage(message, wParam, lParam);
    }
}

std::shared_ptr<QImage> CView::GetPaintSurface()
{
    if (!m_client)
        return nullptr;
    // At least 1 x 1, because a QImage with a zero side is null and cannot be painted on.
    const QSize size(std::max(1, m_client->width()), std::max(1, m_client->height()));
    // A new size starts a new white image without copying the old picture, so all of it must be
    // drawn again.
    if (!m_surface || m_surface->size() != size) {
        const COLORREF white = GetSysColor(COLOR_WINDOW);
        m_surface = std::make_shared<QImage>(size, QImage::Format_RGB32);
        m_surface->fill(QColor(GetRValue(white), GetGValue(white), GetBValue(white)));
        m_invalid = QRegion(QRect(QPoint(0, 0), size));
    }
    return m_surface;
}

void CView::ClientResized()
{
    if (!m_client)
        return;
    OnSize(SIZE_RESTORED, m_client->width(), m_client->height());
    Invalidate(TRUE);
}

void CView::PaintClient()
{
    // Fetched before m_invalid is read, since a new surface marks itself wholly invalid.
    const std::shared_ptr<QImage> surface = GetPaintSurface();
    if (!surface || m_invalid.isEmpty())
        return;
    // Invalidations made while painting ask for the next paint.
    const QRegion invalid = m_invalid;
    m_invalid = QRegion();
    const QRect whole(QPoint(0, 0), surface->size());
    const bool partial = invalid != QRegion(whole);
    // OnDraw is not clipped, so a partial paint needs a full copy of the old pixels; a whole paint
    // saves that cost.
    QImage before;
    if (partial)
        before = surface->copy();
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    {
        // The block ends this painter before OnPaint draws, as Qt allows one active painter on an
        // image.
        QPainter painter(surface.get());
        painter.setClipRegion(invalid);
        painter.fillRect(whole, QColor(GetRValue(white), GetGValue(white), GetBValue(white)));
    }
    OnPaint();
    if (partial) {
        // OnDraw paints the whole picture; only the invalid parts change, as with a clipped paint.
        QPainter painter(surface.get());
        // With a 100 x 50 surface and the left 20 columns invalid, the right 80 columns get their
        // old pixels back.
        painter.setClipRegion(QRegion(whole) - invalid);
        painter.drawImage(0, 0, before);
    }
}
