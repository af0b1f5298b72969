// CAboutDlg: "A propos du logiciel ...", the program's name and version.
#pragma once

#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog
{
  public:
    explicit CAboutDlg(CWnd* pParentWnd = nullptr);
    ~CAboutDlg() override;

    // Caption "A propos de Lumitra"; "Lumitra V1.21a" and "Lumitra" in its two texts.
    BOOL OnInitDialog() override;
};
