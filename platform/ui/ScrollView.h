// CScrollView: a view larger than its window, with scroll bars over its total size. The
// drawing is offset by the scroll position (OnPrepareDC), mouse points stay in client
// coordinates (add GetScrollPosition for logical ones), and scrolling repaints the view.
#pragma once

#include "platform/ui/View.h"

enum ScrollBarId : int { SB_HORZ = 0, SB_VERT = 1 };

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

  public:
    static const SIZE sizeDefault;

    // Only MM_TEXT (pixels). A page of sizeDefault is a tenth of the total, a line a tenth of the
    // page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return CSize(m_totalSize.cx, m_totalSize.cy); }
    // The position of the client area's top left corner in the total area.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return GetScrollPosition(); }
    int GetScrollPos(int nBar) const;
    void ScrollToPosition(POINT pt);

    // Moves the drawing by minus the scroll position, then the base view's preparation.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    // Used by the view's widget after its size changed.
    void UpdateBars();

  protected:
    QWidget* MakeWidget(QWidget* parent) override;

  private:
    class ScrollArea;

    ScrollArea* m_area = nullptr; // the view's widget
    int m_nMapMode = MM_TEXT;
    SIZE m_totalSize{0, 0};
    SIZE m_pageSize{0, 0};
    SIZE m_lineSize{0, 0};
};
