// What the four panes of the modeler paint, given the model: a plan view of the cell boxes (the
// front cells and, while the grid layer is shown, the division planes) or the 3-D block model,
// each with its caption in the top left corner. The panes paint through an off-screen bitmap;
// these operations draw into whatever context they are given, so that they can be looked at
// without a window.
#pragma once

#include "foundation/Transform3D.h"
#include "model/Layer.h"
#include "platform/core/PlatformTypes.h"

class CDC;
class CCellBoxList;
class HyperGObject;

// "X", "Y" or "Z" by the view along that axis.
const char* PlanPaneCaption(int view);
// The list the 3-D pane colours by: "Ambiances", "Moyennes" or "Matériaux" (Windows-1252).
const char* ModelPaneCaption();

// The caption, then for every cell box from the head of the list its front cells and, when the
// layer of its grid is shown, its planes, as the view sees them with the axis arrangement.
void DrawPlanPane(CDC* dc, const CCellBoxList& boxes, const CLayer (&layers)[LAYER_COUNT], int view, bool arrangement);

// The block model fitted into the middle square of a pane of w x h pixels (equal scales, world y
// upwards), turned by the rotation, then the caption over it.
void DrawModelPane(CDC* dc, HyperGObject& model, const CTransform3D& rotation, const BYTE (&flags)[6], int w, int h);

// The rotation a 3-D pane starts with: an eighth of a half turn about Y, then about X, so that
// three sides of the box show.
CTransform3D InitialPaneRotation();
// Turns the rotation for a drag of (dx, dy) pixels: about Y by atan(dx * 0.00314), then about X by
// atan(dy * 0.00314) radians.
void TurnPaneRotation(CTransform3D& rotation, int dx, int dy);
