// The single-line edit control on a QLineEdit, with the control's own one-step undo: the undo
// buffer holds the text before the last change, EM_UNDO swaps it with the current text (so a second
// undo takes the undo back), EM_EMPTYUNDOBUFFER forgets it, and setting the window text empties it.
//
// Every change of the text, by the user or by a message (WM_SETTEXT, EM_UNDO, EM_REPLACESEL), is
// notified to the owner as EN_UPDATE and then EN_CHANGE.
#pragma once

#include "platform/ui/Wnd.h"

#include <QMetaObject>

class QLineEdit;

class CEdit : public CWnd {
public:
    // Makes the control's line edit, inside parent when one is given.
    explicit CEdit(QWidget* parent = nullptr);
    ~CEdit() override;

    QLineEdit* GetLineEdit() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    // The class library's members over the messages.
    BOOL CanUndo() const { return m_canUndo ? TRUE : FALSE; }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    // Positions beyond the text stand for its end; a start of -1 only removes the selection and
    // 0 to -1 selects everything. The caret goes to the end position.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // The most characters the user may type; 0 restores the largest limit. A longer text that the
    // program puts into the control is kept whole, as on the original platform.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }

protected:
    CString WindowText() const override;
    void SetWindowTextDirect(const CString& text) override;

private:
    void OnTextChanged();
    // Replaces the whole text without recording a user change.
    void PutText(const CString& text);
    void NotifyChange();

    QMetaObject::Connection m_connection;
    CString m_shownText;  // the text as of the last change
    CString m_undoText;   // the text before the last change
    bool m_canUndo = false;
    bool m_putting = false;
    int m_limit = 32767; // the most characters the user may type
};
