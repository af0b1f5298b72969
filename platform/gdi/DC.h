// The device context: the drawing state the system's code works with (selected pen, brush, font and
// bitmap, current position, raster operation, text colour, background, text alignment, viewport
// origin) and the primitives it draws with, into a 32-bit picture of device pixels.
//
// Pixel rules (Raster.h gives the exact ones):
// - a line from the current position leaves out its last pixel;
// - Rectangle covers left <= x < right, top <= y < bottom (edges of a thin pen on its outermost
//   pixels, the brush inside them); with the null pen the brush fills one pixel less to the right
//   and bottom, as on the original platform;
// - Polygon fills by the even-odd rule and then outlines with the pen, every edge's pixels included;
// - pens of width 0 or 1 are thin (dashed styles dashed, gaps in the background colour when the
//   background is opaque); wider pens are round-capped and always solid;
// - hatched brushes repeat an 8 x 8 pattern fixed to the picture's origin, the pixels between the
//   hatch lines taking the background colour when the background is opaque;
// - the raster operation applies to pens and brushes, not to text, FillRect, FrameRect or BitBlt;
//   a pixel receives one operation per primitive, so R2_NOT drawn twice restores the picture.
//
// Selected objects are read when they are selected: changing or destroying a pen afterwards does not
// change what the context draws. The pointers returned by SelectObject are the objects that were
// selected, for selecting them back; they are not owned by the context.
#pragma once

#include "platform/core/GdiObjects.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Raster.h"

#include <memory>
#include <vector>

class QImage;
class QString;
class ResolvedFont;

enum DrawMode {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

enum BackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };
// Mapping modes: logical units are device pixels (the only mode the programs use).
enum MapMode : int { MM_TEXT = 1 };

// Text alignment: one horizontal and one vertical code, combined; TA_UPDATECP writes at and moves
// the current position.
enum TextAlign : UINT {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Raster operations of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// DrawFrameControl: the push button only.
enum FrameControl : UINT {
    DFC_BUTTON = 4,
    DFCS_BUTTONCHECK = 0x0000,
    DFCS_BUTTONRADIO = 0x0004,
    DFCS_BUTTON3STATE = 0x0008,
    DFCS_BUTTONPUSH = 0x0010,
    DFCS_INACTIVE = 0x0100,
    DFCS_PUSHED = 0x0200,
    DFCS_CHECKED = 0x0400,
};

enum DeviceCap { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRIC = TEXTMETRIC*;

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context: it draws into the bitmap selected into it, a 1 x 1 black one until a bitmap
    // is selected. The other context only tells the kind of pixels (always 32-bit colour here).
    BOOL CreateCompatibleDC(CDC* pDC);
    // Frees the picture and returns to the default state; drawing then does nothing.
    BOOL DeleteDC();
    // A context that draws into a picture owned elsewhere (a window's), as a window's context does.
    void AttachImage(std::shared_ptr<QImage> image);
    // The picture being drawn; null before a picture is attached or made.
    const QImage* GetImage() const { return m_image.get(); }
    bool IsMemoryDC() const { return m_memory; }

    // Each returns the object of the same kind that was selected before, or null (and changes
    // nothing) for a null or never-created object; a bitmap goes into a memory context only.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }

    int SetROP2(int nDrawMode);
    int GetROP2() const { return m_rop2; }
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return m_bkMode; }
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const { return m_textAlign; }

    // Logical coordinates plus the viewport origin give device pixels.
    // Answers the previous mode; every mode maps like MM_TEXT.
    int SetMapMode(int nMapMode);
    int GetMapMode() const { return m_mapMode; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_position; }

    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Polyline(const POINT* lpPoints, int nCount);

    // The brush over left <= x < right, top <= y < bottom; an empty rectangle draws nothing.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    // A one-pixel frame of the brush on the rectangle's outermost pixels.
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // A push button (DFC_BUTTON with DFCS_BUTTONPUSH) raised, or sunk with DFCS_PUSHED; FALSE for
    // any other control.
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);

    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    // CLR_INVALID outside the picture.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

    // Text is Windows-1252 bytes. The text's cell (advance width by the font's height) is placed by
    // the text alignment; an opaque background fills that cell first.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    // Advance width and height of a text in the selected font.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    int GetDeviceCaps(int nIndex) const;

private:
    struct PenValue {
        int style;
        int width;
        COLORREF color;
    };
    struct BrushValue {
        int kind;
        int hatch;
        COLORREF color;
    };

    void ResetState();
    const ResolvedFont& Font() const;

    raster::IPoint ToDevice(LONG x, LONG y) const;
    raster::IRect PictureRect() const;
    // Adds the pen's pixels along a path of device points to the mask; a thin pen's dash pattern
    // runs on from segment to segment.
    void StrokePath(const std::vector<raster::IPoint>& points, bool closed, raster::Mask& mask) const;
    // Polygon (closed and filled) or Polyline through logical points.
    BOOL DrawPath(const POINT* lpPoints, int nCount, bool polygon);
    // Paints every marked pixel of the mask with its paint through the raster operation.
    void PaintMask(const raster::Mask& mask);
    bool BrushPixel(const BrushValue& brush, raster::Coord x, raster::Coord y, DWORD& rgb) const;
    void FillDeviceRect(const raster::IRect& rect, const BrushValue& brush);
    void FillDeviceRect(const raster::IRect& rect, COLORREF color);

    std::shared_ptr<QImage> m_image;
    bool m_memory = false;
    CBitmap m_defaultBitmap;

    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    PenValue m_penValue{};
    BrushValue m_brushValue{};
    LOGFONT m_logFont{};
    mutable std::unique_ptr<ResolvedFont> m_resolvedFont;

    CPoint m_position;
    CPoint m_viewportOrg;
    int m_mapMode = MM_TEXT;
    int m_rop2 = R2_COPYPEN;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    UINT m_textAlign = TA_LEFT | TA_TOP;
};

// Writes the context's picture as a PNG file; false when there is no picture or the file cannot be
// written.
bool SaveDCAsPng(const CDC& dc, const char* path);
