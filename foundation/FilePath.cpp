#include "foundation/FilePath.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The characters from start to the end of text (empty when start is at or past the end).
CTextString Tail(const CTextString& text, int start)
{
    return text.Mid(start, text.GetCharCount() - start);
}

} // namespace

CFilePath::CFilePath() = default;

#ifndef DRAVON_SOLVER_BUILD
CFilePath::CFilePath(const CTextString& path)
{
    Parse(path);
}
#endif

CFilePath::~CFilePath() = default;

void CFilePath::Parse(const CTextString& path)
{
    m_fullPath = path;
    m_fullPath.Trim();
    int n = m_fullPath.GetCharCount();
    if (n > 0 && *m_fullPath.CharAt(n - 1) == '.')
        m_fullPath.Truncate(--n);

    int separator = -1;
    for (int i = n - 1; i >= 0 && separator < 0; --i) {
        if (IsSeparator(*m_fullPath.CharAt(i)))
            separator = i;
    }
    const int dot = m_fullPath.Find('.', separator + 1);

    // The drive is judged on the path as given: "C:" alone names no drive.
    if (path.GetCharCount() > 2 && n >= 2 && *m_fullPath.CharAt(1) == ':')
        m_drive = m_fullPath.Mid(0, 2);
    else
        m_drive.Empty();

    if (separator < 0)
        m_directory.Empty();
    else
        m_directory = m_fullPath.Mid(0, separator + 1);
    const int nameStart = separator + 1;
    m_name = dot >= 0 ? m_fullPath.Mid(nameStart, dot - nameStart) : Tail(m_fullPath, nameStart);
    if (dot >= 0)
        m_extension = Tail(m_fullPath, dot + 1);
    else
        m_extension.Empty();

    if (m_directory.GetCharCount() == 0 || m_drive.GetCharCount() == 0)
        m_directoryWithoutDrive = m_directory;
    else
        m_directoryWithoutDrive = Tail(m_directory, 2);
}
