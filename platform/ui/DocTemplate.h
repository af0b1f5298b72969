// Document templates: the classes of a program's document, frame and view and the resource id
// of its menu, shortcut keys and document string ("window title\ndocument name\nnew-file
// name\nfilter name\n.extension\nfile-type id\nfile-type name"). The single-document template
// keeps one document and one frame for the program's life: every new or opened document reuses
// them.
//
// Ownership: the application owns its templates; a template owns its document and frame.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"

#include <memory>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
  public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // Makes a new document (no path) or opens one; null when that fails or is abandoned.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // TRUE when the part is present and not empty.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // The filter of the open dialog: the document type's, then every file.
    CString GetFileFilter() const;

    UINT GetResourceId() const { return m_nIDResource; }

  protected:
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    // The title of a new document: the document name of the string, else "Sans nom".
    void SetDefaultTitle(CDocument* pDocument);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate
{
  public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // With a document already there, it is offered for saving first (SaveModified). A failed
    // open leaves the document as it was, or a new one when the failure emptied it; the frame
    // made for a first document that fails is destroyed.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    // The frame and the document go, in that order (the views still know their document).
    void Release();

  private:
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};
