// The screen of a console window: the lines a console program has written, with the cursor where
// its next character goes, as a console shows them.
//
// A console moves its cursor rather than adding characters: a backspace steps back over the last
// character (a progress bar redraws itself by stepping back over its whole width and writing it
// again), a carriage return goes back to the start of the line, a line feed starts the next line,
// and a character written over others replaces the one under the cursor. The texts are the
// program's bytes (Windows-1252); lines do not wrap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CConsoleScreen
{
  public:
    CConsoleScreen();

    // The program's output, applied byte by byte.
    void Write(std::string_view bytes);

    const std::vector<std::string>& Lines() const { return m_lines; }
    // The whole screen, its lines separated by '\n'.
    std::string Text() const;
    size_t CursorLine() const { return m_line; }
    size_t CursorColumn() const { return m_column; }

    // The first line that changed since the last MarkShown (new lines included); npos when
    // none did. A window that shows the screen redraws from there on.
    size_t FirstChangedLine() const { return m_firstChanged; }
    void MarkShown() { m_firstChanged = std::string::npos; }

  private:
    void Put(char c);
    void Changed(size_t line);

    std::vector<std::string> m_lines;
    size_t m_line = 0;
    size_t m_column = 0;
    size_t m_firstChanged = 0;
};
