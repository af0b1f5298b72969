// CDocument: the data of a document/view program, shown by its views. The framework makes it
// from its document template, calls OnNewDocument for "Nouveau" and OnOpenDocument for an open
// by path (command line, recent file, open dialog of the application), and asks SaveModified
// before it discards a modified document (a new document, an open, closing the window).
//
// Ownership: the document template owns its document; the document knows its views (not owned)
// in the order in which they were attached, which is the order of their creation.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

  public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // A new, empty document: DeleteContents, not modified, no path.
    virtual BOOL OnNewDocument();
    // Checks that the file can be read (otherwise the file-error message and FALSE), then
    // DeleteContents and not modified. Documents read their own files: the archive carries nothing.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // The base writes nothing (documents write their own files) and clears the modified flag.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes the frames of the document's views and empties it.
    virtual void OnCloseDocument();
    // Empties the document; the base has nothing to empty.
    virtual void DeleteContents();

    // Offers to save a modified document: "Enregistrer les modifications apportées à <name>?"
    // with yes, no and cancel. Yes saves through DoFileSave; TRUE when the pending operation may
    // go on (saved, not modified, or no), FALSE when it is abandoned (cancel, or a failed save).
    virtual BOOL SaveModified();
    // The framework's save: DoSave with the document's path.
    virtual BOOL DoFileSave();
    // Saves under the path, or asks for one (the save dialog) when the path is empty; FALSE when
    // the dialog was cancelled or the save failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);

    BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // The path, and a title of its file name; the path goes into the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    // The title shows in the caption of the frame: "<title> - <application>".
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetTitle() const { return m_strTitle; }

    // Every view but pSender gets OnUpdate with the hint.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // The views in the order they were attached; GetNextView answers the view at pos and moves
    // pos on (null after the last).
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    void RemoveView(CView* pView);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

  private:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
};
