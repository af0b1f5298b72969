/*
 * Draws small toolbar pictures and short labels with plain QPainter calls, at fixed pixel
 * coordinates from 0 to 15. Shapes are painted back to front, so the order of calls decides what
 * stays visible. The functions set the pen, brush or font they need and don't restore them, so a
 * caller's painter comes back changed.
 */
#include "desktop/ButtonImages.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace
{

const QColor INK(0, 0, 0);
const QColor PAPER(255, 255, 255);
const QColor NAVY(0, 0, 128);
const QColor DARK_YELLOW(128, 128, 0);
const QColor YELLOW(255, 255, 0);
const QColor GREY(128, 128, 128);

// A sheet with a folded upper-right corner, 9 x 12 pixels from (x, y).
void Page(QPainter& p, int x, int y)
{
    p.setPen(INK);
    p.setBrush(PAPER);
    // The outline cuts the corner from (x + 6, y) to (x + 9, y + 3); the two lines below close the
    // triangle into the fold.
    p.drawPolygon(
        QPolygon({QPoint(x, y), QPoint(x + 6, y), QPoint(x + 9, y + 3), QPoint(x + 9, y + 12), QPoint(x, y + 12)}));
    p.drawLine(x + 6, y, x + 6, y + 3);
    p.drawLine(x + 6, y + 3, x + 9, y + 3);
}

} // namespace

void DrawButtonLabel(QPainter& p, const QString& text, const QColor& colour, const QRect& where)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Three or more characters get the smaller size: "ab" is drawn at 9 pixels, "abc" at 7.
    font.setPixelSize(text.size() > 2 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(where, Qt::AlignCenter, text);
}

// New: a blank page.
void DrawNewImage(QPainter& p)
{
    Page(p, 3, 1);
}

// Open: a yellow folder.
void DrawOpenImage(QPainter& p)
{
    p.setPen(INK);
    p.setBrush(DARK_YELLOW);
    p.drawRect(1, 4, 12, 8);
    p.setBrush(YELLOW);
    p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(15, 6), QPoint(13, 12), QPoint(1, 12)}));
}

// Save: a disk.
void DrawSaveImage(QPainter& p)
{
    p.setPen(INK);
    p.setBrush(NAVY);
    p.drawRect(1, 1, 13, 12);
    p.setBrush(PAPER);
    p.drawRect(4, 2, 7, 5);
    p.setBrush(GREY);
    p.drawRect(4, 9, 7, 4);
}

// Cut: scissors.
void DrawCutImage(QPainter& p)
{
    p.setPen(INK);
    p.drawLine(4, 1, 10, 9);
    p.drawLine(11, 1, 5, 9);
    // Without this the handles would be filled with whatever brush the painter last held.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(1, 9, 4, 4);
    p.drawEllipse(10, 9, 4, 4);
}

// Copy: two pages.
void DrawCopyImage(QPainter& p)
{
    Page(p, 1, 0);
    // Drawn second, so its paper fill hides the overlapped part of the first page.
    Page(p, 5, 2);
}

// Paste: a page on a clipboard.
void DrawPasteImage(QPainter& p)
{
    p.setPen(INK);
    p.setBrush(DARK_YELLOW);
    p.drawRect(1, 2, 9, 11);
    p.setBrush(GREY);
    p.drawRect(3, 1, 5, 2);
    Page(p, 6, 2);
}

// Print: a printer.
void DrawPrintImage(QPainter& p)
{
    p.setPen(INK);
    p.setBrush(PAPER);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(GREY);
    p.drawRect(1, 6, 13, 5);
    // Must follow the grey body, whose lower edge this sheet overlaps.
    p.setBrush(PAPER);
    p.drawRect(4, 10, 7, 3);
}

// About: a question mark.
void DrawAboutImage(QPainter& p)
{
    DrawButtonLabel(p, QStringLiteral("?"), NAVY);
}

void DrawMagnifierImage(QPainter& p, const QString& sign)
{
    p.setPen(QPen(INK, 1));
    p.setBrush(PAPER);
    p.drawEllipse(1, 1, 9, 9);
    p.setPen(QPen(INK, 2));
    p.drawLine(10, 10, 14, 14);
    // The 9 x 9 ellipse with its 1-pixel outline spans 10 x 10 pixels, hence this rectangle to
    // centre the sign.
    DrawButtonLabel(p, sign, INK, QRect(1, 1, 10, 10));
}
