// GElement: the base of the model's elements (materials, conditions, shapes, face condition
// records): a name, the shown flag of the palettes, a colour index, an id and the id base of the
// element's kind. An element's slot in its list's id index is id - id base.
//
// Two builds share this header. The window programs' build derives from CObject (runtime class
// "GElement", schema 1, dynamically creatable) and carries a colour with its own brush and pen.
// The solver's build (DRAVON_SOLVER_BUILD) derives from CBaseObject and carries no colour, brush,
// pen or runtime class.
//
// Elements have an identity: they are not copy-constructed or assigned as a whole. The derived
// classes say what their assignment copies.
#pragma once

#include "foundation/TextString.h"
#include "platform/core/PlatformTypes.h"

#ifdef DRAVON_SOLVER_BUILD
#include "foundation/BaseObject.h"
using GElementBase = CBaseObject;
#else
#include "platform/core/GdiObjects.h"
#include "platform/core/Object.h"

#include <memory>
using GElementBase = CObject;
#endif

class GElement : public GElementBase {
#ifndef DRAVON_SOLVER_BUILD
    DECLARE_SERIAL(GElement)
#endif
public:
    // Empty name, shown 1, no colour (no brush or pen), colour index, id and id base -1.
    GElement();
    ~GElement() override;
    GElement(const GElement&) = delete;
    GElement& operator=(const GElement&) = delete;

    CTextString GetName() const { return name; }

#ifndef DRAVON_SOLVER_BUILD
    // colour := c, with a new solid brush and a PS_SOLID pen of width 0 in that colour replacing
    // the old ones. The colour index is left as it is.
    void SetColor(COLORREF c);
    COLORREF GetColor() const { return m_color; }
    // The element's own brush and pen (null until a colour is set); they stay the element's.
    CBrush* GetBrush() const { return m_brush.get(); }
    CPen* GetPen() const { return m_pen.get(); }
#endif

    CTextString name;
    BYTE shown = 1;
    int colorIndex = -1;
    int id = -1;
    int idBase = -1;

#ifndef DRAVON_SOLVER_BUILD
private:
    std::unique_ptr<CBrush> m_brush;
    std::unique_ptr<CPen> m_pen;
    COLORREF m_color = 0;
#endif
};

#ifndef DRAVON_SOLVER_BUILD
// Entry index of an element colour table; black for an index outside it.
template <int N>
COLORREF TableColor(const COLORREF (&table)[N], int index)
{
    return index >= 0 && index < N ? table[index] : RGB(0, 0, 0);
}
#endif
