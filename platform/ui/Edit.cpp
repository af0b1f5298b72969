/*
 * Drives a Qt line edit through edit-control messages and adds a one-step undo and a typing limit
 * that Qt does not know about. The small methods pack their arguments into SendMessage, which does
 * the work on the widget. Changes by the user arrive through the textChanged signal in
 * OnTextChanged; changes by the program run with m_putting set, so that the same signal is ignored
 * and not recorded twice. m_shownText must match the widget after each change, because the next
 * user change takes its undo text and its length comparison from it.
 */
#include "platform/ui/Edit.h"

#include "platform/gdi/QtText.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The largest text a single-line edit control takes.
constexpr int LARGEST_TEXT_LIMIT = 32767;

} // namespace

CEdit::CEdit(QWidget* parent)
{
    // The widget's own maximum is fixed at the largest limit. The adjustable limit lives in
    // m_limit and is applied in OnTextChanged, so lowering it does not cut text that is already
    // there.
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(LARGEST_TEXT_LIMIT);
    AttachWidget(edit);
    m_connection = QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { OnTextChanged(); });
}

CEdit::~CEdit()
{
    // The connected lambda holds this, so it must be gone before the members are, in case the
    // widget still sends a change.
    QObject::disconnect(m_connection);
}

QLineEdit* CEdit::GetLineEdit() const
{
    return static_cast<QLineEdit*>(GetWidget());
}

// Runs inside the widget's own signal, after the text has changed, so refusing a change means
// putting the former text back. The refusal neither touches the undo text nor notifies the owner.
void CEdit::OnTextChanged()
{
    if (m_putting)
        return;
    QLineEdit* edit = GetLineEdit();
    const int length = static_cast<int>(WindowText().GetLength());
    // The second test lets the user shorten a text that is already over the limit. With a limit of
    // 5 and 10 characters shown, deleting one gives 9, which is accepted, while typing one gives
    // 11, which is refused.
    if (length > m_limit && length > m_shownText.GetLength()) {
        // The limit stops typing only: a longer text put by the program stays as it is.
        const int caret = edit->cursorPosition() - (length - m_shownText.GetLength());
        PutText(m_shownText);
        // setText leaves the caret at the end, so it goes back to where it was before the typing.
        // With limit 5, an x typed into "abcde" at position 2 moves the caret to 3, and 3 - (6 -
        // 5) gives 2 again.
        edit->setCursorPosition(std::max(0, caret));
        return;
    }
    // A change by the user (typing, deleting, pasting): the text before it can be taken back.
    m_undoText = m_shownText;
    m_canUndo = true;
    // Must follow the copy into m_undoText, which needs the former value.
    m_shownText = WindowText();
    NotifyChange();
}

void CEdit::NotifyChange()
{
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
}

void CEdit::PutText(const CString& text)
{
    QLineEdit* edit = GetLineEdit();
    if (!edit)
        return;
    // setText emits textChanged before it returns; the flag makes OnTextChanged leave that signal
    // alone.
    m_putting = true;
    edit->setText(ToQString(text));
    m_putting = false;
    m_shownText = WindowText();
}

CString CEdit::WindowText() const
{
    QLineEdit* edit = GetLineEdit();
    return edit ? FromQString(edit->text()) : CString();
}

void CEdit::SetWindowTextDirect(const CString& text)
{
    const CString before = WindowText();
    PutText(text);
    // Cleared before the notification, so a handler of the owner already finds the undo buffer
    // empty. It is cleared even when the new text equals the old one.
    m_canUndo = false;
    if (WindowText() != before)
        NotifyChange();
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL /*bNoScroll*/)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

LRESULT CEdit::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QLineEdit* edit = GetLineEdit();
    if (!edit)
        return 0;
    switch (message) {
    case EM_UNDO: {
        if (!m_canUndo)
            return TRUE;
        // Swaps the two texts: after "ab" became "abc", undo shows "ab" and keeps "abc" for the
        // next undo. m_canUndo stays set for that reason.
        const CString current = WindowText();
        const CString restored = m_undoText;
        PutText(restored);
        m_undoText = current;
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
        NotifyChange();
        return TRUE;
    }
    case EM_CANUNDO:
        return m_canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_canUndo = false;
        return 0;
    case EM_SETSEL: {
        const int length = static_cast<int>(edit->text().size());
        // Going through the signed type brings a start of -1 back as -1, which the test below
        // relies on.
        int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int end = static_cast<int>(lParam);
        if (start == -1) {
            edit->deselect();
            return 0;
        }
        if (start < 0 || start > length)
            start = length;
        if (end < 0 || end > length)
            end = length;
        if (start == end)
            edit->setCursorPosition(end);
        else
            edit->setSelection(start, end - start);
        return 0;
    }
    // Reports the selection with the lower position first, whichever end holds the caret; without
    // a selection both positions are the caret. Either pointer may be null, and the result carries
    // both positions in 16 bits each.
    case EM_GETSEL: {
        int start = edit->cursorPosition();
        int end = start;
        if (edit->hasSelectedText()) {
            start = edit->selectionStart();
            end = start + static_cast<int>(edit->selectedText().size());
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SCROLLCARET:
        // The line edit keeps its caret in view by itself.
        return TRUE;
    case EM_REPLACESEL: {
        const CString before = WindowText();
        // insert replaces the selection, or inserts at the caret when there is none. With the flag
        // set the typing limit does not apply to it.
        m_putting = true;
        edit->insert(ToQString(CString(reinterpret_cast<const char*>(lParam))));
        m_putting = false;
        m_shownText = WindowText();
        // Without undo the former undo text no longer fits the text: it is forgotten.
        m_undoText = before;
        m_canUndo = wParam != 0;
        if (m_shownText != before)
            NotifyChange();
        return 0;
    }
    case EM_LIMITTEXT: {
        const int limit = static_cast<int>(wParam);
        m_limit = limit <= 0 || limit > LARGEST_TEXT_LIMIT ? LARGEST_TEXT_LIMIT : limit;
        return 0;
    }
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        return TRUE;
    default:
        return CWnd::SendMessage(message, wParam, lParam);
    }
}
