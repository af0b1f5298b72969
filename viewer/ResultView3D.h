// CResultView3D: what the viewer's 3-D view does apart from being a window. It keeps the view's
// rotation, turns it while the left button drags, fits and zooms the results model's main mapping
// to the client area, and paints the display faces of the modes that are on into an off-screen
// bitmap that it then copies to the window's context, with the rotation hint over the first
// picture after each reading.
//
// The window (CDraw3D) hands it its client rectangle, the mouse points and its device context;
// everything here works on a CDC alone, so the pictures can be checked pixel by pixel.
//
// Ownership: the off-screen bitmap belongs to this object and is made anew at every paint; the
// results model belongs to the document.
#pragma once

#include "foundation/Transform3D.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Bitmap.h"
#include "viewer/ResultModel.h"

#include <functional>
#include <memory>

class CDC;
class CViewMapping;
class HyperGObject;

// Shown over the first picture after each reading, at the bottom of the view (Windows-1252).
extern const char* const ROTATION_HINT;

// Pixels of mouse travel to radians: a turn is atan(travel * DRAG_TURN_RATE).
constexpr double DRAG_TURN_RATE = 0.00314;
// Screen-size factors of the zoom commands.
constexpr double ZOOM_IN_FACTOR = 1.5;
constexpr double ZOOM_OUT_FACTOR = 2.0 / 3.0;

// Fits the mapping to a client area of w by h pixels: a square of the smaller side, centred, the
// y axis pointing up, equal scales.
void FitMappingToClient(CViewMapping& mapping, int w, int h);
// Scales the mapping's screen size by factor (each side truncated to whole pixels), equal scales.
void ZoomMapping(CViewMapping& mapping, double factor);

class CResultView3D
{
  public:
    // Ticks of the clock that throttles the turning; one turn at most per tick.
    using Clock = std::function<long long()>;

    // The start orientation: a turn of -pi/8 about Y, then one of pi/8 about X; the clock is the
    // program's monotonic milliseconds.
    CResultView3D();
    ~CResultView3D();
    CResultView3D(const CResultView3D&) = delete;
    CResultView3D& operator=(const CResultView3D&) = delete;

    // Fits the model's main mapping to the client area and clears its loaded flag, so that the
    // next paint does not fit it once more.
    static void FitToWindow(HyperGObject& model, const CRect& client);

    // Remembers the point and starts dragging; the window captures the mouse.
    void ButtonDown(CPoint point);
    // While dragging, at most once per clock tick: turns about Y by the horizontal travel and then
    // about X by the vertical travel since the last turn. True when it turned (the window repaints).
    bool MouseMove(CPoint point);
    // Ends the drag; true when one was going on (the window releases the mouse).
    bool ButtonUp();

    // Paints the model into a new off-screen bitmap of the client's size: a white rectangle framed
    // in black, the faces of the modes that are on back to front (after fitting the mapping when
    // the model was just read), copied to dc at (0, 0); then the hint once, when it is due.
    void Paint(CDC* dc, const CRect& client, HyperGObject& model, const ResultDisplayModes& modes);

    CTransform3D rotation;
    BYTE dragging = 0;
    CPoint lastPoint;
    long long lastTurn = 0;
    // Set by every reading: the hint is still to be shown.
    BYTE hint = 0;
    Clock clock;

    const CBitmap* GetBitmap() const { return m_bitmap.get(); }

  private:
    std::unique_ptr<CBitmap> m_bitmap;
};
