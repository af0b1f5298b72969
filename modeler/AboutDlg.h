// "A propos du logiciel": the program's name and version and its notice.
#pragma once

#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog
{
  public:
    explicit CAboutDlg(CWnd* pParentWnd = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;
    void OnPaint() override;
};

extern const DialogTemplate ABOUT_TEMPLATE;
