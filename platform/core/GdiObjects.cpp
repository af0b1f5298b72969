/*
 * Stores font parameters and supplies the shared stock objects. CreateFont packs its arguments
 * into a LOGFONT and passes it to CreateFontIndirect, which keeps the copy that GetLogFont later
 * hands out. The stock table is built whole on the first request, and GetStockGdiObject then maps
 * an index to an object in it.
 */
#include "platform/core/GdiObjects.h"

#include <cstring>

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    // Zeroed first, so a null face name leaves an empty one and the last byte stays zero after the
    // copy below.
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename) {
        // A longer face name is cut to the field, always leaving its terminating zero.
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // A null argument leaves an already created font as it was.
    if (!lpLogFont)
        return FALSE;
    m_logFont = *lpLogFont;
    // The caller's structure may hold a name that fills the whole field; the stored copy is
    // terminated in any case.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_created || !pLogFont)
        return 0;
    *pLogFont = m_logFont;
    // Returns the number of bytes copied, as the Windows call does for a font.
    return static_cast<int>(sizeof(LOGFONT));
}

namespace {

// Brushes are stored at their own stock index, 0 to 5. Pen indexes start at WHITE_PEN, so this is
// subtracted: BLACK_PEN is 7 - 6 = 1.
struct StockTable {
    CBrush brushes[NULL_BRUSH + 1];
    CPen pens[3];
    CFont ansiVarFont;
    CFont systemFont;
    CFont guiFont;

    StockTable()
    {
        brushes[WHITE_BRUSH].CreateSolidBrush(RGB(255, 255, 255));
        brushes[LTGRAY_BRUSH].CreateSolidBrush(RGB(192, 192, 192));
        brushes[GRAY_BRUSH].CreateSolidBrush(RGB(128, 128, 128));
        brushes[DKGRAY_BRUSH].CreateSolidBrush(RGB(64, 64, 64));
        brushes[BLACK_BRUSH].CreateSolidBrush(RGB(0, 0, 0));
        brushes[NULL_BRUSH].CreateHollowBrush();
        // In GDI a pen of width 0 is drawn one pixel wide.
        pens[WHITE_PEN - WHITE_PEN].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pens[BLACK_PEN - WHITE_PEN].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        pens[NULL_PEN - WHITE_PEN].CreatePen(PS_NULL, 0, RGB(0, 0, 0));
        // The system font is the bold 16-pixel cell font of the original desktop.
        systemFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                              VARIABLE_PITCH | FF_SWISS, "System");
        ansiVarFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                               VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        // Differs from the font above only in its character set and face name.
        guiFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
        // Once marked, DeleteObject refuses these objects, so a caller that deletes whatever it
        // had selected cannot empty a shared one.
        for (CBrush& b : brushes)
            b.MarkAsStockObject();
        for (CPen& p : pens)
            p.MarkAsStockObject();
        systemFont.MarkAsStockObject();
        ansiVarFont.MarkAsStockObject();
        guiFont.MarkAsStockObject();
    }
};

StockTable& Stock()
{
    // A function-local static is built once, at the first call, so static initialisers of other
    // units can already ask for stock objects.
    static StockTable table;
    return table;
}

} // namespace

// Callers asking for the same index share one object. The gaps between the ranges, such as 9 to
// 11, reach the switch and give null.
CGdiObject* GetStockGdiObject(int nIndex)
{
    StockTable& t = Stock();
    if (nIndex >= WHITE_BRUSH && nIndex <= NULL_BRUSH)
        return &t.brushes[nIndex];
    if (nIndex >= WHITE_PEN && nIndex <= NULL_PEN)
        return &t.pens[nIndex - WHITE_PEN];
    switch (nIndex) {
    case ANSI_VAR_FONT:
        return &t.ansiVarFont;
    case SYSTEM_FONT:
        return &t.systemFont;
    case DEFAULT_GUI_FONT:
        return &t.guiFont;
    default:
        return nullptr;
    }
}
