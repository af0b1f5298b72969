/*
 * Holds one global application pointer, set when a CWinApp is constructed, and drives the program
 * through it. AfxWinMain creates Qt first, hands the arguments to the application, then lets
 * InitInstance decide between Run and ExitInstance. Commands arrive in OnCmdMsg and end in
 * OpenDocumentFile, which hands the work to the first template. Profile calls open the settings
 * afresh each time under m_pszRegistryKey and m_exeName, so SetRegistryKey and SetCommandLine must
 * come before the first profile access. The recent-file list is kept in memory and written back
 * after each change.
 */
#include "platform/ui/WinApp.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace
{

CWinApp* theApplication = nullptr;

constexpr const char* RECENT_FILE_SECTION = "Recent File List";
constexpr const char* FRENCH_QT_TEXTS = "frenchQtTexts";

QString ProfileKey(LPCTSTR section, LPCTSTR entry)
{
    // QSettings takes the slash as its group separator, so the first recent file has the key
    // "Recent File List/File1".
    return ToQString(CString(section)) + QLatin1Char('/') + ToQString(CString(entry));
}

CString ExeNameOf(const CString& path)
{
    const std::string& s = path.str();
    // Both separators count: "/opt/bin/prog" gives "prog", and a path without a separator is
    // returned whole.
    const size_t slash = s.find_last_of("/\\");
    return CString(slash == std::string::npos ? s : s.substr(slash + 1));
}

} // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL /*bLast*/)
{
    // Once a file is set, later parameters are ignored: for "a.dat b.dat" only a.dat is opened. A
    // caller's FileNothing is still replaced by a file parameter.
    if (bFlag || !pszParam || m_nShellCommand == FileOpen)
        return;
    m_nShellCommand = FileOpen;
    m_strFileName = CString(pszParam);
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    theApplication = this;
}

CWinApp::~CWinApp()
{
    ReleaseTemplates();
    // Another application object constructed later may have taken the pointer over; it must then
    // stay.
    if (theApplication == this)
        theApplication = nullptr;
}

CWinApp* AfxGetApp()
{
    return theApplication;
}

CWnd* AfxGetMainWnd()
{
    return theApplication ? theApplication->m_pMainWnd : nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Without a main window the loop is not entered and the exit code is asked for directly. The
    // value returned by exec is dropped, as the exit code comes from ExitInstance.
    if (m_pMainWnd && QApplication::instance())
        QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::ReleaseTemplates()
{
    // Cleared before the templates are destroyed, so that AfxGetMainWnd answers null, not a dying
    // window, to code that runs during their destruction. A second call finds nothing left to do,
    // which lets both AfxWinMain and the destructor call it.
    m_pMainWnd = nullptr;
    m_templates.clear();
}

void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_arguments.clear();
    m_lpCmdLine.Empty();
    for (int i = 1; i < argc; ++i) {
        m_arguments.emplace_back(argv[i]);
        // The arguments are joined without quotes, so "-x" and "a b.dat" become "-x a b.dat" and
        // cannot be split again. ParseCommandLine therefore reads m_arguments.
        m_lpCmdLine += (i > 1 ? " " : "") + CString(argv[i]);
    }
    // A name given to the constructor wins, then the title string of the resources, then the
    // program's file name.
    if (m_pszAppName.IsEmpty()) {
        if (!AfxLoadString(AFX_IDS_APP_TITLE, m_pszAppName) && argc > 0)
            m_pszAppName = ExeNameOf(CString(argv[0]));
    }
    // The profile is named after the program file even when the displayed name differs, so
    // changing the title keeps the stored settings.
    m_exeName = argc > 0 ? ExeNameOf(CString(argv[0])) : m_pszAppName;
    AfxSetAppName(m_pszAppName);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        // Only a dash followed by something makes a flag: "-p" is passed on as "p" with bFlag
        // TRUE, while a lone "-" or "/tmp/a.dat" counts as a file name.
        const bool flag = argument.GetLength() > 1 && argument.str()[0] == '-';
        rCmdInfo.ParseParam(flag ? argument.str().c_str() + 1 : argument.str().c_str(), flag ? TRUE : FALSE,
                            i + 1 == m_arguments.size() ? TRUE : FALSE);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Goes through the virtual command route first, so a derived class can handle "new" its
        // own way; OnFileNew is the fallback.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // Success is judged by whether a main window exists, not by the document.
        return m_pMainWnd ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) ? TRUE : FALSE;
    case CCommandLineInfo::FileNothing:
    default:
        return TRUE;
    }
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != CN_COMMAND)
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    switch (nID) {
    case ID_FILE_NEW:
        return AfxRunCommand(pHandlerInfo, [&] { OnFileNew(); });
    case ID_FILE_OPEN:
        return AfxRunCommand(pHandlerInfo, [&] { OnFileOpen(); });
    case ID_FILE_PRINT_SETUP:
        return AfxRunCommand(pHandlerInfo, [&] { OnFilePrintSetup(); });
    case ID_APP_EXIT:
        return AfxRunCommand(pHandlerInfo, [&] { OnAppExit(); });
    default:
        break;
    }
    // The sixteen ids are consecutive and map to list positions: 0xE112 gives index 2, the third
    // file. An id beyond the current list is refused without asking the base class.
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16) {
        const size_t index = nID - ID_FILE_MRU_FILE1;
        if (index >= m_recentFiles.size())
            return FALSE;
        return AfxRunCommand(pHandlerInfo, [&] {
            // A copy is needed: opening a document may reorder the list, and the removal below
            // compares with this value while it moves the elements.
            const CString path = m_recentFiles[index];
            if (!OpenDocumentFile(path)) {
                // A recent file that no longer opens leaves the list.
                m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), path), m_recentFiles.end());
                SaveRecentFiles();
            }
        });
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_pszRegistryKey = CString(lpszRegistryKey);
}

namespace
{

std::unique_ptr<QSettings> OpenProfile(const CString& key, const CString& program)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ToQString(key),
                                       ToQString(program));
}

} // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    bool ok = false;
    // A missing entry or one that is not a number gives nDefault, but a stored 0 is returned as 0.
    // A negative value wraps on the conversion to UINT.
    const int value = OpenProfile(m_pszRegistryKey, m_exeName)->value(ProfileKey(lpszSection, lpszEntry)).toInt(&ok);
    return static_cast<UINT>(ok ? value : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    auto profile = OpenProfile(m_pszRegistryKey, m_exeName);
    profile->setValue(ProfileKey(lpszSection, lpszEntry), nValue);
    // setValue alone may leave the change in memory; sync writes it now, so that status can report
    // a failed write.
    profile->sync();
    return profile->status() == QSettings::NoError ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const QVariant value = OpenProfile(m_pszRegistryKey, m_exeName)->value(ProfileKey(lpszSection, lpszEntry));
    // The default stands in only for a missing entry; a stored empty string is returned empty.
    return value.isValid() ? FromQString(value.toString()) : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    auto profile = OpenProfile(m_pszRegistryKey, m_exeName);
    // Null deletes the entry, whereas an empty string is stored. SaveRecentFiles relies on the
    // deletion.
    if (lpszValue)
        profile->setValue(ProfileKey(lpszSection, lpszEntry), ToQString(CString(lpszValue)));
    else
        profile->remove(ProfileKey(lpszSection, lpszEntry));
    profile->sync();
    return profile->status() == QSettings::NoError ? TRUE : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The limit must be set before loading, since it bounds the entries read.
    m_nMaxMRU = nMaxMRU;
    LoadRecentFiles();
}

void CWinApp::LoadRecentFiles()
{
    m_recentFiles.clear();
    // Entries are numbered from 1, and gaps close up: File1 and File3 alone load as positions 0
    // and 1.
    for (UINT i = 1; i <= m_nMaxMRU; ++i) {
        const CString entry = CString("File") + CString(std::to_string(i));
        const CString path = GetProfileString(RECENT_FILE_SECTION, entry);
        if (!path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::SaveRecentFiles()
{
    // Runs to the limit, not to the list's size, so that leftover entries go: with a limit of 4
    // and three files, File4 is removed.
    for (UINT i = 1; i <= m_nMaxMRU; ++i) {
        const CString entry = CString("File") + CString(std::to_string(i));
        WriteProfileString(RECENT_FILE_SECTION, entry,
                           i <= m_recentFiles.size() ? static_cast<LPCTSTR>(m_recentFiles[i - 1]) : nullptr);
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // The limit is 0 until LoadStdProfileSettings is called, so nothing is recorded before that.
    if (m_nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    // Copied before the list changes, because the caller's pointer may lead into one of its
    // strings. With a limit of 4, adding C to A, B, C, D gives C, A, B, D; adding E instead gives
    // E, A, B, C.
    const CString path(lpszPathName);
    m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), path), m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
    SaveRecentFiles();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The list deletes the template later, so it must come from new and be added only once. The
    // first one added serves "new", "open" and the dialog's filter.
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    const CString filter =
        m_templates.empty() ? CString("Tous les fichiers (*.*)|*.*||") : m_templates.front()->GetFileFilter();
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, m_pMainWnd);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void CWinApp::OnFilePrintSetup()
{
    // No printer is driven on this platform: there is nothing to set up.
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // The handle is the name pointer itself: nothing is loaded, and the handle is good only as
    // long as the string it points to.
    return reinterpret_cast<HCURSOR>(const_cast<char*>(lpszCursorName));
}

int AfxWinMain(int argc, char** argv)
{
    // Must exist before any widget. Qt also takes the options it recognises out of argc and argv,
    // so SetCommandLine below sees only the rest.
    QApplication qtApplication(argc, argv);
    AfxLoadFrenchQtTexts();
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetCommandLine(argc, argv);
    // Run ends in ExitInstance too, so a refused start and a normal end both take their code from
    // it.
    const int code = app->InitInstance() ? app->Run() : app->ExitInstance();
    // The windows go while Qt is still there.
    app->ReleaseTemplates();
    return code;
}

BOOL AfxLoadFrenchQtTexts()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return FALSE;
    // The named child marks the work as done, so a repeated call installs no second translator.
    if (application->findChild<QTranslator*>(QLatin1String(FRENCH_QT_TEXTS), Qt::FindDirectChildrenOnly))
        return TRUE;
    const QLocale french(QLocale::French, QLocale::France);
    // Set before the texts are looked for, so formats are French even when the load fails and
    // FALSE is returned.
    QLocale::setDefault(french);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return FALSE;
    translator->setObjectName(QLatin1String(FRENCH_QT_TEXTS));
    // Owned by the application from here on, which removes it when it goes.
    translator->setParent(application);
    // installTranslator takes no ownership, and the parent set above now deletes the object;
    // release keeps the unique_ptr from deleting it as well.
    QCoreApplication::installTranslator(translator.release());
    return TRUE;
}
