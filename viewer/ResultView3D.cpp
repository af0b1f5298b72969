#include "viewer/ResultView3D.h"

#include "model/HyperGObject.h"
#include "model/Shape.h"
#include "model/ViewMapping.h"
#include "platform/gdi/DC.h"
#include "solver/MonotonicClock.h"

#include <algorithm>
#include <cmath>

const char* const ROTATION_HINT =
    "Rotation de l'objet par d\xe9placement de la souris, bouton gauche enfonc\xe9";

namespace {

// The start orientation looks at the model from above, in front and to the right.
constexpr float START_TURN = 3.1415926f * 0.125f;

// A turn happens when the clock has moved on by at least one tick since the last one.
constexpr double TICK_SECONDS = 0.001;
constexpr double LEAST_TURN_INTERVAL = 1e-6;

} // namespace

void FitMappingToClient(CViewMapping& mapping, int w, int h)
{
    const int s = std::min(w, h);
    mapping.SetScreenOrigin(w / 2, h / 2);
    mapping.mode = MAPPING_EQUAL_SCALES;
    mapping.SetScreenSize(s, -s);
}

void ZoomMapping(CViewMapping& mapping, double factor)
{
    const int cx = TruncateToInt(mapping.screenSize[0]);
    const int cy = TruncateToInt(std::fabs(mapping.screenSize[1]));
    mapping.mode = MAPPING_EQUAL_SCALES;
    mapping.SetScreenSize(TruncateToInt(cx * factor), -TruncateToInt(cy * factor));
}

CResultView3D::CResultView3D() : clock([] { return MonotonicMilliseconds(); })
{
    rotation.SetIdentity();
    rotation.Rotate(1, -START_TURN);
    rotation.Rotate(0, START_TURN);
}

CResultView3D::~CResultView3D() = default;

void CResultView3D::FitToWindow(HyperGObject& model, const CRect& client)
{
    FitMappingToClient(model.mainMapping, client.Width(), client.Height());
    model.loaded = 0;
}

void CResultView3D::ButtonDown(CPoint point)
{
    lastPoint = point;
    dragging = 1;
}

bool CResultView3D::MouseMove(CPoint point)
{
    if (!dragging)
        return false;
    // A burst of moves within one tick turns the model once: the travel of the skipped moves is
    // not lost, it counts from the last point that turned.
    const long long now = clock();
    if (static_cast<double>(now - lastTurn) * TICK_SECONDS <= LEAST_TURN_INTERVAL)
        return false;
    lastTurn = now;
    const int dx = point.x - lastPoint.x;
    const int dy = point.y - lastPoint.y;
    rotation.Rotate(1, static_cast<float>(std::atan(dx * DRAG_TURN_RATE)));
    rotation.Rotate(0, static_cast<float>(std::atan(dy * DRAG_TURN_RATE)));
    lastPoint = point;
    return true;
}

bool CResultView3D::ButtonUp()
{
    if (!dragging)
        return false;
    dragging = 0;
    return true;
}

void CResultView3D::Paint(CDC* dc, const CRect& client, HyperGObject& model, const ResultDisplayModes& modes)
{
    if (!dc)
        return;
    const int w = client.Width();
    const int h = client.Height();
    // Painting off screen and copying at once keeps the back faces from flickering through.
    CDC memory;
    memory.CreateCompatibleDC(dc);
    m_bitmap = std::make_unique<CBitmap>();
    if (!m_bitmap->CreateCompatibleBitmap(dc, std::max(w, 0), std::max(h, 0)))
        return;
    CBitmap* previous = memory.SelectObject(m_bitmap.get());
    // A fresh background: the faces are drawn over white.
    memory.Rectangle(&client);
    // The first picture after a reading fits the model to the window as it now is.
    if (model.loaded) {
        FitMappingToClient(model.mainMapping, w, h);
        model.loaded = 0;
    }
    // The faces off screen, then the whole picture copied at once.
    DrawFaces(model, &memory, rotation, modes);
    dc->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    // The rotation hint goes over the copied picture only: the next repaint, which copies a fresh one, wipes it.
    if (hint) {
        NShpText text;
        text.text = ROTATION_HINT;
        text.rect = client;
        text.horizontalAlign = SHAPE_ALIGN_CENTRE;
        text.verticalAlign = SHAPE_ALIGN_END;
        const CViewMapping unitScales;
        text.Draw(dc, &unitScales);
        hint = 0;
    }
    memory.SelectObject(previous);
    memory.DeleteDC();
}
