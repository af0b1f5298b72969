// The button images both programs' toolbars show (the files, the clipboard, printing, the about
// box and the zooms), each drawn in a 16 x 15 cell with its upper-left corner at the painter's
// origin, for DrawButtonStrip.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

constexpr int BUTTON_IMAGE_WIDTH = 16;
constexpr int BUTTON_IMAGE_HEIGHT = 15;

// A short text in small bold letters, centred in the rectangle (the whole cell by default).
void DrawButtonLabel(QPainter& p, const QString& text, const QColor& colour,
                     const QRect& where = QRect(0, 0, BUTTON_IMAGE_WIDTH, BUTTON_IMAGE_HEIGHT));

void DrawNewImage(QPainter& p);
void DrawOpenImage(QPainter& p);
void DrawSaveImage(QPainter& p);
void DrawCutImage(QPainter& p);
void DrawCopyImage(QPainter& p);
void DrawPasteImage(QPainter& p);
void DrawPrintImage(QPainter& p);
void DrawAboutImage(QPainter& p);
// A magnifying glass with a sign in its lens ("-", "+", "=").
void DrawMagnifierImage(QPainter& p, const QString& sign);
