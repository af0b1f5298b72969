/*
 * Scrolls a view by means of a Qt scroll area whose bars hold the scroll position. SetScrollSizes
 * stores the extents, and UpdateBars turns them into bar ranges and steps, again after each resize
 * of the area. A moved bar invalidates the whole view, and OnPrepareDC then shifts the drawing by
 * the bar values. Until MakeWidget has run, the position reads as (0, 0) and requests to scroll
 * are dropped.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/ViewWidget.h"

#include <QScrollBar>

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

class CScrollView::ScrollArea : public ViewWidget<QAbstractScrollArea>
{
  public:
    ScrollArea(CScrollView* owner, QWidget* parent) : ViewWidget<QAbstractScrollArea>(owner, parent), m_view(owner)
    {
        setFrameShape(QFrame::NoFrame);
    }

  protected:
    // Replaces Qt's own handling, so no pixels are shifted; the deltas are not needed because
    // drawing reads the bars again.
    void scrollContentsBy(int, int) override { m_view->Invalidate(FALSE); }
    void resizeEvent(QResizeEvent* event) override
    {
        m_view->UpdateBars();
        ViewWidget<QAbstractScrollArea>::resizeEvent(event);
    }

  private:
    CScrollView* m_view;
};

QWidget* CScrollView::MakeWidget(QWidget* parent)
{
    m_area = new ScrollArea(this, parent);
    // The viewport is the client, not the area itself, since the bars lie outside the viewport.
    SetClientWidget(m_area->viewport());
    return m_area;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalSize = sizeTotal;
    m_pageSize = sizePage;
    m_lineSize = sizeLine;
    // Pages are settled before lines, which derive from them: a total of 2000 gives a page of 200
    // and a line of 20. A total of 50 gives 5 and 0, and UpdateBars raises the 0 to 1.
    if (m_pageSize.cx == 0)
        m_pageSize.cx = m_totalSize.cx / 10;
    if (m_pageSize.cy == 0)
        m_pageSize.cy = m_totalSize.cy / 10;
    if (m_lineSize.cx == 0)
        m_lineSize.cx = m_pageSize.cx / 10;
    if (m_lineSize.cy == 0)
        m_lineSize.cy = m_pageSize.cy / 10;
    UpdateBars();
    Invalidate(TRUE);
}

void CScrollView::UpdateBars()
{
    if (!m_area)
        return;
    // The size with both bars hidden, so the result does not depend on which bars show at the
    // moment.
    const QSize client = m_area->maximumViewportSize();
    QScrollBar* h = m_area->horizontalScrollBar();
    QScrollBar* v = m_area->verticalScrollBar();
    // A bar takes room from the other direction once it shows.
    int width = client.width();
    int height = client.height();
    bool needH = m_totalSize.cx > width;
    bool needV = m_totalSize.cy > height;
    // With a client of 200 x 100, bars 15 thick and a total of 250 x 95, the width overflows; the
    // horizontal bar leaves 85 of the height, so the vertical bar is needed too.
    if (needH && !needV)
        needV = m_totalSize.cy > height - h->sizeHint().height();
    if (needV && !needH)
        needH = m_totalSize.cx > width - v->sizeHint().width();
    if (needV)
        width -= v->sizeHint().width();
    if (needH)
        height -= h->sizeHint().height();
    // The range ends where the far edge comes into view: a total of 250 in a width of 185 gives 0
    // to 65. A total that fits gives 0 to 0.
    h->setRange(0, std::max(0, static_cast<int>(m_totalSize.cx) - width));
    v->setRange(0, std::max(0, static_cast<int>(m_totalSize.cy) - height));
    h->setPageStep(std::max(1, static_cast<int>(m_pageSize.cx)));
    v->setPageStep(std::max(1, static_cast<int>(m_pageSize.cy)));
    h->setSingleStep(std::max(1, static_cast<int>(m_lineSize.cx)));
    v->setSingleStep(std::max(1, static_cast<int>(m_lineSize.cy)));
}

CPoint CScrollView::GetScrollPosition() const
{
    if (!m_area)
        return CPoint(0, 0);
    return CPoint(m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value());
}

int CScrollView::GetScrollPos(int nBar) const
{
    const CPoint position = GetScrollPosition();
    // A value other than SB_VERT answers for the horizontal bar.
    return nBar == SB_VERT ? position.y : position.x;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (!m_area)
        return;
    // Qt clamps the value to the bar's range, and a real change comes back through
    // scrollContentsBy, which repaints.
    m_area->horizontalScrollBar()->setValue(pt.x);
    m_area->verticalScrollBar()->setValue(pt.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC) {
        const CPoint position = GetScrollPosition();
        // At scroll position (30, 40) the point (30, 40) of the drawing lands on client (0, 0).
        pDC->SetViewportOrg(-position.x, -position.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}
