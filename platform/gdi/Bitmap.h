// A picture of device pixels that a memory device context draws into (and that BitBlt copies).
#pragma once

#include "platform/core/GdiObjects.h"

#include <memory>

class CDC;
class QImage;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    int GetObjectType() const override { return OBJ_BITMAP; }

    // A 32-bit colour picture of the size asked, black. A size of 0 gives a 1 x 1 picture, as on the
    // original platform; a negative size, or one too large to allocate, fails. The context only
    // tells the kind of pixels, which here are always 32-bit colour.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // A copy of an image (icons and small pictures of the resources), in 32-bit colour.
    BOOL CreateFromImage(const QImage& image);
    // Frees the pixels; a context the bitmap is still selected into keeps drawing into them.
    BOOL DeleteObject() override;

    // Size and kind of the pixels; 0 when the bitmap holds none.
    int GetBitmap(BITMAP* pBitMap) const;

    // The pixels, shared with every context the bitmap is selected into; null when none.
    const std::shared_ptr<QImage>& Image() const { return m_image; }

private:
    std::shared_ptr<QImage> m_image;
};
