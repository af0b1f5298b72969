// The images of the viewer's two toolbars, 16 x 15 pixels each on the buttons' light grey, side by
// side in the order of the buttons: drawn here rather than loaded, as the programs ship no files.
#pragma once

#include "desktop/ButtonImages.h"

#include <QImage>

// New, open, save, cut, copy, paste, print, about.
QImage ViewerStandardToolBarImages();
// Cells, plots by cells, triangulated plots, mesh, palette, zoom out, zoom in, zoom to the
// geometry.
QImage ViewerDrawingToolBarImages();
