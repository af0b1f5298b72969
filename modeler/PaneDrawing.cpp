/*
 * Draws the content of a pane into a given device context and supplies the rotation of the 3-D
 * pane. A plan pane gets its caption first and the boxes over it; the model pane is scaled to the
 * pane size before drawing and captioned last. The rotation belongs to the caller, which starts it
 * with InitialPaneRotation and passes it to TurnPaneRotation for each drag step.
 */
#include "modeler/PaneDrawing.h"

#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/HyperGObject.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>

namespace
{

// The pane's own value of pi, which the start-up rotation is an eighth of.
constexpr float PANE_PI = 3.1415926f;
// Radians per pixel of a rotation drag, before the arctangent that tames fast drags.
constexpr double ROTATION_PER_PIXEL = 0.00314;

} // namespace

const char* PlanPaneCaption(int view)
{
    return view == 0 ? "X" : view == 1 ? "Y" : "Z";
}

const char* ModelPaneCaption()
{
    // Ambiances win when both flags are set.
    if (AMBIANCES_SHOWN)
        return "Ambiances";
    if (AVERAGES_SHOWN)
        return "Moyennes";
    return "Mat\xe9riaux";
}

void DrawPlanPane(CDC* dc, const CCellBoxList& boxes, const CLayer (&layers)[LAYER_COUNT], int view, bool arrangement)
{
    dc->TextOut(0, 0, PlanPaneCaption(view));
    for (const auto& box : boxes.Boxes()) {
        box->DrawFrontCells(dc, view, arrangement);
        // A layer number outside the table counts as hidden: the planes are left out, the cells
        // still drawn.
        const int gridLayer = box->grid.layer;
        if (gridLayer >= 0 && gridLayer < LAYER_COUNT && layers[gridLayer].shown)
            box->grid.DrawShapesInView(dc, view, arrangement);
    }
}

void DrawModelPane(CDC* dc, HyperGObject& model, const CTransform3D& rotation, const BYTE (&flags)[6], int w, int h)
{
    // A pane of 800 x 600 gives a square of 600 centred on (400, 300). The negative height makes
    // world y point upwards.
    const int s = std::min(w, h);
    model.SetScreenSize(s, -s);
    model.mainMapping.SetScreenOrigin(w / 2, h / 2);
    model.mainMapping.mode = MAPPING_EQUAL_SCALES;
    model.mainMapping.UpdateScales();
    model.loaded = 0;
    model.DrawModel(dc, &rotation, flags);
    dc->TextOut(0, 0, ModelPaneCaption());
}

CTransform3D InitialPaneRotation()
{
    CTransform3D rotation;
    // The order matters, as rotations do not commute: -22.5 degrees about Y, then 22.5 about X.
    rotation.Rotate(1, -PANE_PI / 8);
    rotation.Rotate(0, PANE_PI / 8);
    return rotation;
}

void TurnPaneRotation(CTransform3D& rotation, int dx, int dy)
{
    // The arctangent keeps a single step below a quarter turn: 100 pixels give atan(0.314), about
    // 0.304 radians or 17 degrees.
    rotation.Rotate(1, static_cast<float>(std::atan(dx * ROTATION_PER_PIXEL)));
    rotation.Rotate(0, static_cast<float>(std::atan(dy * ROTATION_PER_PIXEL)));
}
