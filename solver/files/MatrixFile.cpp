#include "solver/files/MatrixFile.h"

#include "foundation/TextFormat.h"
#include "solver/files/AtomicFileWriter.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool FitsField(int n)
{
    return n >= 0 && n <= MATRIX_FIELD_MAX;
}

// Reads an integer as a field of at most width characters does: blanks skipped, then at most
// width characters of which as many as form a number are taken.
bool ScanIntField(const char*& p, int width, int& value)
{
    while (IsBlankChar(*p))
        ++p;
    size_t n = strnlen(p, static_cast<size_t>(width));
    std::string field(p, n);
    const char* end = nullptr;
    if (n == 0 || !ScanInt(field.c_str(), value, &end))
        return false;
    p += end - field.c_str();
    return true;
}

// Reads a word of at most width characters that are not blanks, blanks before it skipped.
bool ScanWordField(const char*& p, int width, std::string& word)
{
    while (IsBlankChar(*p))
        ++p;
    const char* start = p;
    while (*p && !IsBlankChar(*p) && p - start < width)
        ++p;
    word.assign(start, static_cast<size_t>(p - start));
    return !word.empty();
}

// Whether the first `fields` number fields of line lie in the columns the writer gives them: six
// characters each, the number right-aligned (blanks, an optional sign, then digits up to the
// field's last character). "%6d" runs into the next field when a shorter number's blanks come
// first ("     3100000" would read as 310000), so such a line is split by its columns instead.
bool HasWriterColumns(const std::string& line, int fields)
{
    constexpr size_t WIDTH = 6;
    if (line.size() < WIDTH * static_cast<size_t>(fields))
        return false;
    for (int f = 0; f < fields; ++f) {
        const char* c = line.data() + WIDTH * static_cast<size_t>(f);
        size_t i = 0;
        while (i < WIDTH && c[i] == ' ')
            ++i;
        if (i < WIDTH && (c[i] == '-' || c[i] == '+'))
            ++i;
        if (i == WIDTH)
            return false;
        for (; i < WIDTH; ++i) {
            if (c[i] < '0' || c[i] > '9')
                return false;
        }
    }
    return true;
}

// Reads the leading `count` number fields of line into values: by the writer's columns when the
// line has them, else as "%6d" fields read them (a line edited by hand, with other spacing). p
// points behind the last field read.
bool ScanIntFields(const std::string& line, int count, int* values, const char*& p)
{
    p = line.c_str();
    if (HasWriterColumns(line, count)) {
        for (int f = 0; f < count; ++f) {
            // The column alone, so that the number cannot run into the next one.
            const std::string column(p, 6);
            if (!ScanInt(column.c_str(), values[f]))
                return false;
            p += 6;
        }
        return true;
    }
    for (int f = 0; f < count; ++f) {
        if (!ScanIntField(p, 6, values[f]))
            return false;
    }
    return true;
}

std::string HeaderLine(int rows, int columns, int entries)
{
    return FormatText("%6d%6d%6d\n", rows, columns, entries);
}

// The value as given: a value of single precision comes out as such, and the sums that the
// network forms in double keep their twelve digits, so that a written network balances.
std::string EntryLine(int row, int column, double value)
{
    return FormatText("%6d%6d%21.12e\n", row, column, value);
}

} // namespace

CTextString WriteMatrixHeader(int rows, int columns, int entries)
{
    return CTextString(HeaderLine(rows, columns, entries).c_str());
}

CTextString WriteMatrixEntry(int row, int column, double value)
{
    return CTextString(EntryLine(row, column, value).c_str());
}

void CMatrixFileWriter::AddEntry(int row, int column, double value)
{
    m_lines += EntryLine(row, column, value);
    ++m_entryCount;
    m_minIndex = std::min({m_minIndex, row, column});
    m_maxRow = std::max(m_maxRow, row);
    m_maxColumn = std::max(m_maxColumn, column);
}

bool CMatrixFileWriter::HeaderFits(int rows, int columns, int entries)
{
    return FitsField(rows) && FitsField(columns) && FitsField(entries);
}

int CMatrixFileWriter::Save(const char* fileName, int rows, int columns) const
{
    if (!HeaderFits(rows, columns, m_entryCount) || m_minIndex < 0 || m_maxRow >= rows || m_maxColumn >= columns)
        return MATRIX_FILE_NOT_WRITTEN;
    std::string text = HeaderLine(rows, columns, m_entryCount);
    text += m_lines;
    return WriteFileAtomically(fileName, text) ? 0 : MATRIX_FILE_NOT_WRITTEN;
}

CMatrixFileReader::CMatrixFileReader(const char* fileName) : m_lines(fileName) {}

int CMatrixFileReader::Open() const
{
    return m_lines.IsOpen() ? 0 : MATRIX_FILE_NOT_OPENED;
}

int CMatrixFileReader::ReadHeader(int& rows, int& columns, int& entries)
{
    if (!m_lines.ReadLine(m_line))
        return MATRIX_FILE_MALFORMED;
    const char* p = nullptr;
    int counts[3];
    if (!ScanIntFields(m_line, 3, counts, p))
        return MATRIX_FILE_MALFORMED;
    rows = counts[0];
    columns = counts[1];
    entries = counts[2];
    if (rows < 0 || columns < 0 || entries < 0)
        return MATRIX_FILE_MALFORMED;
    return 0;
}

int CMatrixFileReader::ReadEntry(int& row, int& column, float& value)
{
    double exact = 0.0;
    const int code = ReadEntry(row, column, exact);
    value = static_cast<float>(exact);
    return code;
}

int CMatrixFileReader::ReadEntry(int& row, int& column, double& value)
{
    if (!m_lines.ReadLine(m_line))
        return MATRIX_FILE_MALFORMED;
    const char* p = nullptr;
    int indices[2];
    std::string valueText;
    if (!ScanIntFields(m_line, 2, indices, p) || !ScanWordField(p, 21, valueText))
        return MATRIX_FILE_MALFORMED;
    row = indices[0];
    column = indices[1];
    bool ok = false;
    value = CTextString(valueText.c_str()).ToDouble(&ok);
    return ok ? 0 : MATRIX_FILE_MALFORMED;
}
