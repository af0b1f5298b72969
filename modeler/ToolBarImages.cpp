#include "modeler/ToolBarImages.h"

#include "desktop/ButtonImages.h"
#include "platform/ui/ToolBar.h"

#include <QPainter>

namespace
{

// The coordinates below are literals fitted to this cell, with x reaching 14 and y reaching 14, so
// a change of the cell size also means redrawing the pictures.
constexpr int CX = BUTTON_IMAGE_WIDTH;
constexpr int CY = BUTTON_IMAGE_HEIGHT;
const QColor INK(0, 0, 0);
const QColor PAPER(255, 255, 255);
const QColor YELLOW(255, 255, 0);
const QColor DARK_YELLOW(128, 128, 0);
const QColor RED(255, 0, 0);
const QColor GREEN(0, 128, 0);
const QColor BLUE(0, 0, 255);
const QColor GREY(128, 128, 128);

// Draws four vertical and four horizontal lines, 4 pixels apart. Columns stand at x = 2, 6, 10 and
// 14; the rows use i - 1 and so lie at y = 1, 5, 9 and 13, which makes a closed square of 12 by
// 12. It leaves its colour set as the painter's pen.
void Grid(QPainter& p, const QColor& colour)
{
    p.setPen(colour);
    for (int i = 2; i <= 14; i += 4) {
        p.drawLine(i, 1, i, 13);
        p.drawLine(2, i - 1, 14, i - 1);
    }
}

// Stacks three colour boxes and puts the palette's letter to their right. A one-pixel outline
// makes a rectangle of height 4 cover five rows, so boxes starting at y = 1, 5 and 9 share their
// borders and end at y = 13.
void Swatches(QPainter& p, const QString& letter)
{
    p.setPen(INK);
    p.setBrush(RED);
    p.drawRect(1, 1, 5, 4);
    p.setBrush(GREEN);
    p.drawRect(1, 5, 5, 4);
    p.setBrush(BLUE);
    p.drawRect(1, 9, 5, 4);
    // The letter's area starts at x = 6, the right border of the boxes, and takes the remaining 10
    // pixels of the 16.
    DrawButtonLabel(p, letter, INK, QRect(6, 0, 10, CY));
}

} // namespace

// Twelve images, from New to About.
QImage StandardToolBarImages()
{
    return DrawButtonStrip(
        CX, CY,
        {
            DrawNewImage,
            DrawOpenImage,
            DrawSaveImage,
            // Quit: a door open on an arrow.
            [](QPainter& p) {
                p.setPen(INK);
                p.setBrush(DARK_YELLOW);
                p.drawRect(2, 1, 7, 12);
                // The thicker red pen replaces the ink one only after the door is drawn. The shaft
                // starts inside the door at x = 7, and both head strokes meet it at (14, 7).
                p.setPen(QPen(RED, 2));
                p.drawLine(7, 7, 14, 7);
                p.drawLine(11, 4, 14, 7);
                p.drawLine(11, 10, 14, 7);
            },
            DrawCutImage,
            DrawCopyImage,
            DrawPasteImage,
            DrawPrintImage,
            // Calculate: a sum over a grid.
            [](QPainter& p) {
                // The grid goes first so that the red sigma lies on top of it.
                Grid(p, GREY);
                DrawButtonLabel(p, QStringLiteral("\u03A3"), RED);
            },
            // Show the results: a shaded block in 3-D.
            [](QPainter& p) {
                p.setPen(INK);
                p.setBrush(RED);
                // The front face is a 9 by 9 square. Moving its corners by 4 right and 4 up gives
                // the back edges of the other two faces: (1, 5) becomes (5, 1) and (10, 14)
                // becomes (14, 10). All three faces meet at (10, 5).
                p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(10, 5), QPoint(10, 14), QPoint(1, 14)}));
                p.setBrush(YELLOW);
                p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(5, 1), QPoint(14, 1), QPoint(10, 5)}));
                p.setBrush(BLUE);
                p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 10), QPoint(10, 14)}));
            },
            // Show the averages: a table.
            [](QPainter& p) {
                p.setPen(INK);
                p.setBrush(PAPER);
                // The outline spans x = 1 to 14 and y = 1 to 13; the lines at y = 5 and 9 cut it
                // into three equal rows, and the one at x = 6 sets off a narrow label column.
                p.drawRect(1, 1, 13, 12);
                p.drawLine(1, 5, 14, 5);
                p.drawLine(1, 9, 14, 9);
                p.drawLine(6, 1, 6, 13);
            },
            DrawAboutImage,
        });
}

// Seventeen images, from the cell selection to the zoom to the model.
QImage DrawingToolBarImages()
{
    return DrawButtonStrip(CX, CY,
                           {
                               // Select cells: a dashed rectangle.
                               [](QPainter& p) {
                                   p.setPen(QPen(INK, 1, Qt::DotLine));
                                   // Without a brush only the outline is drawn, and the button
                                   // face shows through.
                                   p.setBrush(Qt::NoBrush);
                                   p.drawRect(1, 2, 13, 10);
                               },
                               // Edit the grid: a grid with a moved line.
                               [](QPainter& p) {
                                   Grid(p, GREY);
                                   p.setPen(QPen(RED, 2));
                                   // x = 8 falls midway between the grid lines at 6 and 10, so the
                                   // line looks pulled out of place. It comes after Grid, which
                                   // sets its own pen.
                                   p.drawLine(8, 1, 8, 13);
                               },
                               // Show the grid.
                               [](QPainter& p) { Grid(p, INK); },
                               // The three palettes.
                               [](QPainter& p) { Swatches(p, QStringLiteral("M")); },
                               [](QPainter& p) { Swatches(p, QStringLiteral("A")); },
                               [](QPainter& p) { Swatches(p, QStringLiteral("m")); },
                               // Switch the displayed list: two arrows.
                               [](QPainter& p) {
                                   p.setPen(INK);
                                   // The upper arrow points right with its tip at (13, 4), the
                                   // lower one left with its tip at (2, 10).
                                   p.drawLine(2, 4, 13, 4);
                                   p.drawLine(10, 1, 13, 4);
                                   p.drawLine(10, 7, 13, 4);
                                   p.drawLine(2, 10, 13, 10);
                                   p.drawLine(2, 10, 5, 7);
                                   p.drawLine(2, 10, 5, 13);
                               },
                               // Switch the pane arrangement: three axes.
                               [](QPainter& p) {
                                   // The axes start from a common origin at (2, 12). Red, green
                                   // and blue are also the colours of the X, Y and Z labels below,
                                   // so change them together.
                                   p.setPen(RED);
                                   p.drawLine(2, 12, 14, 12);
                                   p.setPen(GREEN);
                                   p.drawLine(2, 12, 2, 1);
                                   p.setPen(BLUE);
                                   p.drawLine(2, 12, 9, 5);
                               },
                               // The visible-range moves.
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("Z-"), BLUE); },
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("Z+"), BLUE); },
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("Y-"), GREEN); },
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("Y+"), GREEN); },
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("X-"), RED); },
                               [](QPainter& p) { DrawButtonLabel(p, QStringLiteral("X+"), RED); },
                               // Zoom out, in, and to the model.
                               [](QPainter& p) { DrawMagnifierImage(p, QStringLiteral("-")); },
                               [](QPainter& p) { DrawMagnifierImage(p, QStringLiteral("+")); },
                               [](QPainter& p) { DrawMagnifierImage(p, QStringLiteral("=")); },
                           });
}
