// Buttons of dialogs: push buttons (the default one answers Enter), check boxes, radio buttons and
// group boxes, on Qt's buttons. The radio buttons of one dialog form a single exclusive group. A click is notified to
// the owner as BN_CLICKED, as the owner's command handler receives it.
#pragma once

#include "platform/ui/Wnd.h"

#include <QMetaObject>

enum ButtonStyle : DWORD {
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_AUTOCHECKBOX = 0x3,
    BS_GROUPBOX = 0x7,
    BS_AUTORADIOBUTTON = 0x9,
};

enum ButtonCheck { BST_UNCHECKED = 0, BST_CHECKED = 1 };

class CButton : public CWnd
{
  public:
    // Makes the Qt button of the style, inside parent when one is given.
    explicit CButton(DWORD style = BS_PUSHBUTTON, QWidget* parent = nullptr);
    ~CButton() override;

    DWORD GetButtonStyle() const { return m_style; }
    int GetCheck() const;
    void SetCheck(int nCheck);

    // A click as the user makes it: check boxes and radio buttons change first, then the owner
    // is notified.
    void Click();

  protected:
    CString WindowText() const override;
    void SetWindowTextDirect(const CString& text) override;

  private:
    DWORD m_style;
    QMetaObject::Connection m_connection;
};
