/*
 * Drives a QSlider and translates what the user does with it into trackbar scroll codes. Two Qt
 * signals, connected in the constructor, end in Report, which hands the code and the thumb
 * position to the owner's handler, if one is set. SetPos raises neither signal, which is why
 * positions set by the program stay silent.
 */
#include "platform/ui/SliderCtrl.h"

#include <QSlider>

CSliderCtrl::CSliderCtrl(DWORD style, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setPageStep(1);
    // TBS_TOP has an effect only together with TBS_AUTOTICKS; without the latter no ticks are
    // drawn.
    if (style & TBS_AUTOTICKS)
        slider->setTickPosition(style & TBS_TOP ? QSlider::TicksAbove : QSlider::TicksBelow);
    slider->setTickInterval(1);
    AttachWidget(slider);
    // Qt emits actionTriggered after moving the slider position but before changing the value, so
    // Report has to go through GetPos.
    m_action = QObject::connect(slider, &QSlider::actionTriggered, slider, [this](int action) {
        switch (action) {
        // Growing positions count as "down": a step that adds is TB_LINEDOWN, one that subtracts
        // TB_LINEUP.
        case QAbstractSlider::SliderSingleStepAdd:
            Report(TB_LINEDOWN);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            Report(TB_LINEUP);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            Report(TB_PAGEDOWN);
            break;
        case QAbstractSlider::SliderPageStepSub:
            Report(TB_PAGEUP);
            break;
        case QAbstractSlider::SliderToMinimum:
            Report(TB_TOP);
            break;
        case QAbstractSlider::SliderToMaximum:
            Report(TB_BOTTOM);
            break;
        case QAbstractSlider::SliderMove:
            Report(TB_THUMBTRACK);
            break;
        default:
            break;
        }
    });
    m_release = QObject::connect(slider, &QSlider::sliderReleased, slider, [this] { Report(TB_ENDTRACK); });
}

CSliderCtrl::~CSliderCtrl()
{
    // Both lambdas capture this, so they are cut off before the members go; a later signal from
    // the slider would otherwise reach a destroyed control.
    QObject::disconnect(m_action);
    QObject::disconnect(m_release);
}

QSlider* CSliderCtrl::GetSlider() const
{
    return static_cast<QSlider*>(GetWidget());
}

void CSliderCtrl::Report(UINT code)
{
    if (m_scroll)
        m_scroll(code, static_cast<UINT>(GetPos()));
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL /*bRedraw*/)
{
    if (QSlider* slider = GetSlider())
        slider->setRange(nMin, nMax);
}

int CSliderCtrl::GetRangeMin() const
{
    return GetSlider() ? GetSlider()->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    return GetSlider() ? GetSlider()->maximum() : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
    // Qt clamps the position to the range, so SetRange belongs before SetPos.
    if (QSlider* slider = GetSlider())
        slider->setValue(nPos);
}

int CSliderCtrl::GetPos() const
{
    // The slider position moves with the thumb; the value follows only once a move is done.
    return GetSlider() ? GetSlider()->sliderPosition() : 0;
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    // Qt takes an interval of 0 as leave to choose the spacing itself, so zero and negative values
    // become 1.
    if (QSlider* slider = GetSlider())
        slider->setTickInterval(nFreq > 0 ? nFreq : 1);
}
