/*
 * Paints the pictures of the two toolbars at run time with QPainter. Both functions pass
 * DrawButtonStrip an ordered list of painters, one per button, and return the strip it builds;
 * some painters come from the shared button images, the others are lambdas written here. The
 * drawings use 16 by 15 pixel coordinates and take their plot colours from the model's colour
 * class table, so a changed class colour also changes the buttons. A painter's place in its list
 * must match the place of its command in the toolbar template, separators not counted.
 */
#include "viewer/ToolBarImages.h"

#include "desktop/ButtonImages.h"
#include "model/ColourClass.h"
#include "platform/ui/ToolBar.h"

#include <QPainter>
#include <QPolygon>

#include <functional>
#include <vector>

namespace
{

// Used below to repaint margins, so it has to match the grey behind the buttons; another shade
// would show as two vertical bars.
const QColor FACE(192, 192, 192);
const QColor INK(0, 0, 0);
const QColor PAPER(255, 255, 255);

// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the channels are
// taken out one by one. The index goes straight into the table; the painters here use 0 to 11.
QColor ClassColour(int i)
{
    const COLORREF c = COLOUR_CLASS_COLORS[i];
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A cube seen from above and in front: its three visible sides filled with the given colours.
void Cube(QPainter& p, const QColor& top, const QColor& front, const QColor& side)
{
    p.setBrush(top);
    p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(5, 1), QPoint(14, 1), QPoint(10, 5)}));
    p.setBrush(front);
    // With a one-pixel pen drawRect covers one pixel more than its size: x 1 to 10 and y 5 to 14,
    // so the outline falls on the edges of the two polygons.
    p.drawRect(1, 5, 9, 9);
    p.setBrush(side);
    p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 10), QPoint(10, 14)}));
}

} // namespace

// Eight pictures for the eight commands of the standard toolbar; its three separators take none.
QImage ViewerStandardToolBarImages()
{
    return DrawButtonStrip(BUTTON_IMAGE_WIDTH, BUTTON_IMAGE_HEIGHT,
                           {DrawNewImage, DrawOpenImage, DrawSaveImage, DrawCutImage, DrawCopyImage, DrawPasteImage,
                            DrawPrintImage, DrawAboutImage});
}

QImage ViewerDrawingToolBarImages()
{
    return DrawButtonStrip(BUTTON_IMAGE_WIDTH, BUTTON_IMAGE_HEIGHT,
                           {
                               // The cells: the blocks in one colour, their edges drawn.
                               [](QPainter& p) { Cube(p, ClassColour(0), ClassColour(0), ClassColour(0)); },
                               // Plots by cells: each cell of a side in the colour of its value.
                               [](QPainter& p) {
                                   for (int j = 0; j < 3; ++j) {
                                       for (int i = 0; i < 3; ++i) {
                                           // The class rises to the right and upwards: bottom left
                                           // (i 0, j 2) gives 0, the centre 2 + 3 = 5, top right
                                           // (i 2, j 0) 4 + 6 = 10.
                                           p.setBrush(ClassColour(std::min(11, 2 * i + 3 * (2 - j))));
                                           // A step of 4 with a width of 4 makes neighbouring
                                           // cells share their outline: x 1 to 5, 5 to 9 and 9 to
                                           // 13.
                                           p.drawRect(1 + 4 * i, 2 + 4 * j, 4, 4);
                                       }
                                   }
                               },
                               // Triangulated plots: bands of colour that follow the values.
                               [](QPainter& p) {
                                   const int bands[] = {0, 2, 4, 7, 9, 11};
                                   // Without a pen the bands meet with no dark line between them.
                                   p.setPen(Qt::NoPen);
                                   for (int k = 0; k < 6; ++k) {
                                       p.setBrush(ClassColour(bands[k]));
                                       // Each band leans 6 pixels to the left at the top and is
                                       // wider than what stays visible, as the next one paints
                                       // over its right part. Integer division spaces the left
                                       // edges 2 or 3 pixels apart: at the bottom they start at 1,
                                       // 3, 6, 8, 11 and 13. The drawing order therefore matters.
                                       p.drawPolygon(
                                           QPolygon({QPoint(1 + 5 * k / 2, 14), QPoint(1 + 5 * (k + 1) / 2 + 6, 14),
                                                     QPoint(1 + 5 * (k + 1) / 2, 1), QPoint(1 + 5 * k / 2 - 6, 1)}));
                                   }
                                   // The bands run past the frame, the first one up to x = -5, so
                                   // columns 0 and 15 are painted grey again before the frame is
                                   // drawn.
                                   p.setBrush(FACE);
                                   p.drawRect(0, 0, 1, 15);
                                   p.drawRect(15, 0, 1, 15);
                                   p.setPen(INK);
                                   p.setBrush(Qt::NoBrush);
                                   p.drawRect(1, 1, 13, 13);
                               },
                               // The mesh: a side cut into triangles.
                               [](QPainter& p) {
                                   p.setBrush(PAPER);
                                   p.drawRect(1, 1, 13, 13);
                                   // Two diagonals and two middle lines cut the square into eight
                                   // triangles.
                                   p.drawLine(1, 1, 14, 14);
                                   p.drawLine(14, 1, 1, 14);
                                   p.drawLine(7, 1, 7, 14);
                                   p.drawLine(1, 7, 14, 7);
                               },
                               // The palette: the classes from blue to red.
                               [](QPainter& p) {
                                   p.setPen(Qt::NoPen);
                                   for (int k = 0; k < 6; ++k) {
                                       // The highest class is at the top: k = 0 gives 11, k = 5
                                       // gives 1.
                                       p.setBrush(ClassColour(11 - 2 * k));
                                       p.drawRect(3, 1 + 2 * k, 4, 2);
                                   }
                                   p.setPen(INK);
                                   p.setBrush(Qt::NoBrush);
                                   // Drawn after the swatches and without a brush, so that it
                                   // leaves them visible; they fill x 3 to 6 and y 1 to 12, just
                                   // inside this outline.
                                   p.drawRect(2, 0, 5, 13);
                                   for (int k = 0; k < 6; ++k)
                                       p.drawLine(9, 2 + 2 * k, 13, 2 + 2 * k);
                               },
                               [](QPainter& p) { DrawMagnifierImage(p, QStringLiteral("-")); },
                               [](QPainter& p) { DrawMagnifierImage(p, QStringLiteral("+")); },
                               // The whole geometry: a cube inside the frame of the window.
                               [](QPainter& p) {
                                   p.setBrush(Qt::NoBrush);
                                   p.drawLine(0, 0, 3, 0);
                                   p.drawLine(0, 0, 0, 3);
                                   p.drawLine(12, 0, 15, 0);
                                   p.drawLine(15, 0, 15, 3);
                                   p.drawLine(0, 14, 3, 14);
                                   p.drawLine(0, 11, 0, 14);
                                   p.drawLine(12, 14, 15, 14);
                                   p.drawLine(15, 11, 15, 14);
                                   // The shift and scale apply to the cube alone: its corners at 1
                                   // and 14 land at 2.75 and 12.5, clear of the corner marks. The
                                   // restore also brings back the brush that Cube changes.
                                   p.save();
                                   p.translate(2, 2);
                                   p.scale(0.75, 0.75);
                                   Cube(p, ClassColour(2), ClassColour(0), ClassColour(11));
                                   p.restore();
                               },
                           });
}
