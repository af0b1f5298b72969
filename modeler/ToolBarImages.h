// The button images of the modeler's toolbars: strips of 16 x 15 images on the light grey of the
// button face, one image per button in the order of the bars.
#pragma once

#include <QImage>

QImage StandardToolBarImages();
QImage DrawingToolBarImages();
