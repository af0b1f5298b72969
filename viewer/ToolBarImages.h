// The images of the viewer's two toolbars, 16 x 15 pixels each on the buttons' light grey, side by
// side in the order of the buttons: drawn here rather than loaded, as the programs ship no files.
#pragma once

#include <QImage>

constexpr int TOOLBAR_IMAGE_WIDTH = 16;
constexpr int TOOLBAR_IMAGE_HEIGHT = 15;

// New, open, save, cut, copy, paste, print, about.
QImage StandardToolBarImages();
// Cells, plots by cells, triangulated plots, mesh, palette, zoom out, zoom in, zoom to the
// geometry.
QImage DrawingToolBarImages();
