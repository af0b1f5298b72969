// The drop-down list of dialogs, on a QComboBox that takes no typing. A choice by the user is
// notified to the owner as CBN_SELCHANGE; a selection set by the program is not, as on the
// original platform.
#pragma once

#include "platform/ui/Wnd.h"

#include <QMetaObject>

class QComboBox;

constexpr int CB_ERR = -1;

class CComboBox : public CWnd
{
  public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;

    QComboBox* GetComboBox() const;

    // The index of the added item, at the end of the list (the lists are not sorted).
    int AddString(LPCTSTR lpszString);
    void ResetContent();
    int GetCount() const;
    // CB_ERR when nothing is selected.
    int GetCurSel() const;
    // -1 clears the selection; CB_ERR for an index outside the list, which also clears it.
    int SetCurSel(int nSelect);
    void GetLBText(int nIndex, CString& rString) const;

  protected:
    CString WindowText() const override;

  private:
    QMetaObject::Connection m_connection;
};
