// A static text of a dialog (labels and units), on a QLabel.
#pragma once

#include "platform/ui/Wnd.h"

enum StaticStyle : DWORD { SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2 };

class CStatic : public CWnd
{
  public:
    explicit CStatic(DWORD style = SS_LEFT, QWidget* parent = nullptr);

  protected:
    CString WindowText() const override;
    void SetWindowTextDirect(const CString& text) override;
};
