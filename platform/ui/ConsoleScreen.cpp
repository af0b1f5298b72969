#include "platform/ui/ConsoleScreen.h"

#include <algorithm>

namespace
{

constexpr size_t TAB_WIDTH = 8;

} // namespace

CConsoleScreen::CConsoleScreen() : m_lines(1) {}

void CConsoleScreen::Write(std::string_view bytes)
{
    for (const char c : bytes) {
        switch (c) {
        case '\n':
            ++m_line;
            m_column = 0;
            if (m_line == m_lines.size()) {
                m_lines.emplace_back();
                Changed(m_line);
            }
            break;
        case '\r':
            m_column = 0;
            break;
        case '\b':
            // A console does not step back past the start of a line: the bar's first backspaces,
            // written at the start of its line, go nowhere.
            if (m_column > 0)
                --m_column;
            break;
        case '\t':
            m_column = (m_column / TAB_WIDTH + 1) * TAB_WIDTH;
            break;
        default:
            // Bells and the other control characters show nothing.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                Put(c);
            break;
        }
    }
}

void CConsoleScreen::Put(char c)
{
    std::string& line = m_lines[m_line];
    if (line.size() <= m_column)
        line.resize(m_column + 1, ' ');
    line[m_column] = c;
    ++m_column;
    Changed(m_line);
}

void CConsoleScreen::Changed(size_t line)
{
    m_firstChanged = std::min(m_firstChanged, line);
}

std::string CConsoleScreen::Text() const
{
    std::string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += m_lines[i];
    }
    return text;
}
