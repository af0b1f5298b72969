// HyperGObject: the 3-D block model of a document. It turns the shown cells of the current cell
// box into blocks, makes one display face for every block side that touches no other block, and
// orders the faces for each of the eight viewing octants so that painting a list front to back is
// painting the model back to front. The faces are coloured by the list on display: each face
// takes the colour class of its element's position in that list (ColourClass.h).
//
// The modeler's blocks and faces are small records (CellBlocks.h): a model of a million cells
// holds a block per cell, and the display needs of a block only its box, its colour classes and
// its free sides. A face's rectangle is made from its block when it is drawn, exactly as the
// solver's one-cell mesh of the block would give it. The blocks are made anew only when the set of
// shown cells changes; a rebuild that leaves every block's box as it was keeps the faces and their
// order too.
//
// The results viewer holds the same class as its results model: its blocks are the solver's
// (problem), read from the result files, and its display faces are CSolid3D objects with the
// polygons of its display modes (displayFaces, octantLists). The operations marked common serve
// both programs.
//
// Ownership: the problem owns its blocks; displayFaces owns the viewer's display faces; the octant
// lists only refer to them. A modeler block's sourceCell is the cell it was made from, in the
// current box: the blocks are made anew whenever the set of shown cells or the box changes, so it
// never outlives its cell.
#pragma once

#include "foundation/BCondition.h"
#include "foundation/IndexedList.h"
#include "foundation/IntBox.h"
#include "foundation/Material.h"
#include "foundation/Transform3D.h"
#include "model/CellBlocks.h"
#include "model/DrawObject.h"
#include "model/Solid3D.h"
#include "platform/core/Rect.h"
#include "solver/ThermalProblem.h"

#include <functional>
#include <vector>

class CDC;
class CCellBoxList;
class CShpRectangle;

constexpr int OCTANT_COUNT = 8;
// A face is drawn when its rotated outward normal points at least this much towards the viewer.
constexpr float FACE_VISIBILITY_THRESHOLD = 0.001f;

// The octant of a view rotation: 4 bx + 2 by + bz, each bit set when the rotation turns that unit
// vector to z >= 0 (towards the viewer).
int ViewingOctant(const CTransform3D& rotation);

// The box of all blocks with origins and sizes times factor, each truncated toward zero; (0, 0, 0,
// 1, 1, 1) without blocks.
CIntBox ProblemBoundingBox(const CThermalProblem& problem, float factor);

// The message of a failed rebuild: "Erreur <code> en lecture des données" (Windows-1252).
CString BlockModelErrorText(int code);

class HyperGObject : public CDrawObject {
    DECLARE_SERIAL(HyperGObject)
public:
    // No blocks, no faces, the main mapping in equal scales; the first rebuild recreates.
    HyperGObject();
    ~HyperGObject() override;

    // Rebuilds blocks, display faces and depth lists and fits the main mapping to the model.
    // displayedList: DISPLAYED_MATERIALS, DISPLAYED_AVERAGES or DISPLAYED_AMBIANCES; the element
    // lists give the positions that become the faces' colour classes. 0, or the code of the block
    // building, which is also handed to errorReporter; the blocks, faces and mapping then stay.
    int Rebuild(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                const CBConditionList* conditions);
    // The block part of the rebuild: blocks from the current box's shown cells (made anew when
    // needsRebuild is set or the shown cells are not those the blocks were made from), their boxes
    // and colour classes refreshed from their cells, and their free sides found again when a box
    // changed. 0, or the code of the first cell the solver's block refuses; nothing changes then.
    int BuildBlocks(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                    const CBConditionList* conditions);
    // Common: copies block i of the problem into the box-face tables.
    void LoadBlockFaces(int block);
    // The display faces of cell block i: one per free side, X, Y, Z and low before high.
    void AddBlockFaces(int block);
    // Fills the octant lists of the cell faces.
    void BuildDepthLists();
    // Common: fills the octant lists from the display faces that groupOf places: it gives the
    // place of a face among the faces of one cell (faces of a lower place are painted first), or
    // -1 for a face that is not painted. Of several faces of one place on one side of one cell
    // only the last one made is kept.
    void FillDepthLists(const std::function<int(const CSolid3D&)>& groupOf);
    // Common: the box of all blocks in millimetres: the cell blocks in the modeler, the problem's
    // blocks in the viewer.
    CIntBox GetBoundingBox() const;

    // Draws the cell faces that look towards the viewer, back to front, through the main mapping.
    // Only the first flag (show the cells) is used.
    void DrawModel(CDC* dc, const CTransform3D* rotation, const BYTE (&flags)[6]);
    // Common: every face's visible flag = shown(face) and its rotated outward normal pointing
    // towards the viewer; then the visible faces of the rotation's octant list, back to front,
    // each in three passes (filled polygons of the first pass, of the second, then the lines).
    void DrawVisibleFaces(CDC* dc, const CTransform3D& rotation, const std::function<bool(const CSolid3D&)>& shown);
    // Common: the polygon's points through the transform and the main mapping into `points`;
    // with close the first point once more at the end.
    void ProjectPoints(const CTransform3D* transform, const CIndexedList<CPoint3D>& polygonPoints, bool close);
    void ProjectPoints(const CTransform3D* transform, const CPoint3D* polygonPoints, int count, bool close);
    // Common: a filled polygon through `points` with the classes' pen and brush.
    void DrawPolygon(CDC* dc, int penClass, int brushClass);
    // Common: a line through `points` with the class's pen.
    void DrawPolyline(CDC* dc, int penClass);

    // The modeler's blocks, in the order of their cells from the head of the box's shape list.
    const std::vector<CCellBlock>& CellBlocks() const { return cellBlocks; }
    int BlockCount() const { return static_cast<int>(cellBlocks.size()); }
    // The modeler's display faces, block by block.
    const std::vector<CCellFace>& CellFaces() const { return cellFaces; }
    // The faces of octant o in painting order, as indices into CellFaces().
    const std::vector<int>& CellFaceOrder(int octant) const { return cellFaceOrders[octant]; }
    // A cell face as a display solid: one filled rectangle in its block's colour class, its
    // outward normal, axis, side, plane value, its block's first cell index and the transform
    // every cell face shares.
    void FillCellFace(const CCellFace& face, CSolid3D& solid) const;
    // Whether the last drawing drew the face's side: the cells were shown and that side looked
    // towards the viewer.
    bool IsCellFaceVisible(const CCellFace& face) const;

    // The viewer's display faces in list order.
    std::vector<CSolid3D*> Faces() const;
    const std::vector<CSolid3D*>& OctantList(int octant) const { return octantLists[octant]; }

    // The screen points of the polygon being drawn; the buffer grows with the polygon.
    std::vector<POINT> points;
    int pointCount = 0;
    // The viewer's blocks, as the result files give them.
    CThermalProblem problem;
    // The viewer's face references, not owned.
    std::vector<CSolid3D*> octantLists[OCTANT_COUNT];
    CIndexedList<CSolid3D> displayFaces;
    BYTE loaded = 0;
    BYTE needsRebuild = 1;
    // Told the message of a failed rebuild; the window program shows it in a message box.
    std::function<void(const CString& message)> errorReporter;

private:
    // Every block's colour classes from its cell, by the list on display.
    void SetColourClasses(int displayedList, const CMaterialList* materials, const CBConditionList* conditions);

    // Calls visit(CSolid3D&) for every display face in list order.
    template <class Visit>
    void ForEachFace(Visit visit) const;
    template <class PointAt>
    void ProjectEach(const CTransform3D* transform, int count, bool close, PointAt pointAt);

    std::vector<CCellBlock> cellBlocks;
    std::vector<CCellFace> cellFaces;
    std::vector<int> cellFaceOrders[OCTANT_COUNT];
    // The transform of every cell face: the identity turning about the centre of the model.
    CTransform3D cellFaceTransform;
    // Set when the blocks or their boxes changed: the faces and their order are to be made again.
    bool m_facesStale = true;
    // Per slot, whether the last drawing drew that side of the blocks.
    BYTE m_sideDrawn[BOX_FACE_SLOTS] = {0, 0, 0, 0, 0, 0};
};
