// The trackbar of dialogs, horizontal, on a QSlider. Every move by the user (keys, clicks, drag)
// is reported to the owner as a horizontal scroll with its code, the position already moved;
// positions set by the program are not reported.
#pragma once

#include "platform/ui/Wnd.h"

#include <QMetaObject>

#include <functional>

class QSlider;

// Trackbar styles a template may give.
enum SliderStyle : DWORD { TBS_AUTOTICKS = 0x0001, TBS_TOP = 0x0004 };

// Codes of the horizontal scroll a trackbar sends.
enum TrackbarCode : UINT {
    TB_LINEUP = 0,
    TB_LINEDOWN = 1,
    TB_PAGEUP = 2,
    TB_PAGEDOWN = 3,
    TB_THUMBPOSITION = 4,
    TB_THUMBTRACK = 5,
    TB_TOP = 6,
    TB_BOTTOM = 7,
    TB_ENDTRACK = 8,
};

class CSliderCtrl : public CWnd
{
  public:
    using ScrollHandler = std::function<void(UINT nSBCode, UINT nPos)>;

    explicit CSliderCtrl(DWORD style = 0, QWidget* parent = nullptr);
    ~CSliderCtrl() override;

    QSlider* GetSlider() const;
    void SetScrollHandler(ScrollHandler handler) { m_scroll = std::move(handler); }

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Kept inside the range.
    void SetPos(int nPos);
    // The position the thumb stands at, also while it is dragged.
    int GetPos() const;
    void SetTicFreq(int nFreq);

  private:
    void Report(UINT code);

    ScrollHandler m_scroll;
    QMetaObject::Connection m_action;
    QMetaObject::Connection m_release;
};
