// Dialog data exchange: DoDataExchange calls these helpers for each field; loading puts the
// members into the controls, saving reads and validates them. A refused field shows the class
// library's French message, takes the focus with its text selected, and fails the exchange: the
// helpers after it do nothing, and UpdateData answers FALSE so that the dialog stays open.
#pragma once

#include "platform/core/String.h"

class CDialog;
class CWnd;

class CDataExchange
{
  public:
    CDataExchange(CDialog* pDlgWnd, int bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of an id, remembered as the one a failure puts the focus on; null when the
    // dialog has no such control.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Puts the focus on the last prepared control, selects its text and fails the exchange.
    void Fail();
    bool Failed() const { return m_failed; }
    CWnd* GetLastControl() const { return m_lastControl; }

    int m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

  private:
    CWnd* m_lastControl = nullptr;
    bool m_failed = false;
};

// Signed and unsigned whole numbers and texts. A number may stand between blanks; anything else,
// an empty field or a number out of range is refused with "Tapez un nombre entier." (signed) or
// "Veuillez entrer un entier positif." (unsigned).
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The position of a trackbar.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Loading limits what the user may type into the control; saving refuses a longer text with
// "Tapez %1 caractères au maximum.", %1 being the limit.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The messages, Windows-1252 bytes as in the programs' resources.
extern const char* const DDX_MESSAGE_INTEGER;
extern const char* const DDX_MESSAGE_UNSIGNED;
extern const char* const DDV_MESSAGE_MAX_CHARS;
