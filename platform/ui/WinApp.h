// CWinApp: the application object of a window program (one global instance) and its start:
// AfxWinMain makes the Qt application, runs InitInstance and then the message loop.
//
// The profile (the registry key of the class library) is a QSettings file in the user's
// configuration folder, named after the registry key and the program; it keeps the recent-file
// list. Nothing is registered with the desktop at start-up: the shell registration calls are
// kept and do nothing (the desktop entry is installed with the programs).
//
// Commands the application handles after the frame and the views: "Nouveau" (OnFileNew),
// "Ouvrir..." (OnFileOpen), the recent files, print set-up (which this platform does not offer)
// and "Quitter".
#pragma once

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

// The command line as the framework understands it: nothing (a new document) or a file to open.
class CCommandLineInfo : public CObject
{
  public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // A parameter that is not a flag names the file to open (the first one only).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget
{
  public:
    // The application's name (the profile's and the message boxes' caption); null takes the
    // program's file name at start.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop until the main window closes; then ExitInstance's code.
    virtual int Run();
    virtual int ExitInstance();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Profile and recent files.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // Templates (owned from here on).
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // A new document or the file of the command line; FALSE when that fails (the program then
    // does not start).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The command line as the program was given it: its arguments separated by spaces.
    void SetCommandLine(int argc, char** argv);

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    // The class library's start-up calls that have nothing to do here.
    void Enable3dControlsStatic() {}
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL /*bCompat*/ = FALSE) {}

    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    // The frames, documents and templates go (before the Qt application does).
    void ReleaseTemplates();

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_lpCmdLine;

  private:
    void LoadRecentFiles();
    void SaveRecentFiles();

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<CString> m_recentFiles;
    std::vector<CString> m_arguments;
    CString m_exeName; // the profile's name
    UINT m_nMaxMRU = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's start: the Qt application, Qt's French texts, the command line, InitInstance,
// the message loop; answers the program's exit code.
int AfxWinMain(int argc, char** argv);
// The texts that Qt itself supplies (the buttons of message boxes, the file dialogs, the edit
// menus of the fields) in French, and Qt's formats of dates and sizes French, whatever the
// user's locale: the programs speak French throughout. Once per Qt application; FALSE when Qt's
// French translations are not installed (Qt then speaks English).
BOOL AfxLoadFrenchQtTexts();
