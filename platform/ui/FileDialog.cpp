#include "platform/ui/FileDialog.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>

namespace
{

class QtFileDialogService : public CFileDialogService
{
  public:
    int Show(const FileDialogRequest& request, CString& chosenPath) override
    {
        QFileDialog dialog(request.owner);
        // Qt's own dialog speaks the programs' French (a desktop's dialog speaks the desktop's
        // language).
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!(request.flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.defaultExtension.IsEmpty())
            dialog.setDefaultSuffix(ToQString(request.defaultExtension));
        QStringList filters = QtNameFilters(request.filter);
        const QString name = ToQString(request.fileName);
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
            filters.prepend(name);
        else if (!name.isEmpty())
            dialog.selectFile(name);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        chosenPath = FromQString(dialog.selectedFiles().front());
        return IDOK;
    }
};

QtFileDialogService qtService;
CFileDialogService* current = &qtService;

// The part of a path after its last separator.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CFileDialogService& GetFileDialogService()
{
    return *current;
}

CFileDialogService* SetFileDialogService(CFileDialogService* service)
{
    CFileDialogService* previous = current;
    current = service ? service : &qtService;
    return previous;
}

QStringList QtNameFilters(const CString& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString name = parts[i];
        if (name.isEmpty())
            break;
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        // A name given without its patterns filters by itself ("*.*").
        if (patterns.isEmpty())
            patterns = name;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_request{bOpenFileDialog != FALSE, CString(lpszDefExt),
                CString(lpszFileName),    dwFlags,
                CString(lpszFilter),      pParentWnd ? pParentWnd->GetWidget() : nullptr}
{
}

int CFileDialog::DoModal()
{
    CString chosen;
    const int answer = GetFileDialogService().Show(m_request, chosen);
    if (answer != IDOK || chosen.IsEmpty())
        return IDCANCEL;
    m_path = chosen;
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    return CString(NameOf(m_path.str()));
}

CString CFileDialog::GetFileTitle() const
{
    const std::string name = NameOf(m_path.str());
    const size_t dot = name.rfind('.');
    return CString(dot == std::string::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFileExt() const
{
    const std::string name = NameOf(m_path.str());
    const size_t dot = name.rfind('.');
    return CString(dot == std::string::npos ? std::string() : name.substr(dot + 1));
}
