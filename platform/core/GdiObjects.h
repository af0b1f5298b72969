// Descriptors of the drawing objects: what a pen or brush is, independent of any device. The
// drawing layer (platform/gdi) reads them when they are selected into a device context.
#pragma once

#include "platform/core/Object.h"

enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };
enum HatchStyle { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };
enum BrushKind { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
constexpr BrushKind BS_HOLLOW = BS_NULL;

class CGdiObject : public CObject {
public:
    // True once the object was created (a default-constructed pen or brush is empty).
    bool IsCreated() const { return m_created; }
    void DeleteObject() { m_created = false; }

protected:
    bool m_created = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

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
