// Message boxes of the window programs. A box is a modal answer, so it goes through a service:
// the Qt box in the programs, a scripted double in the tests (which then need no display and no
// one to click).
//
// Texts and captions are Windows-1252 bytes; the Qt service converts them at its edge.
#pragma once

#include "platform/core/String.h"

class QWidget;

// Buttons and icons of a box, one code of each combined.
enum MessageBoxStyle : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_ICONMASK = 0x00F0,
};
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;

// Answers of boxes and results of dialogs.
enum DialogAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class CMessageBoxService
{
  public:
    virtual ~CMessageBoxService() = default;
    // Shows the box, owned by the given window when there is one, and returns the button chosen.
    virtual int Show(QWidget* owner, const CString& text, const CString& caption, UINT nType) = 0;
};

// The service in use: the Qt one unless another was installed.
CMessageBoxService& GetMessageBoxService();
// Installs a service (not owned) and returns the one it replaces; null puts the Qt one back.
CMessageBoxService* SetMessageBoxService(CMessageBoxService* service);

// The caption of the application's boxes; empty until the application names itself.
void AfxSetAppName(const CString& name);
const CString& AfxGetAppName();

// A box of the application, with its name as caption. A box without an icon of its own gets the
// icon of its buttons as the class library gives it: the exclamation mark for OK and OK/Cancel,
// the question mark for the yes/no boxes.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int ShowMessageBox(QWidget* owner, const CString& text, const CString& caption, UINT nType);
