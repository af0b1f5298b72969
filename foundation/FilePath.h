// CFilePath: a path split into the parts the programs derive file names from: the whole path
// (trimmed of spaces, one trailing '.' dropped), the name without its extension, the extension
// (everything after the first '.' of the last component), the directory with its trailing
// separator, the drive ("C:") and the directory without the drive. Both '\' and '/' separate
// folders; the last separator of either kind ends the directory. The split is textual only: it
// never touches the file system. All parts are empty until a path is parsed.
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/TextString.h"

class CFilePath : public CBaseObject {
public:
    CFilePath();
#ifndef DRAVON_SOLVER_BUILD
    explicit CFilePath(const CTextString& path);
#endif
    ~CFilePath() override;

    // Recomputes every part from path.
    void Parse(const CTextString& path);

    CTextString GetFullPath() const { return m_fullPath; }
    CTextString GetName() const { return m_name; }
    CTextString GetExtension() const { return m_extension; }
    CTextString GetDirectory() const { return m_directory; }

private:
    // The drive and the directory without it are filled by the parse but read by nobody outside;
    // the tests look at them through this friend.
    friend struct FilePathParts;

    CTextString m_fullPath;
    CTextString m_name;
    CTextString m_extension;
    CTextString m_directory;
    CTextString m_drive;
    CTextString m_directoryWithoutDrive;
};
