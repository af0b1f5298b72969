/*
 * Makes a new brush and pen for each colour set; the solver build leaves this out.
 */
#include "foundation/Element.h"

#ifndef DRAVON_SOLVER_BUILD
IMPLEMENT_SERIAL(GElement, CObject, 1)
#endif

GElement::GElement() = default;

GElement::~GElement() = default;

#ifndef DRAVON_SOLVER_BUILD
void GElement::SetColor(COLORREF c)
{
    m_color = c;
    m_brush = std::make_unique<CBrush>(c);
    m_pen = std::make_unique<CPen>(PS_SOLID, 0, c);
}
#endif
