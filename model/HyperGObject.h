// HyperGObject: the 3-D block model of a document. It turns the shown cells of the current cell
// box into blocks of the solver's problem, meshes them with the solver's own operations (one cell
// per axis: only the sides' rectangles and whether a side touches another block are used), makes
// one display face (CSolid3D) for every block side that touches no other block, and orders the
// faces for each of the eight viewing octants so that painting a list front to back is painting
// the model back to front. The faces are coloured by the list on display: each face takes the
// colour class of its element's position in that list (ColourClass.h).
//
// The results viewer holds the same class as its results model and adds its own reading and face
// builders; the operations marked common serve both programs.
//
// Ownership: the problem owns its blocks; displayFaces owns the display faces; the octant lists
// only refer to them. A block's sourceCell is the cell it was made from, in the current box: the
// blocks are made anew whenever the set of shown cells or the box changes, so it never outlives
// its cell.
#pragma once

#include "foundation/BCondition.h"
#include "foundation/IndexedList.h"
#include "foundation/IntBox.h"
#include "foundation/Material.h"
#include "foundation/Transform3D.h"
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
// Empties the face meshes of every block.
void ClearAllFaceMeshes(CThermalProblem& problem);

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
    // building, which is also handed to errorReporter; the faces and the mapping then stay.
    int Rebuild(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                const CBConditionList* conditions);
    // The block part of the rebuild: blocks from the current box's shown cells (recreated when
    // needsRebuild is set or the shown cells are not those the blocks were made from), their
    // materials, boxes and colour classes refreshed, meshed, touching sides cleared. 0, or the
    // code of the meshing.
    int BuildBlocks(int displayedList, CCellBoxList* boxes, const CMaterialList* materials,
                    const CBConditionList* conditions);
    // Common: copies block i into the box-face tables.
    void LoadBlockFaces(int block);
    // The display faces of block i: one per side with triangles.
    void AddBlockFaces(int block);
    // Takes the next display face and fills it for the side (the cell rectangle for type 0).
    void AddFace(int type, int side, int axis);
    // Fills the octant lists from the display faces of type 0.
    void BuildDepthLists();
    // Common: fills the octant lists from the display faces that groupOf places: it gives the
    // place of a face among the faces of one cell (faces of a lower place are painted first), or
    // -1 for a face that is not painted. Of several faces of one place on one side of one cell
    // only the last one made is kept.
    void FillDepthLists(const std::function<int(const CSolid3D&)>& groupOf);
    // Common: the box of all blocks in millimetres.
    CIntBox GetBoundingBox() const { return ProblemBoundingBox(problem, 1000.0f); }

    // Draws the faces that look towards the viewer, back to front, through the main mapping.
    // Only the first flag (show the cells) is used.
    void DrawModel(CDC* dc, const CTransform3D* rotation, const BYTE (&flags)[6]);
    // Common: every face's visible flag = shown(face) and its rotated outward normal pointing
    // towards the viewer; then the visible faces of the rotation's octant list, back to front,
    // each in three passes (filled polygons of the first pass, of the second, then the lines).
    void DrawVisibleFaces(CDC* dc, const CTransform3D& rotation, const std::function<bool(const CSolid3D&)>& shown);
    // Common: the polygon's points through the transform and the main mapping into `points`;
    // with close the first point once more at the end.
    void ProjectPoints(const CTransform3D* transform, const CIndexedList<CPoint3D>& polygonPoints, bool close);
    // Common: a filled polygon through `points` with the classes' pen and brush.
    void DrawPolygon(CDC* dc, int penClass, int brushClass);
    // Common: a line through `points` with the class's pen.
    void DrawPolyline(CDC* dc, int penClass);

    // The display faces in list order.
    std::vector<CSolid3D*> Faces() const;
    const std::vector<CSolid3D*>& OctantList(int octant) const { return octantLists[octant]; }

    // The screen points of the polygon being drawn; the buffer grows with the polygon.
    std::vector<POINT> points;
    int pointCount = 0;
    CThermalProblem problem;
    // Face references, not owned.
    std::vector<CSolid3D*> octantLists[OCTANT_COUNT];
    CIndexedList<CSolid3D> displayFaces;
    BYTE loaded = 0;
    BYTE needsRebuild = 1;
    // Told the message of a failed rebuild; the window program shows it in a message box.
    std::function<void(const CString& message)> errorReporter;

private:
    // Makes the blocks of the cells, in order.
    void CreateBlocks(const std::vector<CShpRectangle*>& cells);
    // Whether the blocks were made from exactly these cells, in this order.
    bool BlocksMatch(const std::vector<CShpRectangle*>& cells) const;
    // Empties the display faces and the octant lists; then `count` fresh faces to be filled.
    void ResetFaces(int count);

    // Calls visit(CSolid3D&) for every display face in list order.
    template <class Visit>
    void ForEachFace(Visit visit) const;

    // The next fresh face AddFace fills; null when every face is filled.
    const CIndexedList<CSolid3D>::Node* m_nextFace = nullptr;
};
