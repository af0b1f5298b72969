/*
 * Keeps a non-editable QComboBox behind a list interface that works by index. The constructor
 * attaches the widget and forwards the user's choices to Notify; the other methods fetch it
 * through GetComboBox and check it for null. Without a widget they answer CB_ERR, zero or an empty
 * text.
 */
#include "platform/ui/ComboBox.h"

#include "platform/gdi/QtText.h"

#include <QComboBox>

CComboBox::CComboBox(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    AttachWidget(combo);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so SetCurSel notifies
    // nobody.
    m_connection = QObject::connect(combo, &QComboBox::activated, combo, [this] { Notify(CBN_SELCHANGE); });
}

CComboBox::~CComboBox()
{
    QObject::disconnect(m_connection);
}

QComboBox* CComboBox::GetComboBox() const
{
    return static_cast<QComboBox*>(GetWidget());
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return CB_ERR;
    combo->addItem(ToQString(CString(lpszString)));
    return combo->count() - 1;
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = GetComboBox())
        combo->clear();
}

int CComboBox::GetCount() const
{
    return GetComboBox() ? GetComboBox()->count() : 0;
}

int CComboBox::GetCurSel() const
{
    QComboBox* combo = GetComboBox();
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return CB_ERR;
    // With three items 0 to 2 are inside; 3 or -1 clears the selection and answers CB_ERR.
    const bool inside = nSelect >= 0 && nSelect < combo->count();
    combo->setCurrentIndex(inside ? nSelect : -1);
    return inside ? nSelect : CB_ERR;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* combo = GetComboBox();
    // An index outside the list empties rString instead of leaving its old text.
    rString = combo && nIndex >= 0 && nIndex < combo->count() ? FromQString(combo->itemText(nIndex)) : CString();
}

CString CComboBox::WindowText() const
{
    return GetComboBox() ? FromQString(GetComboBox()->currentText()) : CString();
}
