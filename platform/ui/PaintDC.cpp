/*
 * Draws on the window's paint surface, if any, and on destruction schedules a client repaint
 * unless m_pWnd is null.
 */
#include "platform/ui/PaintDC.h"

#include <QWidget>

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    if (pWnd)
        if (auto surface = pWnd->GetPaintSurface())
            AttachImage(std::move(surface));
}

CClientDC::~CClientDC()
{
    if (m_pWnd)
        if (QWidget* client = m_pWnd->GetClientWidget())
            client->update();
}
