// The widget of a view (internal to the window layer): shows the view's paint surface and hands
// the mouse, the context menu, size changes and the help key to the view. Base is QWidget for a
// plain view and QAbstractScrollArea for a scroll view, whose viewport is then the client area.
#pragma once

#include "platform/ui/FrameWnd.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/View.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <type_traits>

template <class Base> class ViewWidget : public Base
{
  public:
    ViewWidget(CView* owner, QWidget* parent) : Base(parent), m_owner(owner)
    {
        Client()->setMouseTracking(true);
        Client()->setFocusPolicy(Qt::StrongFocus);
        Client()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QWidget* Client()
    {
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>)
            return this->viewport();
        else
            return this;
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        m_owner->PaintClient();
        QPainter painter(Client());
        if (const auto surface = m_owner->GetPaintSurface())
            painter.drawImage(0, 0, *surface);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        m_owner->ClientResized();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!(event->flags() & Qt::MouseEventCreatedDoubleClick)) {
            Client()->setFocus(Qt::MouseFocusReason);
            // The pane the user works in is the one the frame's commands go to first.
            if (CFrameWnd* frame = m_owner->GetParentFrame())
                frame->SetActiveView(m_owner, FALSE);
        }
        ForwardMousePress(m_owner, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override { ForwardMouseRelease(m_owner, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { ForwardMouseDoubleClick(m_owner, event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner->OnMouseMove(MouseFlags(event), ClientPoint(event)); }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_owner->OnContextMenu(m_owner, CPoint(event->globalPos().x(), event->globalPos().y()));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, m_owner->GetDlgCtrlID(), nullptr, 0, POINT{0, 0}};
            m_owner->OnHelpInfo(&info);
            return;
        }
        Base::keyPressEvent(event);
    }

    CView* m_owner;
};
