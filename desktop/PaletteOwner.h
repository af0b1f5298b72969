// What a palette needs of the document that owns it: the window that hears of the palette's close
// box, and the rebuild that follows a click on its show boxes. The modeler's document implements
// it (the first of its views; UpdateViews), and so does the viewer's for its colour-class palette.
#pragma once

#include "platform/ui/WindowMessages.h"

class CWnd;

// Posted by a palette's close box to the first view of its document, with wParam 1 and lParam 0;
// the view's handler closes the palette through the document. A palette never closes itself.
constexpr UINT WM_MATERIAL_PALETTE_CLOSED = WM_USER + 5;
constexpr UINT WM_AMBIANCE_PALETTE_CLOSED = WM_USER + 6;
constexpr UINT WM_AVERAGE_PALETTE_CLOSED = WM_USER + 7;
// The same for the viewer's colour-class palette.
constexpr UINT WM_PALETTE_CLOSED = WM_USER + 8;

class CPaletteOwner
{
  public:
    virtual ~CPaletteOwner() = default;

    // The document's first view, which receives the palette's close message; null while the
    // document has no view (the message is then not sent).
    virtual CWnd* GetFirstView() = 0;
    // The palette's boxes have been written into the elements' shown flags: the document rebuilds
    // its block model (rebuild set) and redraws its views.
    virtual void UpdateViews(bool rebuild) = 0;
};
