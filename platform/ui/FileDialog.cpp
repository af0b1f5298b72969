#include "platform/ui/FileDialog.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace
{

// The columns of Qt's file list.
constexpr int SIZE_COLUMN = 1;
constexpr int DATE_COLUMN = 3;

// The list's sizes and dates in the language of the rest of the dialog, the programs' French:
// Qt's file model writes them in the system's locale, which would give "0 bytes" and English
// dates beside French labels.
class LocalFileDetails : public QIdentityProxyModel
{
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == DATE_COLUMN)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            if (index.column() == SIZE_COLUMN && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The patterns a Qt name filter stands for: those between its last parentheses, or the whole text.
QString PatternsOf(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && filter.endsWith(QLatin1Char(')')))
        return filter.mid(open + 1, filter.size() - open - 2);
    return filter;
}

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
        // Owned by the dialog, which keeps using it to its end.
        dialog.setProxyModel(new LocalFileDetails(&dialog));
        QStringList filters = QtNameFilters(request.filter);
        // A proposed name with wildcards filters the list: by the type of the filter that has
        // those patterns, or by itself when none has them.
        const QString name = ToQString(request.fileName);
        QString selected;
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            for (const QString& filter : filters) {
                if (selected.isEmpty() && PatternsOf(filter) == name)
                    selected = filter;
            }
            if (selected.isEmpty()) {
                filters.prepend(name);
                selected = name;
            }
        } else if (!name.isEmpty()) {
            dialog.selectFile(name);
        }
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!selected.isEmpty())
            dialog.selectNameFilter(selected);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        chosenPath = FromQString(dialog.selectedFiles().front());
        return IDOK;
    }
};

QtFileDialogService qtService;
// Not null at any time: SetFileDialogService turns null into the Qt service, so
// GetFileDialogService can dereference it unchecked.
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
        // Each type shows its patterns once: a name that already ends with them, or that is
        // nothing but them, stands alone.
        if (name == patterns || name.endsWith(QStringLiteral("(%1)").arg(patterns)))
            filters << name;
        else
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
    // On cancel the path of an earlier successful call is kept.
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
    // The last dot divides the name: "a.b.pvx" has the title "a.b" and the extension "pvx".
    // GetFileExt cuts at the same dot; without a dot the title is the whole name and the extension
    // is empty.
    const size_t dot = name.rfind('.');
    return CString(dot == std::string::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFileExt() const
{
    const std::string name = NameOf(m_path.str());
    const size_t dot = name.rfind('.');
    return CString(dot == std::string::npos ? std::string() : name.substr(dot + 1));
}
