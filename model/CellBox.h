// CCellBox: the modeler's model of an assembly, a box divided by the planes of its division grid
// into nx by ny by nz cells (CShpRectangle). Each cell has a material and may carry an ambiance or
// an output average on each face; cells can be removed, and a visible range hides slices of cells
// so that inner cells can be reached in the plan views.
//
// The box keeps its cells in lines along each axis, the six face lists (list 2 * axis + side),
// each holding every cell once, in walk order:
//   (X, 0) z outer, y inner, x = 0 .. nx - 1     (X, 1) z outer, y inner, x = nx - 1 .. 0
//   (Y, 0) x outer, z inner, y = ny - 1 .. 0     (Y, 1) x outer, z inner, y = 0 .. ny - 1
//   (Z, 0) x outer, y inner, z = nz - 1 .. 0     (Z, 1) x outer, y inner, z = 0 .. nz - 1
// Plan view v with axis-arrangement flag f works on list (v, f): its lines run from the end of the
// box that faces the viewer, so the first cell of a line is the nearest.
//
// Cells are created with z outer, x middle, y inner: the cell (x, y, z) is the one created in turn
// (nx * z + x) * ny + y. The box keeps them in that order as well, so a lookup by position is one
// step and concerns this box alone. The shape list holds the cells only, newest at the head.
#pragma once

#include "foundation/IntBox.h"
#include "model/BoxGrid.h"
#include "model/DrawObject.h"

#include <memory>
#include <vector>

class CMaterial;
class CBCondition;
class CShpRectangle;
class CDC;

// A width and a height in pixels.
class CIntSize : public CBaseObject {
public:
    CIntSize() = default;
    CIntSize(int w, int h) : width(w), height(h) {}

    int width = 0;
    int height = 0;
};

class CCellBox : public HyperCube {
    DECLARE_SERIAL(CCellBox)
public:
    CCellBox();
    // A box of cells on a copy of the grid, every cell of that material, its plan views set up for
    // a world of 1000 x 1000 mm.
    CCellBox(const CBoxGrid& source, CMaterial* material);
    ~CCellBox() override;

    // Makes the cells of the grid (one per layer triple), their face lists, their planes, their
    // boxes from the planes and their neighbour flags; the visible range shows every cell.
    void CreateCells(const CBoxGrid& source, CMaterial* material);
    void BuildFaceLists();
    // The i-th cell of a line along an axis lies between planes i and i + 1 of that axis.
    void LinkCellsToPlanes();
    // Aligns the grid to the extreme planes of the axis, then gives every cell its origin and size
    // along the axis from its two planes.
    void UpdateCellsFromGrid(int axis, int side);
    // Every present cell's flag on each face says whether the adjacent cell of the line is present;
    // the faces at both ends of a line have 0.
    void UpdateNeighbourFlags();
    // The cell at that position; null outside the box.
    CShpRectangle* GetCell(const int& x, const int& y, const int& z) const;
    // Empties the face lists (the cells stay in the shape list).
    void ClearFaceLists();
    void SetAllLayers(int cellLayer);
    // Cells that are not removed.
    int CountPresentCells() const;
    // Cells that are present, visible, and whose material is shown.
    int CountShownCells() const;
    // The coordinate (mm) of the index-th plane of the axis counted from 0 at the lowest; 0 for an
    // index outside the grid.
    int GetPlanePosition(int axis, int index) const;
    CIntBox GetGridBounds() const { return grid.GetBounds(); }

    // Rubber-band selection: every present, visible cell of the view's front lines inside the
    // rectangle (mm of the view's two coordinates, not mirrored) becomes selected, at any depth.
    // True when a cell was selected; nothing is deselected.
    bool SelectInRect(const CRect& rect, int view, bool flag);
    // Selects and returns the first visible cell under the point (mm of the view, not mirrored) in
    // the first line where one is found, unless that cell is removed (the search then goes on with
    // the next line); null when none.
    CShpRectangle* HitTestCellAt(const CPoint& point, int view, bool flag);
    // The same for a device point, taken into the model through the view's mapping.
    CShpRectangle* HitTestCell(const CPoint& point, int view, bool flag, int unused = 0);
    // On every line of list (axis, side) the first selected cell is treated, and the further
    // selected cells of the line too when throughDepth is set. Removal puts them on LAYER_REMOVED
    // and recomputes the neighbour flags; the assignments set their material, or the condition on
    // the face that looks towards the near end of the line.
    void RemoveSelectedCells(int axis, int side, bool throughDepth);
    void AssignMaterial(int axis, int side, CMaterial* material, const bool& throughDepth);
    void AssignCondition(int axis, int side, CBCondition* condition, const bool& throughDepth);
    // Moves the visible range by steps of -1, 0 or +1, kept inside the box; false when nothing
    // changed. The hidden cells are the first ones of the lines of list (axis, side).
    bool ShiftVisibleRange(int side, int dx, int dy, int dz);
    // Visible range (1, ny, nz) and every cell visible.
    void ShowAllCells();

    // Draws, on every line of the view's front list, the first cell that is visible and present.
    void DrawFrontCells(CDC* dc, int view, bool flag) const;
    // The plan-view mappings of the grid and the box: equal scales, world extent (cx, cy) mm with
    // its origin at (0, cy); then a screen of 200 x 201 pixels.
    void SetViewWorldSize(int cx, int cy);
    // Screen size (w, -h), so that world y grows upwards, and screen origin (10, 10) for the five
    // mappings of the box and of its grid.
    void SetViewScreenSize(int w, int h);
    // Rescales the screen size by step percent.
    void Zoom(int step);
    // The screen size of a view's mapping in whole pixels, the height as a magnitude.
    CIntSize GetScreenSize(int view) const;

    // The number of cells in each line of list (axis, *): the count along the axis.
    int LineLength(int axis) const { return axis == 0 ? nx : axis == 1 ? ny : nz; }
    // The face list (axis, side) in walk order.
    const std::vector<CShpRectangle*>& FaceList(int axis, int side) const { return faceLists[2 * axis + side]; }
    // The cells in creation order.
    const std::vector<CShpRectangle*>& Cells() const { return m_cells; }
    // Whether position p (0-based) of a line of list (axis, *) lies in the visible range.
    bool IsInVisibleRange(int axis, int p) const;

    CBoxGrid grid;

private:
    // Calls treat on the first selected cell of every line of list (axis, side), and on the
    // further selected cells of the line while throughDepth holds.
    template <class Treat>
    void TreatSelectedCells(int axis, int side, const bool& throughDepth, Treat treat);

    std::vector<CShpRectangle*> faceLists[6];
    std::vector<CShpRectangle*> m_cells;
};

// The document's cell boxes, newest first. The list owns them.
class CCellBoxList : public CObject {
    DECLARE_SERIAL(CCellBoxList)
public:
    CCellBoxList();
    ~CCellBoxList() override;
    CCellBoxList(const CCellBoxList&) = delete;
    CCellBoxList& operator=(const CCellBoxList&) = delete;

    // A regular grid of nx by ny by nz cells of that size (origin and cell size of `cell`), a new
    // box on it with every cell of that material, put at the head and made current.
    CCellBox* AddCellBox(const CIntBox& cell, const int& nx, const int& ny, const int& nz, CMaterial* material);
    // Puts a box made elsewhere (the document reader) at the head and makes it current.
    CCellBox* AddBox(std::unique_ptr<CCellBox> box);
    void ShowAllCells();
    // Deletes every box; there is then no current box.
    void DeleteAll();

    int GetCount() const { return static_cast<int>(m_boxes.size()); }
    // The newest box, or null.
    CCellBox* GetHead() const { return m_boxes.empty() ? nullptr : m_boxes.front().get(); }
    // The boxes from the head (the newest) to the tail.
    const std::vector<std::unique_ptr<CCellBox>>& Boxes() const { return m_boxes; }

    CCellBox* current = nullptr;

private:
    std::vector<std::unique_ptr<CCellBox>> m_boxes;
};
