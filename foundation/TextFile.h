// Whole-file text input and output for the programs' own files.
//
// CTextLineReader hands out the lines of a file one by one, each line whole whatever its length,
// without its end: "\n" or "\r\n" (files written on Windows), and a last line without an end is a
// line too. WriteTextFile writes a whole text at once and answers whether every byte reached the
// file, so that a full disk or a failed close is never taken for success.
#pragma once

#include <fstream>
#include <string>

class CTextLineReader {
public:
    explicit CTextLineReader(const char* fileName);
    CTextLineReader(const CTextLineReader&) = delete;
    CTextLineReader& operator=(const CTextLineReader&) = delete;

    bool IsOpen() const { return m_stream.is_open(); }
    // The next line into line; false at the end of the file (or when it cannot be read further).
    bool ReadLine(std::string& line);

private:
    std::ifstream m_stream;
};

// Creates or truncates fileName and writes text into it; false when the file cannot be opened or
// when writing or closing it fails (the file may then hold part of the text).
bool WriteTextFile(const char* fileName, const std::string& text);
