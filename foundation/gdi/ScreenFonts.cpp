/*
 * Keeps two series of fonts in ascending size and finds, by measuring in the caller's device
 * context, the last one before a text outgrows a rectangle. The public pickers reject a null
 * context, make the tables if needed and pass their table to one shared search. The Select
 * functions then leave the found font selected and return the caller's, which the caller has to
 * select again.
 */
#include "foundation/gdi/ScreenFonts.h"

namespace {

CFont screenFonts[SCREEN_FONT_TABLE_SIZE];
CFont arialFonts[ARIAL_FONT_TABLE_SIZE];
int screenFontCount = 0;

void MakeFont(CFont& font, int height, const char* face)
{
    // A negative height asks GDI for a character height, without the internal leading; a positive
    // one would mean the cell height.
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DRAFT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

void EnsureTables()
{
    // One counter stands for both tables, since CreateFontTables fills them together and sets it
    // last.
    if (screenFontCount == 0)
        CreateFontTables();
}

// The fitting search over one table: every font is selected and measured in turn until the first
// that does not fit; the caller's font is selected again afterwards.
int FindFitting(CDC* dc, const RECT& rect, const CString& text, CFont* table, int count)
{
    CFont* callers = dc->GetCurrentFont();
    // In 64 bits: a rectangle mapped far outside the picture may span more than an int holds.
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    // Index 0 stays the answer when even the smallest font is too large, so a picker with a
    // context always has a font to give.
    int best = 0;
    for (int i = 0; i < count; ++i) {
        dc->SelectObject(&table[i]);
        const CSize extent = dc->GetTextExtent(text);
        // An extent equal to the rectangle still fits. The search may stop at the first misfit
        // because the tables ascend.
        if (extent.cx > width || extent.cy > height)
            break;
        best = i;
    }
    dc->SelectObject(callers);
    return best;
}

CFont* SelectFitting(CDC* dc, const RECT& rect, const CString& text, CFont* table, int count)
{
    const int best = FindFitting(dc, rect, text, table, count);
    // FindFitting has put the caller's font back, so this selection returns that font and not one
    // of the table's.
    return dc->SelectObject(&table[best]);
}

} // namespace

void CreateFontTables()
{
    // Index 0 gives -4 and 7 gives -18; from there the step is 4, so 8 gives -22 and 27 gives -98.
    for (int i = 0; i < SCREEN_FONT_TABLE_SIZE; ++i)
        MakeFont(screenFonts[i], i < 8 ? -(4 + 2 * i) : -(22 + 4 * (i - 8)), "MS Sans Serif");
    for (int i = 0; i < ARIAL_FONT_TABLE_SIZE; ++i)
        MakeFont(arialFonts[i], -(8 + i), "Arial");
    screenFontCount = SCREEN_FONT_TABLE_SIZE;
}

int GetScreenFontCount()
{
    return screenFontCount;
}

CFont* GetScreenFont(int index)
{
    return &screenFonts[index];
}

CFont* GetArialFont(int index)
{
    return &arialFonts[index];
}

int FindFittingFontIndex(CDC* dc, const RECT& rect, const CString& text)
{
    if (!dc)
        return 0;
    EnsureTables();
    return FindFitting(dc, rect, text, screenFonts, screenFontCount);
}

CFont* SelectFittingFont(CDC* dc, const RECT& rect, const CString& text)
{
    if (!dc)
        return nullptr;
    EnsureTables();
    return SelectFitting(dc, rect, text, screenFonts, screenFontCount);
}

CFont* SelectFittingArialFont(CDC* dc, const RECT& rect, const CString& text)
{
    if (!dc)
        return nullptr;
    EnsureTables();
    return SelectFitting(dc, rect, text, arialFonts, ARIAL_FONT_TABLE_SIZE);
}
