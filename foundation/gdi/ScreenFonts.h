// The screen-font tables of the window programs: two fixed series of fonts of growing height, from
// which the drawing code picks the largest font whose rendering of a text still fits a rectangle.
// The plan views' text shapes use the "MS Sans Serif" series (28 fonts, character heights 4 to 18
// by 2, then 22 to 98 by 4), the table grid the "Arial" series (48 fonts, heights 8 to 55).
//
// These foundation services draw through device contexts, so they live in foundation_gdi, which
// adds the drawing layer to the foundation: the solver's build, which links only platform/core,
// has none of them.
//
// The tables are module statics, empty until CreateFontTables makes them (the document does, once
// per run); a picker called before that makes them first.
#pragma once

#include "platform/core/String.h"
#include "platform/gdi/DC.h"

constexpr int SCREEN_FONT_TABLE_SIZE = 28;
constexpr int ARIAL_FONT_TABLE_SIZE = 48;

// Creates the 76 fonts in table order (all normal weight, ANSI, quality 1, Swiss family).
void CreateFontTables();
// Fonts of the "MS Sans Serif" table made so far: SCREEN_FONT_TABLE_SIZE once made, 0 before.
int GetScreenFontCount();
// Table entries by index; the caller keeps the index inside its table.
CFont* GetScreenFont(int index);
CFont* GetArialFont(int index);

// The index in the "MS Sans Serif" table of the largest font before the first one whose extent of
// the whole text is wider or higher than the rectangle; 0 when even the first does not fit. The
// fonts are tried selected into dc; the font that was selected before is selected again after.
int FindFittingFontIndex(CDC* dc, const RECT& rect, const CString& text);
// Selects the fitting "MS Sans Serif" font into dc and returns the font that the caller had
// selected, for the caller to select again once it has written its text.
CFont* SelectFittingFont(CDC* dc, const RECT& rect, const CString& text);
// The same over the "Arial" table.
CFont* SelectFittingArialFont(CDC* dc, const RECT& rect, const CString& text);
