/*
 * Creates, describes and releases the 32-bit pixels of a bitmap. Both creating methods build the
 * picture in a local pointer and store it only once it is valid, so a failed call leaves the
 * earlier pixels in place.
 */
#include "platform/gdi/Bitmap.h"

#include <QImage>

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight)
{
    if (nWidth < 0 || nHeight < 0)
        return FALSE;
    // One zero side is enough to make both sides 1: 0 x 50 gives 1 x 1, not 1 x 50.
    if (nWidth == 0 || nHeight == 0)
        nWidth = nHeight = 1;
    auto image = std::make_shared<QImage>(nWidth, nHeight, QImage::Format_RGB32);
    if (image->isNull())
        return FALSE;
    image->fill(0xFF000000u);
    m_image = std::move(image);
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (image.isNull())
        return FALSE;
    auto copy = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    if (copy->isNull())
        return FALSE;
    m_image = std::move(copy);
    m_created = true;
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    if (!CGdiObject::DeleteObject())
        return FALSE;
    m_image.reset();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    if (!m_image || !pBitMap)
        return 0;
    pBitMap->bmType = 0;
    pBitMap->bmWidth = m_image->width();
    pBitMap->bmHeight = m_image->height();
    pBitMap->bmWidthBytes = static_cast<LONG>(m_image->bytesPerLine());
    pBitMap->bmPlanes = 1;
    pBitMap->bmBitsPixel = 32;
    // The pixel address is not handed out; callers reach the pixels through Image().
    pBitMap->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}
