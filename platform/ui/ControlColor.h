// The colours a dialog gives one of its controls. On the original platform the dialog answers a
// colour request before every paint of the control; here the colours are put once on the control's
// widget, which then paints with them until they are set again.
#pragma once

#include "platform/core/PlatformTypes.h"

class CWnd;

// The text and the face of a control: the field of an edit control, the closed box of a drop-down
// list.
void SetControlColors(CWnd* control, COLORREF text, COLORREF background);
// The open list of a drop-down list; nothing for another control.
void SetDropDownListColors(CWnd* combo, COLORREF text, COLORREF background);
