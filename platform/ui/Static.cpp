/*
 * Shows a text through a QLabel, which holds the only copy: the window text is read from the label
 * and written to it.
 */
#include "platform/ui/Static.h"

#include "platform/gdi/QtText.h"

#include <QLabel>

CStatic::CStatic(DWORD style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Without this Qt would guess the format and might render a text containing tags as rich text.
    label->setTextFormat(Qt::PlainText);
    // The style is compared as a whole, so values other than SS_CENTER and SS_RIGHT align left.
    const Qt::Alignment across = style == SS_CENTER  ? Qt::AlignHCenter
                                 : style == SS_RIGHT ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    AttachWidget(label);
}

CString CStatic::WindowText() const
{
    auto* label = qobject_cast<QLabel*>(GetWidget());
    return label ? FromQString(label->text()) : CString();
}

void CStatic::SetWindowTextDirect(const CString& text)
{
    if (auto* label = qobject_cast<QLabel*>(GetWidget()))
        label->setText(ToQString(text));
}
