// Text output and measuring of the device context.
#include "platform/gdi/DC.h"

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/QtText.h"

#include <QImage>
#include <QPainter>

#include <cstring>

namespace {

// The count is in bytes and no terminator is needed. Null text or a count of zero or less gives an
// empty string.
QString Decode(LPCTSTR text, int count)
{
    if (!text || count <= 0)
        return QString();
    return ToQString(std::string_view(text, static_cast<size_t>(count)));
}

} // namespace

// An empty text still has the font's height. When the font is not usable, both sizes are 0.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    const ResolvedFont& font = Font();
    return CSize(font.Advance(Decode(lpszString, nCount)), font.Height());
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

// Fields not set below stay 0. The style flags, pitch and character set echo the font request,
// while the sizes come from the resolved font. The structure is filled even when the result is
// FALSE.
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    if (!lpMetrics)
        return FALSE;
    const ResolvedFont& font = Font();
    *lpMetrics = TEXTMETRIC{};
    lpMetrics->tmHeight = font.Height();
    lpMetrics->tmAscent = font.Ascent();
    lpMetrics->tmDescent = font.Descent();
    lpMetrics->tmInternalLeading = font.InternalLeading();
    lpMetrics->tmExternalLeading = font.ExternalLeading();
    lpMetrics->tmAveCharWidth = font.AveCharWidth();
    lpMetrics->tmMaxCharWidth = font.MaxCharWidth();
    lpMetrics->tmWeight = font.Weight();
    lpMetrics->tmItalic = m_logFont.lfItalic;
    lpMetrics->tmUnderlined = m_logFont.lfUnderline;
    lpMetrics->tmStruckOut = m_logFont.lfStrikeOut;
    lpMetrics->tmPitchAndFamily = m_logFont.lfPitchAndFamily;
    lpMetrics->tmCharSet = m_logFont.lfCharSet;
    return font.IsUsable() ? TRUE : FALSE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!m_image || nCount < 0 || (nCount > 0 && !lpszString))
        return FALSE;
    const ResolvedFont& font = Font();
    const QString text = Decode(lpszString, nCount);
    const int width = font.Advance(text);

    // With TA_UPDATECP the text starts from the current position, and x and y are ignored.
    raster::IPoint reference = (m_textAlign & TA_UPDATECP) ? ToDevice(m_position.x, m_position.y) : ToDevice(x, y);
    raster::Coord left = reference.x;
    // TA_CENTER contains the TA_RIGHT bit, so it serves as the mask and the whole value is
    // compared; TA_BASELINE and TA_BOTTOM below are related in the same way.
    switch (m_textAlign & TA_CENTER) {
    case TA_CENTER:
        left -= width / 2;
        break;
    case TA_RIGHT:
        left -= width;
        break;
    default:
        break;
    }
    raster::Coord top = reference.y;
    switch (m_textAlign & TA_BASELINE) {
    case TA_BASELINE:
        top -= font.Ascent();
        break;
    case TA_BOTTOM:
        top -= font.Height();
        break;
    default:
        break;
    }
    // Centred text leaves the position where it was.
    if (m_textAlign & TA_UPDATECP) {
        // The current position moves along the text as the alignment places it.
        if ((m_textAlign & TA_CENTER) == TA_LEFT)
            m_position.x += width;
        else if ((m_textAlign & TA_CENTER) == TA_RIGHT)
            m_position.x -= width;
    }
    if (!font.IsUsable() || text.isEmpty())
        return TRUE;

    const raster::IRect cell{left, top, left + width, top + font.Height()};
    if (cell.Intersect(PictureRect()).IsEmpty())
        return TRUE;
    // The background must be laid before the glyphs, or it would cover them.
    if (m_bkMode == OPAQUE)
        FillDeviceRect(cell, m_bkColor);
    QPainter painter(m_image.get());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.Font());
    painter.setPen(QColor(GetRValue(m_textColor), GetGValue(m_textColor), GetBValue(m_textColor)));
    // Qt places text by its baseline, hence the ascent: a top of 10 and an ascent of 12 draw at
    // 22.
    painter.drawText(QPoint(static_cast<int>(left), static_cast<int>(top + font.Ascent())), text);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str, str.GetLength());
}
