/*
 * Puts one Qt widget behind each button style. The constructor picks the widget, attaches it and
 * forwards Qt's clicked signal to Notify. The other methods look the widget up again by its Qt
 * class, because a group box is no QAbstractButton and keeps its text as a title. Without a
 * fitting widget, reads give unchecked or an empty text and writes do nothing.
 */
#include "platform/ui/Button.h"

#include "platform/gdi/QtText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

CButton::CButton(DWORD style, QWidget* parent) : m_style(style)
{
    QAbstractButton* button = nullptr;
    switch (style) {
    case BS_GROUPBOX:
        // A group box is not connected, so m_connection stays empty and the destructor's
        // disconnect does nothing.
        AttachWidget(new QGroupBox(parent));
        return;
    case BS_AUTOCHECKBOX:
        button = new QCheckBox(parent);
        break;
    case BS_AUTORADIOBUTTON:
        button = new QRadioButton(parent);
        break;
    default: {
        auto* push = new QPushButton(parent);
        // Qt makes push buttons in a dialog auto-default, so the focused one would take Enter from
        // the BS_DEFPUSHBUTTON button.
        push->setAutoDefault(false);
        push->setDefault(style == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    AttachWidget(button);
    m_connection = QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
}

CButton::~CButton()
{
    QObject::disconnect(m_connection);
}

int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    if (button && button->isCheckable())
        button->setChecked(nCheck == BST_CHECKED);
}

void CButton::Click()
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget()))
        button->click();
}

CString CButton::WindowText() const
{
    if (auto* group = qobject_cast<QGroupBox*>(GetWidget()))
        return FromQString(group->title());
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    return button ? FromQString(button->text()) : CString();
}

void CButton::SetWindowTextDirect(const CString& text)
{
    if (auto* group = qobject_cast<QGroupBox*>(GetWidget()))
        group->setTitle(ToQString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(GetWidget()))
        button->setText(ToQString(text));
}
