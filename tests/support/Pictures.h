// Pictures of windows and drawings that the tests save for a look: into the folder that
// PAVELTO_TEST_PNG_DIR names when it is set (kept there), else into a temporary folder of the
// running test's own that goes with the call. And what a test reads off a picture: the colours in
// a rectangle of it, the ink of texts.
#pragma once

#include "common/TestFolder.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

// True when the PNG was written and reads back as the same picture.
inline bool SavePicture(const QImage& picture, const std::string& name)
{
    if (picture.isNull())
        return false;
    CTestFolder folder("picture");
    const char* kept = std::getenv("PAVELTO_TEST_PNG_DIR");
    const std::string path = kept && *kept ? (std::filesystem::path(kept) / name).string() : folder.File(name);
    if (!picture.save(QString::fromStdString(path), "PNG"))
        return false;
    const QImage back(QString::fromStdString(path));
    return back.convertToFormat(QImage::Format_RGB32) == picture.convertToFormat(QImage::Format_RGB32);
}

// The number of pixels of the rectangle (clipped to the picture) that `match` accepts.
template <class Match> int CountPixels(const QImage& picture, const QRect& where, Match match)
{
    const QRect inside = where.intersected(picture.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (match(QColor(picture.pixel(x, y))))
                ++count;
        }
    }
    return count;
}

// Pixels of exactly that colour.
inline int CountColour(const QImage& picture, const QRect& where, QColor colour)
{
    return CountPixels(picture, where, [&](QColor c) { return c.rgb() == colour.rgb(); });
}

// Pixels of text drawn dark on a light ground: anti-aliased glyphs have a dark core.
inline int CountInk(const QImage& picture, const QRect& where)
{
    return CountPixels(picture, where, [](QColor c) { return c.lightness() < 96; });
}

// The columns of the rectangle that hold ink: a text spans several, a field's text cursor one.
inline int CountInkColumns(const QImage& picture, const QRect& where)
{
    int columns = 0;
    for (int x = where.left(); x <= where.right(); ++x) {
        if (CountInk(picture, QRect(x, where.top(), 1, where.height())) > 0)
            ++columns;
    }
    return columns;
}
