#include "viewer/ToolBarImages.h"

#include "model/ColourClass.h"
#include "platform/ui/ToolBar.h"

#include <QPainter>
#include <QPolygon>

#include <functional>
#include <vector>

namespace
{

const QColor FACE(192, 192, 192);
const QColor INK(0, 0, 0);
const QColor PAPER(255, 255, 255);

QColor ClassColour(int i)
{
    const COLORREF c = COLOUR_CLASS_COLORS[i];
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

void Page(QPainter& p, int x, int y, int w, int h)
{
    p.setBrush(PAPER);
    p.drawPolygon(
        QPolygon({QPoint(x, y), QPoint(x + w - 4, y), QPoint(x + w, y + 4), QPoint(x + w, y + h), QPoint(x, y + h)}));
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

void Magnifier(QPainter& p)
{
    p.setBrush(PAPER);
    p.drawEllipse(1, 1, 9, 9);
    QPen handle(INK);
    handle.setWidth(2);
    p.setPen(handle);
    p.drawLine(9, 9, 14, 14);
    p.setPen(INK);
}

// A cube seen from above and in front: its three visible sides filled with the given colours.
void Cube(QPainter& p, const QColor& top, const QColor& front, const QColor& side)
{
    p.setBrush(top);
    p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(5, 1), QPoint(14, 1), QPoint(10, 5)}));
    p.setBrush(front);
    p.drawRect(1, 5, 9, 9);
    p.setBrush(side);
    p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 10), QPoint(10, 14)}));
}

} // namespace

QImage StandardToolBarImages()
{
    return DrawButtonStrip(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT,
                           {
                               [](QPainter& p) { Page(p, 3, 1, 9, 13); },
                               [](QPainter& p) {
                                   p.setBrush(QColor(255, 220, 64));
                                   p.drawRect(1, 4, 13, 9);
                                   p.drawRect(1, 2, 5, 2);
                               },
                               [](QPainter& p) {
                                   p.setBrush(QColor(0, 0, 128));
                                   p.drawRect(1, 1, 13, 13);
                                   p.setBrush(PAPER);
                                   p.drawRect(4, 2, 7, 5);
                                   p.setBrush(FACE);
                                   p.drawRect(4, 10, 7, 4);
                               },
                               [](QPainter& p) {
                                   p.drawLine(4, 1, 10, 9);
                                   p.drawLine(11, 1, 5, 9);
                                   p.setBrush(Qt::NoBrush);
                                   p.drawEllipse(1, 9, 4, 4);
                                   p.drawEllipse(10, 9, 4, 4);
                               },
                               [](QPainter& p) {
                                   Page(p, 1, 1, 8, 9);
                                   Page(p, 6, 4, 8, 10);
                               },
                               [](QPainter& p) {
                                   p.setBrush(QColor(160, 104, 40));
                                   p.drawRect(2, 2, 11, 12);
                                   p.setBrush(FACE);
                                   p.drawRect(5, 1, 5, 2);
                                   Page(p, 6, 5, 8, 9);
                               },
                               [](QPainter& p) {
                                   p.setBrush(PAPER);
                                   p.drawRect(4, 1, 7, 5);
                                   p.setBrush(FACE);
                                   p.drawRect(1, 6, 13, 6);
                                   p.setBrush(PAPER);
                                   p.drawRect(4, 10, 7, 4);
                               },
                               [](QPainter& p) {
                                   p.setBrush(QColor(0, 0, 160));
                                   p.drawEllipse(1, 0, 13, 13);
                                   p.setPen(PAPER);
                                   p.setBrush(PAPER);
                                   p.drawRect(7, 6, 1, 4);
                                   p.drawRect(7, 3, 1, 1);
                               },
                           });
}

QImage DrawingToolBarImages()
{
    return DrawButtonStrip(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT,
                           {
                               // The cells: the blocks in one colour, their edges drawn.
                               [](QPainter& p) { Cube(p, ClassColour(0), ClassColour(0), ClassColour(0)); },
                               // Plots by cells: each cell of a side in the colour of its value.
                               [](QPainter& p) {
                                   for (int j = 0; j < 3; ++j) {
                                       for (int i = 0; i < 3; ++i) {
                                           p.setBrush(ClassColour(std::min(11, 2 * i + 3 * (2 - j))));
                                           p.drawRect(1 + 4 * i, 2 + 4 * j, 4, 4);
                                       }
                                   }
                               },
                               // Triangulated plots: bands of colour that follow the values.
                               [](QPainter& p) {
                                   const int bands[] = {0, 2, 4, 7, 9, 11};
                                   p.setPen(Qt::NoPen);
                                   for (int k = 0; k < 6; ++k) {
                                       p.setBrush(ClassColour(bands[k]));
                                       p.drawPolygon(
                                           QPolygon({QPoint(1 + 5 * k / 2, 14), QPoint(1 + 5 * (k + 1) / 2 + 6, 14),
                                                     QPoint(1 + 5 * (k + 1) / 2, 1), QPoint(1 + 5 * k / 2 - 6, 1)}));
                                   }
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
                                   p.drawLine(1, 1, 14, 14);
                                   p.drawLine(14, 1, 1, 14);
                                   p.drawLine(7, 1, 7, 14);
                                   p.drawLine(1, 7, 14, 7);
                               },
                               // The palette: the classes from blue to red.
                               [](QPainter& p) {
                                   p.setPen(Qt::NoPen);
                                   for (int k = 0; k < 6; ++k) {
                                       p.setBrush(ClassColour(11 - 2 * k));
                                       p.drawRect(3, 1 + 2 * k, 4, 2);
                                   }
                                   p.setPen(INK);
                                   p.setBrush(Qt::NoBrush);
                                   p.drawRect(2, 0, 5, 13);
                                   for (int k = 0; k < 6; ++k)
                                       p.drawLine(9, 2 + 2 * k, 13, 2 + 2 * k);
                               },
                               [](QPainter& p) {
                                   Magnifier(p);
                                   p.drawLine(3, 5, 8, 5);
                               },
                               [](QPainter& p) {
                                   Magnifier(p);
                                   p.drawLine(3, 5, 8, 5);
                                   p.drawLine(5, 3, 5, 8);
                               },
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
                                   p.save();
                                   p.translate(2, 2);
                                   p.scale(0.75, 0.75);
                                   Cube(p, ClassColour(2), ClassColour(0), ClassColour(11));
                                   p.restore();
                               },
                           });
}
