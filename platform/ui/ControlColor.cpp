/*
 * Colours a control by changing the palette of its Qt widget. Both entry points check their target
 * and hand its widget to Paint; a missing control or widget is ignored.
 */
#include "platform/ui/ControlColor.h"

#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPalette>

namespace
{

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void Paint(QWidget* widget, COLORREF text, COLORREF background)
{
    // Works on a copy of the widget's palette, so the roles not named below keep their colours.
    QPalette palette = widget->palette();
    // Styles draw an edit field with the base colour and a closed list box with the button colour.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, ToQColor(background));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, ToQColor(text));
    widget->setPalette(palette);
    // Qt leaves a plain widget's background unpainted unless this is set.
    widget->setAutoFillBackground(true);
}

} // namespace

void SetControlColors(CWnd* control, COLORREF text, COLORREF background)
{
    if (control && control->GetWidget())
        Paint(control->GetWidget(), text, background);
}

void SetDropDownListColors(CWnd* combo, COLORREF text, COLORREF background)
{
    // The open list is a separate view widget, which has its own palette.
    auto* box = dynamic_cast<CComboBox*>(combo);
    if (box && box->GetComboBox() && box->GetComboBox()->view())
        Paint(box->GetComboBox()->view(), text, background);
}
