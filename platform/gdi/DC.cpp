// The state of a device context: its picture, the selected objects and the attributes.
#include "platform/gdi/DC.h"

#include "platform/gdi/FontEngine.h"

#include <QImage>

CDC::CDC()
{
    // Gives the context a stock pen, brush and font from the start, so drawing needs no prior
    // selection.
    ResetState();
}

// Defined here because the unique_ptr to ResolvedFont needs the complete type to destroy it, and
// the header only declares that class.
CDC::~CDC() = default;

// Leaves m_image and m_memory alone; DeleteDC clears those itself before calling this.
void CDC::ResetState()
{
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
    m_bitmap = nullptr;
    m_position = CPoint(0, 0);
    m_viewportOrg = CPoint(0, 0);
    m_mapMode = MM_TEXT;
    m_rop2 = R2_COPYPEN;
    m_textColor = RGB(0, 0, 0);
    m_bkColor = RGB(255, 255, 255);
    m_bkMode = OPAQUE;
    m_textAlign = TA_LEFT | TA_TOP;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    // Must come first: it clears the memory flag, the picture and the current bitmap, which are
    // set again below.
    DeleteDC();
    if (!m_defaultBitmap.IsCreated() && !m_defaultBitmap.CreateCompatibleBitmap(nullptr, 1, 1))
        return FALSE;
    m_memory = true;
    // Recording the default bitmap as current lets the first bitmap selection return it, so that a
    // caller can select it back when done.
    m_bitmap = &m_defaultBitmap;
    m_image = m_defaultBitmap.Image();
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    const bool had = m_image != nullptr;
    m_image.reset();
    m_memory = false;
    ResetState();
    return had ? TRUE : FALSE;
}

void CDC::AttachImage(std::shared_ptr<QImage> image)
{
    // Returns every attribute to its default and clears the memory flag, so a bitmap cannot be
    // selected into a context with an attached picture.
    DeleteDC();
    // The conversion writes through the shared pointer, so the picture's owner sees the new format
    // too, and both go on using the same image.
    if (image && image->format() != QImage::Format_RGB32)
        *image = image->convertToFormat(QImage::Format_RGB32);
    m_image = std::move(image);
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (!pPen || !pPen->IsCreated())
        return nullptr;
    CPen* previous = m_pen;
    m_pen = pPen;
    // Drawing values are copied here, while m_pen is kept as the pointer to hand back at the next
    // selection.
    m_penValue = PenValue{pPen->GetStyle(), pPen->GetWidth(), pPen->GetColor()};
    return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush || !pBrush->IsCreated())
        return nullptr;
    CBrush* previous = m_brush;
    m_brush = pBrush;
    m_brushValue = BrushValue{pBrush->GetKind(), pBrush->GetHatch(), pBrush->GetColor()};
    return previous;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (!pFont || !pFont->IsCreated())
        return nullptr;
    CFont* previous = m_font;
    m_font = pFont;
    m_logFont = pFont->LogFont();
    // Resolved when a text is first measured or written: a fitting search selects many fonts.
    m_resolvedFont.reset();
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!m_memory || !pBitmap || !pBitmap->IsCreated() || !pBitmap->Image())
        return nullptr;
    CBitmap* previous = m_bitmap;
    m_bitmap = pBitmap;
    // Sharing the pixels keeps them alive for this context even if the bitmap later drops its own
    // share.
    m_image = pBitmap->Image();
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!pObject)
        return nullptr;
    // The type code picks the cast, so GetObjectType must match the object's real class. The
    // static_cast also selects the overload for that kind rather than calling this one again.
    switch (pObject->GetObjectType()) {
    case OBJ_PEN:
        return SelectObject(static_cast<CPen*>(pObject));
    case OBJ_BRUSH:
        return SelectObject(static_cast<CBrush*>(pObject));
    case OBJ_FONT:
        return SelectObject(static_cast<CFont*>(pObject));
    case OBJ_BITMAP:
        return SelectObject(static_cast<CBitmap*>(pObject));
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return SelectObject(GetStockGdiObject(nIndex));
}

int CDC::SetROP2(int nDrawMode)
{
    const int previous = m_rop2;
    // A mode outside 1 to 16 is ignored, yet the current mode is still returned, so the result
    // does not show whether the change was accepted.
    if (nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE)
        m_rop2 = nDrawMode;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    const COLORREF previous = m_textColor;
    // Keeps only the three colour bytes: 0xFF102030 is stored as 0x00102030. SetBkColor does the
    // same.
    m_textColor = crColor & 0x00FFFFFF;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = crColor & 0x00FFFFFF;
    return previous;
}

int CDC::SetBkMode(int nBkMode)
{
    const int previous = m_bkMode;
    if (nBkMode == TRANSPARENT || nBkMode == OPAQUE)
        m_bkMode = nBkMode;
    return previous;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    const UINT previous = m_textAlign;
    m_textAlign = nFlags;
    return previous;
}

int CDC::SetMapMode(int nMapMode)
{
    const int previous = m_mapMode;
    m_mapMode = nMapMode;
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // Returns the origin from before the shift: from (5, 5), an offset of (10, 0) returns (5, 5)
    // and leaves (15, 5).
    return SetViewportOrg(m_viewportOrg.x + nWidth, m_viewportOrg.y + nHeight);
}

// Adds the viewport origin to each point in place: with origin (15, 5), logical (2, 3) becomes
// device (17, 8). A null array or a count of 0 or less changes nothing. DPtoLP subtracts the same
// origin and so undoes this, provided the origin has not moved in between.
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i].x += m_viewportOrg.x;
        lpPoints[i].y += m_viewportOrg.y;
    }
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    lpRect->left += m_viewportOrg.x;
    lpRect->right += m_viewportOrg.x;
    lpRect->top += m_viewportOrg.y;
    lpRect->bottom += m_viewportOrg.y;
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i].x -= m_viewportOrg.x;
        lpPoints[i].y -= m_viewportOrg.y;
    }
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    lpRect->left -= m_viewportOrg.x;
    lpRect->right -= m_viewportOrg.x;
    lpRect->top -= m_viewportOrg.y;
    lpRect->bottom -= m_viewportOrg.y;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case HORZRES:
        // The resolution is the size of the current picture, so it changes when another bitmap is
        // selected and is 0 without a picture.
        return m_image ? m_image->width() : 0;
    case VERTRES:
        return m_image ? m_image->height() : 0;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

// Builds the resolved font on first use and keeps it until another font is selected. The cache is
// mutable so that const measuring methods can fill it. The returned reference ends with the next
// font selection, including the one made by ResetState.
const ResolvedFont& CDC::Font() const
{
    if (!m_resolvedFont)
        m_resolvedFont = std::make_unique<ResolvedFont>(m_logFont);
    return *m_resolvedFont;
}

bool SaveDCAsPng(const CDC& dc, const char* path)
{
    const QImage* image = dc.GetImage();
    if (!image || image->isNull() || !path)
        return false;
    return image->save(QString::fromLocal8Bit(path), "PNG");
}
