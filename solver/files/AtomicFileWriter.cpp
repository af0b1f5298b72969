#include "solver/files/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string CAtomicFileWriter::TemporaryName(const std::string& fileName)
{
    return fileName + ".tmp";
}

CAtomicFileWriter::CAtomicFileWriter(const char* fileName)
{
    if (!fileName)
        return;
    m_name = fileName;
    // A name that holds something other than a plain file (a device, a pipe, a symbolic link) is
    // written through, as a stream would: renaming over it would replace the thing itself.
    struct stat info = {};
    if (lstat(fileName, &info) == 0 && !S_ISREG(info.st_mode)) {
        m_file = std::fopen(fileName, "wb");
        m_good = m_file != nullptr;
        return;
    }
    m_temporary = TemporaryName(m_name);
    // A temporary that a killed run left, or anything else under that name, goes first: the new
    // file is made afresh and never written through a name that already exists.
    unlink(m_temporary.c_str());
    const int fd = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        close(fd);
        unlink(m_temporary.c_str());
        return;
    }
    m_good = true;
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    Discard();
}

void CAtomicFileWriter::Write(const char* data, size_t size)
{
    if (!IsGood() || size == 0)
        return;
    m_good = std::fwrite(data, 1, size, m_file) == size;
}

void CAtomicFileWriter::Discard()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    m_good = false;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    else
        RemoveLinkWrittenThrough();
}

void CAtomicFileWriter::RemoveLinkWrittenThrough() const
{
    // A link in the results' folder that leads to part of a file goes; a device or a pipe is not
    // the run's to remove.
    struct stat info = {};
    if (lstat(m_name.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        unlink(m_name.c_str());
}

bool CAtomicFileWriter::Commit()
{
    if (!m_file)
        return false;
    bool whole = m_good && std::fflush(m_file) == 0 && !std::ferror(m_file);
    // The close is checked on its own: it is where a network or full disk may report last.
    whole = std::fclose(m_file) == 0 && whole;
    m_file = nullptr;
    m_good = false;
    if (m_temporary.empty()) {
        if (!whole)
            RemoveLinkWrittenThrough();
        return whole;
    }
    if (!whole || std::rename(m_temporary.c_str(), m_name.c_str()) != 0) {
        unlink(m_temporary.c_str());
        return false;
    }
    return true;
}

bool WriteFileAtomically(const char* fileName, const std::string& text)
{
    CAtomicFileWriter file(fileName);
    file.Write(text);
    return file.Commit();
}
