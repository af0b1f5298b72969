// A memory device context over a bitmap, cleared to one colour, and a way to read its pixels back
// as rows of letters, so that a test states the picture it expects.
#pragma once

#include "platform/gdi/DC.h"

#include <QImage>

#include <initializer_list>
#include <string>
#include <utility>

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
    int width;
    int height;

    Canvas(int w, int h, COLORREF background = RGB(255, 255, 255)) : width(w), height(h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        previous = dc.SelectObject(&bitmap);
        Clear(background);
    }
    ~Canvas() { dc.SelectObject(previous); }

    void Clear(COLORREF colour)
    {
        const CPoint org = dc.SetViewportOrg(0, 0);
        CRect all(0, 0, width, height);
        dc.FillSolidRect(&all, colour);
        dc.SetViewportOrg(org);
    }

    // One line per row of device pixels, one letter per pixel: '.' white, '#' black, then the
    // letters of the legend; '?' for any other colour.
    std::string Art(int left, int top, int right, int bottom,
                    std::initializer_list<std::pair<COLORREF, char>> legend = {}) const
    {
        std::string out;
        const QImage* image = dc.GetImage();
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const QRgb p = image->pixel(x, y);
                const COLORREF c = RGB(qRed(p), qGreen(p), qBlue(p));
                char letter = '?';
                if (c == RGB(255, 255, 255))
                    letter = '.';
                else if (c == RGB(0, 0, 0))
                    letter = '#';
                for (const auto& entry : legend) {
                    if (entry.first == c)
                        letter = entry.second;
                }
                out += letter;
            }
            out += '\n';
        }
        return out;
    }
    std::string Art(std::initializer_list<std::pair<COLORREF, char>> legend = {}) const
    {
        return Art(0, 0, width, height, legend);
    }
};

// Joins rows into the text Canvas::Art gives.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) {
        out += r;
        out += '\n';
    }
    return out;
}
