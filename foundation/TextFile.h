// Whole-file text input and output for the programs' own files.
//
// CTextLineReader hands out the lines of a file one by one, each line whole whatever its length,
// without its end: "\n" or "\r\n" (files written on Windows), and a last line without an end is a
// line too. CTextFileWriter writes a file piece by piece and answers at its close whether every
// byte reached the file, so that a full disk or a failed close is never taken for success;
// WriteTextFile does the same for a text made whole beforehand.
#pragma once

#include <cstdio>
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

// Writes a file as a stream of texts: large files need not be held whole in memory. The first
// failure sticks: later writes do nothing and Close answers false.
class CTextFileWriter {
public:
    // Creates or truncates fileName (none for a null name).
    explicit CTextFileWriter(const char* fileName);
    // A writer not closed closes its file without answering: the caller gave up on it.
    ~CTextFileWriter();
    CTextFileWriter(const CTextFileWriter&) = delete;
    CTextFileWriter& operator=(const CTextFileWriter&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // True while the file is open and every write so far has gone through.
    bool IsGood() const { return m_file != nullptr && m_good; }
    void Write(const char* data, size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Flushes and closes the file; true when it was opened and every byte reached it.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_good = false;
};

// Creates or truncates fileName and writes text into it; false when the file cannot be opened or
// when writing or closing it fails (the file may then hold part of the text).
bool WriteTextFile(const char* fileName, const std::string& text);
