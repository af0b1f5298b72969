// Device contexts of a window: the paint context that a paint handler opens and the client
// context for measuring or drawing outside painting. Both draw into the window's paint surface
// (a picture the size of its client area), which the window shows; a window without one gives a
// context that measures but draws nothing.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/ui/Wnd.h"

class CClientDC : public CDC
{
  public:
    explicit CClientDC(CWnd* pWnd);
    // Shows what was drawn.
    ~CClientDC() override;

  protected:
    CWnd* m_pWnd;
};

class CPaintDC : public CClientDC
{
  public:
    explicit CPaintDC(CWnd* pWnd) : CClientDC(pWnd) {}
    // The paint handler's drawing is shown by the painting that called it.
    ~CPaintDC() override { m_pWnd = nullptr; }
};
