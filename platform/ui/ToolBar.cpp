/*
 * Builds a toolbar of QActions from a ToolBarTemplate and keeps m_buttons as its record, in which
 * separators have an entry with a null action. CreateEx comes first, then LoadToolBar, then
 * SetButtonStyle, which works on loaded buttons. A triggered button sends WM_COMMAND to the frame
 * found at loading time, and OnUpdateCmdUI refreshes the buttons through their command handlers.
 * DrawButtonStrip paints image strips in the layout that LoadToolBar cuts into icons.
 */
#include "platform/ui/ToolBar.h"

#include "platform/gdi/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include "platform/ui/CmdUI.h"

namespace
{

// The button face of the strips: shown as the bar's own background.
constexpr QRgb BUTTON_FACE = qRgb(192, 192, 192);

// Cuts one image out of the strip: with cx 16, index 2 covers x from 32 to 47. Pixels that match
// BUTTON_FACE exactly become transparent, so a picture cannot use that grey for itself.
QIcon ButtonIcon(const QImage& strip, int index, int cx, int cy)
{
    QPixmap pixmap = QPixmap::fromImage(strip.copy(index * cx, 0, cx, cy));
    pixmap.setMask(QBitmap::fromImage(strip.copy(index * cx, 0, cx, cy).createMaskFromColor(BUTTON_FACE)));
    return QIcon(pixmap);
}

} // namespace

QImage DrawButtonStrip(int cx, int cy, const std::vector<ButtonImage>& images)
{
    QImage strip(cx * static_cast<int>(images.size()), cy, QImage::Format_RGB32);
    strip.fill(BUTTON_FACE);
    QPainter painter(&strip);
    // Antialiasing would blend edges with the face colour; ButtonIcon masks exact matches only, so
    // the blended pixels would remain as a fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < images.size(); ++i) {
        // Saving and restoring around each callback keeps its pen, clip and transform from
        // reaching the next image.
        painter.save();
        painter.translate(static_cast<int>(i) * cx, 0);
        // Set after the translation, so the clip is in the image's own coordinates and a callback
        // drawing past cx or cy does not spill into its neighbour.
        painter.setClipRect(0, 0, cx, cy);
        painter.setPen(Qt::black);
        images[i](painter);
        painter.restore();
    }
    return strip;
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, CRect /*rcBorders*/, UINT nID)
{
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (!frame || !frame->GetMainWindow() || m_toolbar)
        return FALSE;
    // If CreateBar fails, the widget is deleted and m_toolbar stays null, so CreateEx can be
    // called again.
    auto* toolbar = new QToolBar(frame->GetMainWindow());
    if (!CreateBar(toolbar, pParentWnd, dwStyle, nID)) {
        delete toolbar;
        return FALSE;
    }
    m_toolbar = toolbar;
    toolbar->setFloatable(true);
    frame->DockControlBar(this);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const ToolBarTemplate* toolbar = AfxFindToolBar(nIDResource);
    return toolbar ? LoadToolBar(*toolbar) : FALSE;
}

BOOL CToolBar::LoadToolBar(const ToolBarTemplate& toolbar)
{
    if (!m_toolbar)
        return FALSE;
    const QImage strip = toolbar.bitmap ? toolbar.bitmap() : QImage();
    // Separators use no image: buttons 100, 0, 101 with cx 16 need a strip at least 32 wide.
    const auto images = std::count_if(toolbar.buttons.begin(), toolbar.buttons.end(), [](UINT id) { return id != 0; });
    // These checks come before the bar is cleared, so a load that fails here keeps the buttons
    // already shown. A template without a bitmap function fails too, through the null image.
    if (strip.isNull() || strip.width() < images * toolbar.cx || strip.height() < toolbar.cy)
        return FALSE;
    m_toolbar->setObjectName(QStringLiteral("toolbar%1").arg(toolbar.id));
    m_toolbar->setIconSize(QSize(toolbar.cx, toolbar.cy));
    m_toolbar->clear();
    m_buttons.clear();
    int image = 0;
    CFrameWnd* frame = GetDockingFrame();
    for (const UINT id : toolbar.buttons) {
        if (id == ID_SEPARATOR) {
            m_toolbar->addSeparator();
            // Separators take up an index, so positions in m_buttons match those in the template's
            // list.
            m_buttons.push_back(Button{0, TBBS_SEPARATOR, nullptr});
            continue;
        }
        CString text;
        AfxLoadString(id, text);
        // The image counter advances for real buttons only, unlike the button index. For a string
        // "Open a file\nOpen", part 1 becomes label and tooltip, and part 0 the status tip.
        QAction* action = m_toolbar->addAction(ButtonIcon(strip, image++, toolbar.cx, toolbar.cy),
                                               ToQString(ResourceSubString(text, 1)));
        action->setObjectName(QStringLiteral("button%1").arg(id));
        action->setData(id);
        action->setToolTip(ToQString(ResourceSubString(text, 1)));
        action->setStatusTip(ToQString(ResourceSubString(text, 0)));
        // The frame pointer is captured as it is now, so the bar needs its frame before loading;
        // with a null frame clicks do nothing. WM_COMMAND carries the low 16 bits of the id.
        QObject::connect(action, &QAction::triggered, action, [frame, id] {
            if (frame)
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
        });
        m_buttons.push_back(Button{id, TBBS_BUTTON, action});
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // Zero is refused because separators are stored with id 0 and would match it.
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].id == nIDFind && nIDFind != 0)
            return i;
    return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Separators have no action, so they are passed over just like an index outside the bar.
    if (nIndex < 0 || nIndex >= GetCount() || !m_buttons[static_cast<size_t>(nIndex)].action)
        return;
    // The separator bit is masked out because an entry with an action must not pass for a
    // separator. The groups are then rebuilt, since one changed style can split a run of buttons
    // or join two.
    m_buttons[static_cast<size_t>(nIndex)].style = nStyle & ~static_cast<UINT>(TBBS_SEPARATOR);
    RegroupButtons();
}

// Makes an exclusive group of each unbroken run of TBBS_CHECKGROUP buttons. Styles group, group,
// plain, group give two groups, of two buttons and of one; a separator ends a run as well.
void CToolBar::RegroupButtons()
{
    // Old groups are dissolved first, so a button that has left its run is no longer unchecked by
    // its former neighbours.
    for (QActionGroup* group : m_groups) {
        for (QAction* action : group->actions())
            group->removeAction(action);
        delete group;
    }
    m_groups.clear();
    QActionGroup* current = nullptr;
    for (const Button& button : m_buttons) {
        if (!button.action) {
            current = nullptr;
            continue;
        }
        button.action->setCheckable((button.style & TBBS_CHECKBOX) != 0);
        // Compared with the full mask, so a button that has just some of these bits stays outside
        // the groups.
        if ((button.style & TBBS_CHECKGROUP) != TBBS_CHECKGROUP) {
            current = nullptr;
            continue;
        }
        if (!current) {
            current = new QActionGroup(m_toolbar);
            current->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            m_groups.push_back(current);
        }
        current->addAction(button.action);
    }
}

QAction* CToolBar::GetButtonAction(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].action : nullptr;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // A separator has no action to update, yet it still counts in the index given to the
        // handler.
        if (!m_buttons[i].action)
            continue;
        CActionCmdUI ui(m_buttons[i].action, m_buttons[i].id);
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
