// The mouse editing of the plan panes worked out on the model, without a window: mouse points
// taken into the model through the view mapping of the current cell box, the bounds of a dragged
// division plane, the status text of a plane, the new sizes of one cell from the cell-interval
// dialog, and the screen area a rubber band covered.
//
// Model points are whole millimetres of the view's two coordinates (horizontal, vertical), not
// mirrored by the axis arrangement: the shapes' MoveTo, ResizeTo and hit tests mirror them.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/String.h"

class CBoxGrid;
class CCellBox;
class CShpRectangle;
class CShpSurface;
class CViewMapping;

// How close a dragged plane may come to a neighbouring plane, in millimetres.
constexpr int PLANE_NEIGHBOUR_GAP = 40;
// The bounds of a plane without a neighbour on that side.
constexpr int PLANE_FREE_LIMIT = 32000;

// A mouse point plus the scroll positions of the pane.
CPoint LogicalPoint(const CPoint& mouse, const CPoint& scroll);
// The logical point through the box's mapping of the view, each coordinate plus 5e-7 truncated.
CPoint ModelPoint(const CCellBox& box, int view, const CPoint& logical);

// A plane whose axis is the view's horizontal axis is seen as a vertical line and moves
// horizontally; any other one moves vertically.
bool MovesHorizontally(const CShpSurface& plane, int view);

// "x", "y" or "z" by the plane's axis, then "= %d\n" of its coordinate along that axis.
CString GridPlaneStatusText(const CShpSurface& plane);

// The drag of one division plane in a plan view: where the press was on the plane, and how far
// the plane's origin may go between its neighbours.
struct CPlaneDrag {
    // Takes the press (model point) on the plane: the offset from the plane's origin in the view,
    // and the limits 40 mm inside the origins of the neighbours that lie lower and higher in the
    // view (the grid's order turned over where the arrangement mirrors the vertical coordinate);
    // -32000 and 32000 where there is no neighbour.
    void Start(const CBoxGrid& grid, const CShpSurface& plane, int view, bool arrangement, const CPoint& press);
    // The plane's new origin in the view for the mouse at the model point: the point less the
    // offset, the coordinate across the plane kept, the other raised to the low limit and then
    // lowered to the high limit (so that between neighbours less than 80 mm apart the high limit
    // wins); in any case strictly between the neighbours, so that no cell of the grid loses its
    // size or turns over.
    CPoint Bound(const CShpSurface& plane, int view, bool arrangement, const CPoint& mouse) const;

    CPoint pickOffset;
    CPoint lowLimit;
    CPoint highLimit;
    // The plane's coordinate along its axis when the drag started: a drop elsewhere changes the
    // document.
    int startCoordinate = 0;

  private:
    // The neighbours' origins in the moving coordinate, when they exist.
    bool hasLow = false;
    bool hasHigh = false;
    int lowNeighbour = 0;
    int highNeighbour = 0;
};

// The sizes of the cell-interval dialog (mm along X, Y, Z) given to the cell: along each axis the
// cell's high plane goes to its low plane plus the size, every plane above it moves by as much (the
// cells beyond keep their sizes), and the cells take their boxes from the grid again. True when a
// plane moved (a size differed from the cell's).
bool ApplyCellIntervals(CCellBox& box, const CShpRectangle& cell, const int (&sizes)[3], bool arrangement);

// The device rectangle to repaint after a rubber band that selected nothing: the selection
// (model mm, in any corner order) grown by 1 mm on every side, through the mapping, normalised and
// moved by minus the scroll positions.
CRect SelectionWipeRect(const CViewMapping& mapping, const CRect& selection, const CPoint& scroll);
