/*
 * Reads a file line by line, and writes one in pieces while remembering the first failure; Close
 * gives the final outcome, so callers must test it.
 */
#include "foundation/TextFile.h"

#include <cstdio>

CTextLineReader::CTextLineReader(const char* fileName)
{
    if (fileName)
        m_stream.open(fileName, std::ios::in | std::ios::binary);
}

bool CTextLineReader::ReadLine(std::string& line)
{
    if (!m_stream.is_open() || !std::getline(m_stream, line))
        return false;
    // Binary mode leaves the '\r' of a Windows line end in place; one is dropped here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

CTextFileWriter::CTextFileWriter(const char* fileName)
{
    if (!fileName)
        return;
    m_file = std::fopen(fileName, "wb");
    m_good = m_file != nullptr;
}

CTextFileWriter::~CTextFileWriter()
{
    if (m_file)
        std::fclose(m_file);
}

void CTextFileWriter::Write(const char* data, size_t size)
{
    if (!IsGood() || size == 0)
        return;
    // A short write clears m_good, and IsGood then turns later calls away.
    m_good = std::fwrite(data, 1, size, m_file) == size;
}

bool CTextFileWriter::Close()
{
    if (!m_file)
        return false;
    // fflush comes first in the test so that it runs even after a failed write.
    bool written = std::fflush(m_file) == 0 && m_good && !std::ferror(m_file);
    // The close is checked on its own: it is where a network or full disk may report last.
    written = std::fclose(m_file) == 0 && written;
    m_file = nullptr;
    m_good = false;
    return written;
}

bool WriteTextFile(const char* fileName, const std::string& text)
{
    CTextFileWriter file(fileName);
    file.Write(text);
    return file.Close();
}
