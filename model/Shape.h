// The 2-D shapes of the plan views. NShape is the base of every shape a container holds (a kind,
// selected and visible flags, a display layer); the four drawable shapes, made by the container's
// factory as kinds 2 to 5, are a rectangle with a centred text, a line, a polyline and a text fitted
// into a rectangle. The box shapes of the cells and division planes derive from NShape too.
//
// Coordinates are world units of the mapping a shape is drawn with; a world point becomes a pixel
// as the mapping's MapPoint makes it. The runtime-class records name NRectWithTextShape as the base
// of all four drawable shapes, although the line and the polyline derive from NShape only.
//
// Brushes and pens are the element part's (GElement); a shape without them draws with what the
// device context has selected.
#pragma once

#include "foundation/Element.h"
#include "foundation/IndexedList.h"
#include "foundation/Point3D.h"
#include "foundation/TextString.h"
#include "model/Layer.h"
#include "model/ViewMapping.h"
#include "platform/core/Rect.h"

class CDC;

// Shape kinds as the container's factory makes them and the shapes' kind member holds them.
constexpr int SHAPE_KIND_CELL = 0;
constexpr int SHAPE_KIND_PLANE = 1;
constexpr int SHAPE_KIND_RECTANGLE = 2;
constexpr int SHAPE_KIND_LINE = 3;
constexpr int SHAPE_KIND_POLYLINE = 4;
constexpr int SHAPE_KIND_TEXT = 5;
// The kind of the base shapes and of a shape whose class has not set its own.
constexpr int SHAPE_KIND_NONE = 7;

// Text alignment codes of NShpText (the device context's values): left or top, right or bottom,
// centre. In vertical text, code 0 puts the column of characters at the bottom and 2 at the top.
constexpr int SHAPE_ALIGN_START = 0;
constexpr int SHAPE_ALIGN_END = 2;
constexpr int SHAPE_ALIGN_CENTRE = 6;

// The last index of a new polyline: past any real point count, so it draws through all points.
constexpr int POLYLINE_ALL_POINTS = 32000;

class NShape : public GElement {
    DECLARE_SERIAL(NShape)
public:
    NShape();
    ~NShape() override;

    // Draws nothing.
    virtual void Draw(CDC* dc, const CViewMapping* mapping);
    // True for every point.
    virtual bool HitTest(const CPoint& point);

    BYTE selected = 0;
    int kind = SHAPE_KIND_NONE;
    BYTE visible = 1;
    int layer = LAYER_SHAPES;
};

class NRectWithTextShape : public NShape {
    DECLARE_SERIAL(NRectWithTextShape)
public:
    NRectWithTextShape();
    ~NRectWithTextShape() override;

    // True when the point lies in the normalised rectangle, left and top edges included, right and
    // bottom ones not.
    bool HitTest(const CPoint& point) override;

    CRect rect;
    CTextString text;
    // Set to write the text letter under letter.
    int vertical = 0;
};

class NShpLine : public NShape {
    DECLARE_SERIAL(NShpLine)
public:
    NShpLine();
    ~NShpLine() override;

    // A line from the start to the end point with the element's pen, whatever the visible flag;
    // the stock black pen is selected last.
    void Draw(CDC* dc, const CViewMapping* mapping) override;

    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

class NShpPolyLine : public NShape {
    DECLARE_SERIAL(NShpPolyLine)
public:
    NShpPolyLine();
    ~NShpPolyLine() override;

    // When visible and holding at least two points: the line through the points from firstIndex,
    // each truncated to whole units (z unused), to the one before min(lastIndex, count); the stock
    // black pen is selected last. The shape's own mapping is not used for drawing.
    void Draw(CDC* dc, const CViewMapping* mapping) override;

    CIndexedList<CPoint3D> points;
    int firstIndex = 0;
    int lastIndex = POLYLINE_ALL_POINTS;
    CViewMapping mapping;
};

class NShpRectangle : public NRectWithTextShape {
    DECLARE_SERIAL(NShpRectangle)
public:
    NShpRectangle();
    ~NShpRectangle() override;

    // The rectangle filled (white while selected, else with the element's brush) and framed with
    // the element's pen; the text centred in it in the largest screen font that fits, the font the
    // context had selected again afterwards; the stock white brush and black pen selected last.
    // The background mode is left transparent.
    void Draw(CDC* dc, const CViewMapping* mapping) override;
};

class NShpText : public NRectWithTextShape {
    DECLARE_SERIAL(NShpText)
public:
    NShpText();
    ~NShpText() override;

    // The text fitted into the mapped rectangle and placed by the alignment codes; a text of
    // exactly "TODO" draws nothing. The background mode is left transparent.
    void Draw(CDC* dc, const CViewMapping* mapping) override;

    int horizontalAlign = SHAPE_ALIGN_START;
    int verticalAlign = SHAPE_ALIGN_START;
};
