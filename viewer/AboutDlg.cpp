/*
 * Builds the about box's caption and both texts from VIEWER_NAME and VIEWER_VERSION once the base
 * class has set the dialog up, so these strings are composed in one place.
 */
#include "viewer/AboutDlg.h"

#include "viewer/ViewerResources.h"

CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CDialog(ABOUT_DIALOG_TEMPLATE, pParentWnd) {}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString name(VIEWER_NAME);
    SetWindowText(CString("A propos de ") + name);
    SetDlgItemText(IDC_ABOUT_VERSION, name + " V" + VIEWER_VERSION);
    SetDlgItemText(IDC_ABOUT_NAME, name);
    return TRUE;
}
