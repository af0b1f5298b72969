/*
 * Routes message boxes through one replaceable service, which starts as the built-in Qt one.
 * AfxMessageBox completes the style and supplies the stored application name as caption, then
 * ShowMessageBox hands everything to the current service. Callers that have an owner window or a
 * caption of their own enter at ShowMessageBox, which leaves the style as given.
 */
#include "platform/ui/MessageBox.h"

#include "platform/gdi/QtText.h"

#include <QMessageBox>

namespace
{

class QtMessageBoxService : public CMessageBoxService
{
  public:
    int Show(QWidget* owner, const CString& text, const CString& caption, UINT nType) override
    {
        QMessageBox box(owner);
        box.setText(ToQString(text));
        box.setWindowTitle(ToQString(caption));
        // The icon is a code, not a set of flags: 0x0030 is the exclamation mark although it
        // contains the bits of 0x0010 and 0x0020. The whole masked value must therefore be
        // compared.
        switch (nType & MB_ICONMASK) {
        case MB_ICONHAND:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONASTERISK:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            // A box closed with Escape or its close box answers its cancelling button.
            return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
        }
    }
};

QtMessageBoxService qtService;
CMessageBoxService* current = &qtService;
CString appName;

} // namespace

CMessageBoxService& GetMessageBoxService()
{
    return *current;
}

CMessageBoxService* SetMessageBoxService(CMessageBoxService* service)
{
    CMessageBoxService* previous = current;
    // The previous pointer may be the built-in service itself, and handing it back later restores
    // it just as null does.
    current = service ? service : &qtService;
    return previous;
}

void AfxSetAppName(const CString& name)
{
    appName = name;
}

const CString& AfxGetAppName()
{
    return appName;
}

int ShowMessageBox(QWidget* owner, const CString& text, const CString& caption, UINT nType)
{
    return GetMessageBoxService().Show(owner, text, caption, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    // Only the style's missing icon is filled in: MB_YESNO (0x0004) becomes 0x0024 and MB_OK
    // becomes 0x0030, while 0x0014 stays as it is.
    if ((nType & MB_ICONMASK) == 0) {
        const UINT buttons = nType & MB_TYPEMASK;
        nType |= buttons == MB_OK || buttons == MB_OKCANCEL ? MB_ICONEXCLAMATION : MB_ICONQUESTION;
    }
    return ShowMessageBox(nullptr, CString(lpszText), AfxGetAppName(), nType);
}
