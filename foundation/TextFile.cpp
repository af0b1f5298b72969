#include "foundation/TextFile.h"

#include <cstdio>
#include <memory>

CTextLineReader::CTextLineReader(const char* fileName)
{
    if (fileName)
        m_stream.open(fileName, std::ios::in | std::ios::binary);
}

bool CTextLineReader::ReadLine(std::string& line)
{
    if (!m_stream.is_open() || !std::getline(m_stream, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool WriteTextFile(const char* fileName, const std::string& text)
{
    if (!fileName)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName, "wb"));
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    written = std::fflush(file.get()) == 0 && written && !std::ferror(file.get());
    // The close is checked on its own: it is where a network or full disk may report last.
    return std::fclose(file.release()) == 0 && written;
}
