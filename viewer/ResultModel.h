// The results model of the viewer: a HyperGObject that holds the solver's blocks as the mesh and
// values files give them, the display faces of every free block side in four display modes, and
// the depth-ordered face lists it is painted through.
//
// ReadResults reads and prepares everything the view draws; DrawFaces paints the faces of the
// display modes that are on, back to front for the view's rotation.
#pragma once

#include "foundation/Transform3D.h"
#include "model/HyperGObject.h"

class CDC;

// Reads base + ".msh" and base + ".val" into the model's blocks, then, on success: the colour
// classes over the range of the values, the display faces of every block side with triangles, the
// main mapping fitted to the model (world extent its diagonal, world origin the centre of its
// box, in millimetres), every face turning about the centre of the model, the depth lists, and
// the loaded flag. The faces and lists of an earlier reading are replaced. A failure is handed to
// the model's errorReporter as "Erreur <code> en lecture des données" and changes no face.
// 0 or the code of the reading.
int ReadResults(HyperGObject& model, const char* base);

// Empties the display faces and the octant lists; the blocks stay for the next reading.
void ClearResultFaces(HyperGObject& model);

// Fills the eight octant lists from all display faces: per octant, the cells of the blocks' first
// cell indices from the far corner to the near one, and in each cell the plots by cells, the mesh,
// the triangulated plots and then the cells, each with its X, Y and Z side that faces the viewer.
// Of several faces of one type on one side of one cell only the last one made is kept.
void BuildResultDepthLists(HyperGObject& model);

// Display modes a face of each type belongs to.
struct ResultDisplayModes {
    bool cells = false;
    bool trianglePlots = false;
    bool cellPlots = false;
    bool mesh = false;
};

// Paints the visible faces of the modes that are on through the main mapping, back to front in the
// octant list of the rotation; a face is visible when its rotated outward normal points towards
// the viewer by at least FACE_VISIBILITY_THRESHOLD.
void DrawFaces(HyperGObject& model, CDC* dc, const CTransform3D& rotation, const ResultDisplayModes& modes);
