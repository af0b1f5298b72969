// CDialog: a dialog window made from a template, modal (DoModal) or modeless (Create), on a
// QDialog. The window holds the template's menu bar, if any, above a client area; the client
// area carries the controls, paints through a device context into its paint surface and turns
// the mouse into the class library's handlers (left button down, up and double click in client
// coordinates, the context menu in screen coordinates).
//
// Commands: buttons and menu items send WM_COMMAND; OnCommand gives IDOK to OnOK and IDCANCEL to
// OnCancel (also for Escape) and every other command to OnCmdMsg. The close box asks OnClose,
// which cancels unless a derived dialog does otherwise.
//
// Data exchange: OnInitDialog loads the controls (UpdateData(FALSE)); OnOK saves and validates
// them (UpdateData(TRUE)) and ends the dialog only when that succeeds.
//
// Ownership: the dialog owns its window and its controls. The window is destroyed when a modal
// run ends, by DestroyWindow, and with the dialog; the dialog object with its members lives on.
#pragma once

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

#include <map>
#include <memory>
#include <vector>

class CDataExchange;
class QDialog;

class CDialog : public CWnd
{
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Makes the window and its controls, runs OnInitDialog, shows the dialog and waits until it
    // ends; the result is the value given to EndDialog, or -1 when the window cannot be made.
    virtual int DoModal();
    // Makes the modeless window, hidden, and runs OnInitDialog.
    BOOL Create(CWnd* pParentWnd = nullptr);
    BOOL DestroyWindow();
    // Ends a modal run with the result; hides a modeless dialog.
    void EndDialog(int nResult);

    // Loads the controls from the members (FALSE) or saves and validates them (TRUE); FALSE when
    // a field was refused (its message has been shown and the field has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The control of an id, null when the template has none.
    CWnd* GetDlgItem(int nID) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    // Ticks one radio button of the ids first to last and clears the others.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    CMenu* GetMenu() const { return m_menu.get(); }
    const DialogTemplate& GetTemplate() const { return m_template; }
    bool IsModal() const { return m_modal; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Commands other than OK and cancel, with the id and the notification code; TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // Handlers of the client area; the base versions do nothing (the default processing).
    virtual void OnPaint();
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    // The close box; the base cancels.
    virtual void OnClose();
    // A trackbar moved by the user.
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    // The help key; the base sends ID_HELP to the dialog's commands, as the class library does.
    // A request that calls no help at all (a dialog without help of its own) opens the help at
    // its contents, so that the help key always gets an answer.
    virtual BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    QWidget* GetClientWidget() const override;
    std::shared_ptr<QImage> GetPaintSurface() override;
    // The colour the client area is erased with before every paint.
    static COLORREF GetBackgroundColour();

    // Used by the window's widgets: one paint of the client area into the surface, and a help
    // request about the widget with the focus.
    void PaintClient();
    void RequestHelp(QWidget* focus);

  protected:
    void LayOutWindow() override;

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;

  private:
    class Window;
    class Client;

    BOOL MakeWindow(CWnd* pParentWnd);
    void MakeControls();
    // OnHelpInfo, then the contents when it called no help.
    BOOL AnswerHelpRequest(HELPINFO* pHelpInfo);

    QDialog* m_dialog = nullptr; // our window, owned through CWnd's widget
    QWidget* m_client = nullptr;
    std::unique_ptr<CMenu> m_menu;
    std::map<int, std::unique_ptr<CWnd>> m_controls;
    std::vector<std::unique_ptr<CWnd>> m_statics; // the IDC_STATIC labels
    std::shared_ptr<QImage> m_surface;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = 0;
};
