/*
 * Builds a grid of panes from nested Qt splitters: a vertical one stacks the rows, and each row is
 * a horizontal one holding its cells. CreateStatic has to succeed before CreateView, which makes a
 * view from its runtime class, places it in a cell and keeps it in m_panes. During that step
 * m_creatingIn turns GetClientWidget towards the cell. Dragging a bar in one row copies that row's
 * widths to the others.
 */
#include "platform/ui/SplitterWnd.h"

#include "platform/ui/FrameWnd.h"

#include <QSplitter>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::~CSplitterWnd()
{
    // The views go before the widgets that hold theirs.
    m_panes.clear();
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // m_splitter also marks the grid as created, so a second call fails and leaves the first grid
    // as it is.
    if (m_splitter || nRows < 1 || nCols < 1 || !pParentWnd)
        return FALSE;
    m_rows = nRows;
    m_cols = nCols;
    m_splitter = new QSplitter(Qt::Vertical, pParentWnd->GetClientWidget());
    m_splitter->setObjectName(QStringLiteral("splitter%1").arg(nID));
    m_splitter->setChildrenCollapsible(false);
    AttachWidget(m_splitter);
    SetDlgCtrlID(static_cast<int>(nID));
    for (int row = 0; row < nRows; ++row) {
        // A QSplitter takes in a widget created with it as parent, so the row needs no addWidget
        // call.
        auto* rowSplitter = new QSplitter(Qt::Horizontal, m_splitter);
        rowSplitter->setObjectName(QStringLiteral("splitterRow%1").arg(row));
        rowSplitter->setChildrenCollapsible(false);
        for (int col = 0; col < nCols; ++col) {
            auto* cell = new QWidget(rowSplitter);
            cell->setObjectName(QStringLiteral("pane%1_%2").arg(row).arg(col));
            auto* layout = new QVBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            rowSplitter->addWidget(cell);
            m_cells.push_back(cell);
        }
        m_rowSplitters.push_back(rowSplitter);
    }
    m_panes.resize(static_cast<size_t>(nRows * nCols));
    m_widths.assign(static_cast<size_t>(nCols), 0);
    m_heights.assign(static_cast<size_t>(nRows), 0);
    // Has to follow the loop, because it connects the rows already listed in m_rowSplitters.
    KeepColumnsTogether();
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->SetClientWindow(m_splitter);
    m_splitter->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CSplitterWnd::KeepColumnsTogether()
{
    // Qt emits splitterMoved for moved handles, not for setSizes, so copying the sizes does not
    // set off the other rows in turn.
    for (QSplitter* moved : m_rowSplitters)
        QObject::connect(moved, &QSplitter::splitterMoved, moved, [this, moved] {
            const QList<int> sizes = moved->sizes();
            for (QSplitter* other : m_rowSplitters)
                if (other != moved && other->sizes() != sizes)
                    other->setSizes(sizes);
        });
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (!m_splitter || row < 0 || col < 0 || row >= m_rows || col >= m_cols || !pViewClass)
        return FALSE;
    // Row-major index: row 1, column 2 in a grid of 3 columns is 1 * 3 + 2 = 5.
    auto& pane = m_panes[static_cast<size_t>(row * m_cols + col)];
    if (pane)
        return FALSE;
    // Held as a CObject until the cast proves it a view; an object of another class is destroyed
    // on return.
    std::unique_ptr<CObject> object(pViewClass->CreateObject());
    auto* view = dynamic_cast<CView*>(object.get());
    if (!view)
        return FALSE;
    // Ownership moves to a CView pointer here, with no return in between. If Create fails, owned
    // destroys the view and the pane stays free for another try.
    object.release();
    std::unique_ptr<CView> owned(view);
    QWidget* cell = m_cells[static_cast<size_t>(row * m_cols + col)];
    const RECT rect{0, 0, sizeInit.cx, sizeInit.cy};
    // The view is created with this splitter as parent, so the cell must be in place before Create
    // and is reset straight after it, on failure too.
    m_creatingIn = cell;
    const BOOL created = view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this,
                                      static_cast<UINT>(IdFromRowCol(row, col)), pContext);
    m_creatingIn = nullptr;
    if (!created)
        return FALSE;
    cell->layout()->addWidget(view->GetWidget());
    pane = std::move(owned);

    // The largest request wins: a column asked for 100 and then 150 stands at 150. Each new view
    // applies the sizes to the whole grid again, so bars dragged before that lose their place. Qt
    // treats the numbers as proportions when they do not add up to the room available.
    m_widths[static_cast<size_t>(col)] = std::max(m_widths[static_cast<size_t>(col)], static_cast<int>(sizeInit.cx));
    m_heights[static_cast<size_t>(row)] = std::max(m_heights[static_cast<size_t>(row)], static_cast<int>(sizeInit.cy));
    const QList<int> widths(m_widths.begin(), m_widths.end());
    for (QSplitter* each : m_rowSplitters)
        each->setSizes(widths);
    m_splitter->setSizes(QList<int>(m_heights.begin(), m_heights.end()));
    return TRUE;
}

QWidget* CSplitterWnd::GetClientWidget() const
{
    return m_creatingIn ? m_creatingIn : GetWidget();
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    // Null means either outside the grid or not yet filled. Before CreateStatic both counts are 0,
    // so each index is outside.
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return nullptr;
    return m_panes[static_cast<size_t>(row * m_cols + col)].get();
}
