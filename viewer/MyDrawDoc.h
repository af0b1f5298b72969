// CMyDrawDoc: the viewer's document. It holds the results model (the blocks, display faces and
// depth lists read from the solver's files), the path texts of the results it shows, the display
// flags of the four modes and the palette window, and answers the display commands of the
// "Drawing" toolbar and the commands the viewer does not offer.
//
// The document reads nothing itself: its view reads the results at each initial update. Display
// flags and the palette survive a new document.
//
// Ownership: the document owns the results model and the palette window with its grid.
#pragma once

#include "desktop/PaletteOwner.h"
#include "model/HyperGObject.h"
#include "platform/ui/Document.h"
#include "viewer/ResultModel.h"

#include <memory>

class CElementListDlg;

class CMyDrawDoc : public CDocument, public CPaletteOwner
{
    DECLARE_DYNCREATE(CMyDrawDoc)

  public:
    // Triangulated plots on, the other modes off, no palette; the screen fonts and the twelve
    // colour classes; failures of the reading shown in a message box with the stop icon.
    CMyDrawDoc();
    ~CMyDrawDoc() override;

    // The class library's own: the archive carries nothing, so opening only checks the file.
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Empties the display faces and the depth lists (the blocks stay for the next reading) and
    // clears the modified flag.
    void DeleteContents() override;
    // The palette goes first.
    void OnCloseDocument() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // 1000 by 12000 pixels, a page a tenth of it, a line a tenth of a page.
    void GetScrollSizes(CSize& total, CSize& page, CSize& line) const;
    // The path texts of a base name (full path, directory and name, extension, name, no-file flag).
    void SetPathTexts(const char* path);
    ResultDisplayModes DisplayModes() const;

    void OnShowCells();
    void OnShowCellPlots();
    void OnShowTrianglePlots();
    void OnShowMesh();
    // Closes the palette when it is shown, else opens a new one; then the shown flag toggles.
    void OnShowPalette();
    void CreatePalette();
    void ClosePalette();
    void OnFeatureUnavailable();
    void OnHelp();

    // The palette's owner: its close message goes to the first view. A click in the palette
    // changes nothing in the model; the views are only redrawn.
    CWnd* GetFirstView() override;
    void UpdateViews(bool rebuild) override;

    CElementListDlg* GetPalette() const { return m_palette.get(); }

    HyperGObject results;
    CString fullPath;
    CString basePath; // directory and name
    CString extension;
    CString name;
    BYTE noFile = 0;
    BYTE paletteShown = 0;
    BYTE showCells = 0;
    BYTE showCellPlots = 0;
    BYTE showTrianglePlots = 1;
    BYTE showMesh = 0;

  private:
    std::unique_ptr<CElementListDlg> m_palette;
};
