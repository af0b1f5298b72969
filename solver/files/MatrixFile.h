// The matrix file: the text form in which the solver hands matrices and vectors to its test mode
// and to the modeler.
//
//   header line  rows, columns and the number of entry lines, each "%6d"
//   entry lines  row and column (from 0), each "%6d", then the value "%21.12e"
//
// every line ending with "\n"; a vector of n elements is the n x 1 matrix whose entry i is
// (i, 0, element i). Readers scan every number field in at most six characters, so a writer
// refuses any count or index outside 0 to 999999 rather than write a line no reader takes back.
// A line whose number fields stand right-aligned in their six columns, as the writer puts them,
// is split by those columns, so that a six-digit number does not merge with the blanks of the
// number before it; a line with other spacing is read field by field.
// Readers take lines of any length ending with "\n" or "\r\n", exponents of any number of
// digits and a ',' as decimal separator in the value.
#pragma once

#include "foundation/TextFile.h"
#include "foundation/TextString.h"

#include <string>

// The file cannot be opened, or (writing) not every byte reached it or a number does not fit.
constexpr int MATRIX_FILE_NOT_WRITTEN = 9999;
constexpr int MATRIX_FILE_NOT_OPENED = 9999;
// A header or entry line is missing or does not scan, a count is negative, an entry lies outside
// the header's size, or the matrices and vectors handed to an operation do not fit together.
constexpr int MATRIX_FILE_MALFORMED = 212;

// Largest count or index that the six-character fields hold.
constexpr int MATRIX_FIELD_MAX = 999999;

// One line of the matrix file, "\n" included.
CTextString WriteMatrixHeader(int rows, int columns, int entries);
CTextString WriteMatrixEntry(int row, int column, double value);

// Collects the entry lines of one matrix file and writes the file in one go once the header is
// known, so that a writer that learns its entry count only at the end needs no placeholder header
// rewritten in place. The bytes are those of the header followed by the entries in the order
// they were added.
class CMatrixFileWriter {
public:
    void AddEntry(int row, int column, double value);
    int GetEntryCount() const { return m_entryCount; }

    // Writes the header (rows, columns, entry count) and the entries to fileName, replacing it
    // only once the new file is whole (CAtomicFileWriter). 0; MATRIX_FILE_NOT_WRITTEN, with the
    // file left untouched, when a count or an entry's row or column does not fit its field or lies
    // outside rows x columns; MATRIX_FILE_NOT_WRITTEN, with no part of the new file under either
    // name, when it cannot be opened, written or closed.
    int Save(const char* fileName, int rows, int columns) const;

    // Whether a header of these counts fits its fields: a writer may ask before it formats.
    static bool HeaderFits(int rows, int columns, int entries);

private:
    std::string m_lines;
    int m_entryCount = 0;
    int m_minIndex = 0;
    int m_maxRow = -1;
    int m_maxColumn = -1;
};

// Reads one matrix file line by line; the file is closed when the reader goes.
class CMatrixFileReader {
public:
    explicit CMatrixFileReader(const char* fileName);

    // 0 or MATRIX_FILE_NOT_OPENED.
    int Open() const;
    // The header's three counts; 0, or MATRIX_FILE_MALFORMED when the line is missing, holds fewer
    // than three numbers or a negative one.
    int ReadHeader(int& rows, int& columns, int& entries);
    // The next entry line's row, column and value; 0, or MATRIX_FILE_MALFORMED when the line is
    // missing, holds fewer than three fields or a value that is not a number. The row and column
    // are not checked here.
    int ReadEntry(int& row, int& column, float& value);
    // The same with the value as written, in double precision.
    int ReadEntry(int& row, int& column, double& value);

private:
    CTextLineReader m_lines;
    std::string m_line;
};
