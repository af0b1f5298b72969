// CSplitterWnd: a static splitter, a grid of panes of fixed rows and columns, each holding a
// view; the user drags the bars between them, and every row keeps the same column widths.
//
// Ownership: the splitter owns the views it creates; the views attach to the context's document
// in the order of their creation.
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

class QSplitter;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)

  public:
    CSplitterWnd() = default;
    ~CSplitterWnd() override;

    // The grid inside pParentWnd (a frame: it fills the frame's client area); FALSE when the
    // splitter exists already or the counts are not positive.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A view of the class in the pane, sizeInit its first size; FALSE when the pane is taken,
    // outside the grid, or the view cannot be made.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    CWnd* GetPane(int row, int col) const;
    // While a pane's view is made: the pane's cell, which its widget goes into.
    QWidget* GetClientWidget() const override;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    // The id of a pane's view: AFX_IDW_PANE_FIRST + 16 row + column.
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

  private:
    void KeepColumnsTogether();

    int m_rows = 0;
    int m_cols = 0;
    QSplitter* m_splitter = nullptr;        // the rows, owned through CWnd's widget
    std::vector<QSplitter*> m_rowSplitters; // one per row, owned by m_splitter
    std::vector<QWidget*> m_cells;          // row-major, owned by the row splitters
    QWidget* m_creatingIn = nullptr;
    std::vector<std::unique_ptr<CView>> m_panes; // row-major; empty until CreateView
    std::vector<int> m_widths;
    std::vector<int> m_heights;
};
