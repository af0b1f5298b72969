// File dialogs: the open and save dialogs of the class library. Choosing a file is a modal
// answer, so it goes through a service: Qt's dialog in the programs, a scripted double in the
// tests.
//
// Filters are the class library's: pairs of a name and its patterns separated by '|', ended by
// "||" ("Quarvel Files (*.pvx)|*.pvx|*.*||").
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

enum FileDialogFlags : DWORD {
    OFN_READONLY = 0x0001,
    OFN_OVERWRITEPROMPT = 0x0002,
    OFN_HIDEREADONLY = 0x0004,
    OFN_PATHMUSTEXIST = 0x0800,
    OFN_FILEMUSTEXIST = 0x1000,
};

// What a dialog is asked to show.
struct FileDialogRequest {
    bool open;                // open dialog, else save dialog
    CString defaultExtension; // without its dot; added to a name typed without one
    CString fileName;         // the proposed name; a name with wildcards ("*.pvx") only filters
    DWORD flags;
    CString filter;
    QWidget* owner; // null for none
};

class CFileDialogService
{
  public:
    virtual ~CFileDialogService() = default;
    // IDOK with the chosen path, or IDCANCEL.
    virtual int Show(const FileDialogRequest& request, CString& chosenPath) = 0;
};

CFileDialogService& GetFileDialogService();
// Installs a service (not owned) and returns the one it replaces; null puts the Qt one back.
CFileDialogService* SetFileDialogService(CFileDialogService* service);

class CFileDialog
{
  public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK when a file was chosen, IDCANCEL otherwise.
    virtual int DoModal();
    // The chosen file: its whole path, its name, the name without extension, the extension.
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;

    const FileDialogRequest& GetRequest() const { return m_request; }

  private:
    FileDialogRequest m_request;
    CString m_path;
};

// The Qt name filters of a class-library filter, one per type, each showing its patterns once:
// "Quarvel Files (*.pvx)|*.pvx|*.*||" gives "Quarvel Files (*.pvx)" and "*.*".
QStringList QtNameFilters(const CString& filter);
