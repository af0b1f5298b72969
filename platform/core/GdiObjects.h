// Descriptors of the drawing objects: what a pen, brush or font is, independent of any device. The
// drawing layer (platform/gdi) reads them when they are selected into a device context; the
// bitmap, which holds pixels, lives in the drawing layer.
#pragma once

#include "platform/core/Object.h"

enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
enum HatchStyle { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };
enum BrushKind { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
constexpr BrushKind BS_HOLLOW = BS_NULL;

// What SelectObject must do with an object it is handed.
enum GdiObjectType { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6, OBJ_BITMAP = 7 };

// Indexes of the stock objects (GetStockGdiObject, CDC::SelectStockObject).
enum StockObject {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};

class CGdiObject : public CObject {
public:
    virtual int GetObjectType() const = 0;

    // True once the object was created (a default-constructed pen or brush is empty).
    bool IsCreated() const { return m_created; }
    // Stock objects live for the whole run: deleting one does nothing, as on the original platform.
    bool IsStockObject() const { return m_stock; }
    virtual BOOL DeleteObject()
    {
        if (m_stock || !m_created)
            return FALSE;
        m_created = false;
        return TRUE;
    }

    // Used once by the stock table when it builds its objects.
    void MarkAsStockObject() { m_stock = true; }

protected:
    bool m_created = false;
    bool m_stock = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    int GetObjectType() const override { return OBJ_PEN; }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        m_style = nPenStyle;
        m_width = nWidth;
        m_color = crColor;
        m_created = true;
        return TRUE;
    }

    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }

    int GetObjectType() const override { return OBJ_BRUSH; }

    BOOL CreateSolidBrush(COLORREF crColor)
    {
        m_kind = BS_SOLID;
        m_color = crColor;
        m_created = true;
        return TRUE;
    }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor)
    {
        m_kind = BS_HATCHED;
        m_hatch = nIndex;
        m_color = crColor;
        m_created = true;
        return TRUE;
    }
    BOOL CreateHollowBrush()
    {
        m_kind = BS_NULL;
        m_created = true;
        return TRUE;
    }

    int GetKind() const { return m_kind; }
    int GetHatch() const { return m_hatch; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_kind = BS_SOLID;
    int m_hatch = HS_DIAGCROSS;
    COLORREF m_color = RGB(255, 255, 255);
};

// Font creation parameters. A negative height is the character (em) height in pixels, a positive
// one the cell height (ascent plus descent), 0 the default size.
constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

enum FontWeight { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum FontCharSet { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };
enum FontPrecision { OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0 };
enum FontQuality { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2 };
enum FontPitchFamily {
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0,
    FF_ROMAN = 16,
    FF_SWISS = 32,
    FF_MODERN = 48,
};

class CFont : public CGdiObject {
public:
    CFont() = default;

    int GetObjectType() const override { return OBJ_FONT; }

    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // Copies the creation parameters; 0 when the font was never created.
    int GetLogFont(LOGFONT* pLogFont) const;

    const LOGFONT& LogFont() const { return m_logFont; }

private:
    LOGFONT m_logFont{};
};

// The stock object of an index (StockObject), or null for an index the layer does not know. The
// objects live until the program ends and are never deleted.
CGdiObject* GetStockGdiObject(int nIndex);
