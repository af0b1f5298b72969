/*
 * Keeps one program-wide list of colour classes, cuts a range of values into equal bands, one per
 * class, and finds the class whose band holds a value. The list must be filled by
 * BuildColourClasses or SetColourClassColours before SetColourClassBounds has anything to spread;
 * until then, and after a reset, no lookup succeeds. The running value range and the tolerance sit
 * beside the list as file-level state shared by these functions. The last two functions collect
 * the elements on display and their colours, from which the list can be remade.
 */
#include "model/ColourClass.h"

#include "model/ElementOrder.h"

const COLORREF COLOUR_CLASS_COLORS[COLOUR_CLASS_COUNT] = {
    RGB(0, 0, 255),     RGB(0, 104, 255),   RGB(100, 158, 255), RGB(146, 204, 250),
    RGB(174, 232, 233), RGB(198, 233, 204), RGB(207, 248, 144), RGB(224, 255, 0),
    RGB(255, 240, 0),   RGB(255, 221, 0),   RGB(255, 174, 0),   RGB(255, 0, 0),
};

namespace {

float g_tolerance = 0.0f;
// The range of the values seen since the last reset, before the margins. Keeping it apart from
// the bounds lets every call widen the range by the margin once, instead of adding a margin to
// bounds that already carry one.
float g_lowestValue = COLOUR_CLASS_RESET_LOW;
float g_highestValue = COLOUR_CLASS_RESET_HIGH;

// Starts the range inverted, 1e7 down to -1e7, so that the next minimum and maximum replace both
// ends.
void ForgetValueRange()
{
    g_lowestValue = COLOUR_CLASS_RESET_LOW;
    g_highestValue = COLOUR_CLASS_RESET_HIGH;
}

void ResetPerSetBounds(CColourClass& c)
{
    for (int s = 0; s < COLOUR_CLASS_VALUE_SETS && s < c.lowerBounds.GetSize() && s < c.upperBounds.GetSize(); ++s) {
        c.lowerBounds[s] = COLOUR_CLASS_RESET_LOW;
        c.upperBounds[s] = COLOUR_CLASS_RESET_HIGH;
    }
}

// The count is read once before the loop, so visit must not add or remove classes.
template <class List, class Visit>
void ForEachClass(List& list, Visit visit)
{
    const int n = list.GetCount();
    for (int i = 0; i < n; ++i)
        visit(*list.GetAt(i));
}

} // namespace

CColourClass::CColourClass() = default;

CColourClass::~CColourClass() = default;

void CColourClass::ResetBounds()
{
    lowerBound = COLOUR_CLASS_RESET_LOW;
    upperBound = COLOUR_CLASS_RESET_HIGH;
    lowerBounds.SetSize(COLOUR_CLASS_VALUE_SETS);
    upperBounds.SetSize(COLOUR_CLASS_VALUE_SETS);
    ResetPerSetBounds(*this);
}

CColourClassList& ColourClasses()
{
    static CColourClassList list;
    return list;
}

float ColourClassTolerance()
{
    return g_tolerance;
}

void BuildColourClasses()
{
    CColourClassList& list = ColourClasses();
    list.SetCount(COLOUR_CLASS_COUNT);
    for (int i = 0; i < COLOUR_CLASS_COUNT; ++i)
        list.GetAt(i)->SetColor(COLOUR_CLASS_COLORS[i]);
    // Unlike ResetColourClassBounds, this also sizes the per-set arrays, which newly made classes
    // need before bounds can be recorded in them.
    ForEachClass(list, [](CColourClass& c) { c.ResetBounds(); });
    ForgetValueRange();
}

void SetColourClassColours(const CDynArray<COLORREF>& colours)
{
    CColourClassList& list = ColourClasses();
    const int n = colours.GetSize();
    // Three colours give four classes, with red at position 3; an empty array leaves the red class
    // alone.
    list.SetCount(n + 1);
    for (int i = 0; i < n; ++i)
        list.GetAt(i)->SetColor(colours[i]);
    list.GetAt(n)->SetColor(RGB(255, 0, 0));
    ForEachClass(list, [](CColourClass& c) { c.ResetBounds(); });
    ForgetValueRange();
}

void ResetColourClassBounds()
{
    ForEachClass(ColourClasses(), [](CColourClass& c) {
        c.lowerBound = COLOUR_CLASS_RESET_LOW;
        c.upperBound = COLOUR_CLASS_RESET_HIGH;
        ResetPerSetBounds(c);
    });
    ForgetValueRange();
}

void SetColourClassBounds(const int& valueSet, const float& min, const float& max)
{
    CColourClassList& list = ColourClasses();
    const int n = list.GetCount();
    if (n == 0)
        return;
    // A NaN fails both comparisons and so leaves the range as it was.
    if (min < g_lowestValue)
        g_lowestValue = min;
    if (max > g_highestValue)
        g_highestValue = max;
    if (!(g_lowestValue <= g_highestValue))
        return;

    // With 12 classes and values from 0 to 119.98, low is -0.01 and step is 10, so the bands run
    // -0.01 to 9.99, 9.99 to 19.99 and so on. The margin also keeps step above zero when small
    // values are all equal.
    const float low = static_cast<float>(g_lowestValue - COLOUR_CLASS_MARGIN);
    const float step = static_cast<float>((g_highestValue + COLOUR_CLASS_MARGIN - low) / n);
    // Each bound is the float sum of the one before and the step, so the last band ends where the
    // chain of additions leads, as the palette lists it.
    float bound = low;
    for (int i = 0; i < n; ++i) {
        CColourClass& c = *list.GetAt(i);
        c.lowerBound = bound;
        // The next class starts from this same float, so neighbouring bands leave no gap and do
        // not overlap.
        bound = c.lowerBound + step;
        c.upperBound = bound;
        if (valueSet >= 0 && valueSet < c.lowerBounds.GetSize() && valueSet < c.upperBounds.GetSize()) {
            c.lowerBounds[valueSet] = c.lowerBound;
            c.upperBounds[valueSet] = c.upperBound;
        }
    }
    // Grows with the band width: a step of 10 gives about 2.55e-5. It makes up for rounding in the
    // chain of sums at the outer ends.
    g_tolerance = static_cast<float>(5e-5 * step * 0.05 + 5e-7);
}

bool GetColourClassBand(int i, float& low, float& high)
{
    const CColourClassList& list = ColourClasses();
    const CColourClass* c = list.GetAt(i);
    if (!c)
        return false;
    low = c->lowerBound;
    high = c->upperBound;
    // Only the returned copies are widened, not the stored bounds; a single class is widened at
    // both ends.
    if (i == 0)
        low -= g_tolerance;
    if (i == list.GetCount() - 1)
        high += g_tolerance;
    return true;
}

int FindColourClass(float value)
{
    const int n = ColourClasses().GetCount();
    for (int i = 0; i < n; ++i) {
        float low = 0.0f;
        float high = 0.0f;
        // A value equal to a shared bound belongs to the upper class, and reset bounds hold
        // nothing because low exceeds high.
        if (GetColourClassBand(i, low, high) && low <= value && value < high)
            return i;
    }
    return -1;
}

namespace {

void AppendInListOrder(const CObList& list, std::vector<GElement*>& out)
{
    ForEachInOrder<GElement>(list, [&](GElement& e) { out.push_back(&e); });
}

} // namespace

// The pointers are borrowed from the lists, so the result must not outlive the elements.
std::vector<GElement*> DisplayedElements(int displayedList, const CMaterialList& materials,
                                         const CBConditionList& conditions)
{
    std::vector<GElement*> elements;
    if (displayedList == DISPLAYED_MATERIALS)
        AppendInListOrder(materials.list, elements);
    else if (displayedList == DISPLAYED_AVERAGES)
        AppendInListOrder(conditions.outputs, elements);
    else if (displayedList == DISPLAYED_AMBIANCES)
        AppendInListOrder(conditions.ambiances, elements);
    return elements;
}

CDynArray<COLORREF> DisplayedElementColours(int displayedList, const CMaterialList& materials,
                                            const CBConditionList& conditions)
{
    const std::vector<GElement*> elements = DisplayedElements(displayedList, materials, conditions);
    CDynArray<COLORREF> colours;
    colours.SetSize(static_cast<int>(elements.size()));
    for (int i = 0; i < colours.GetSize(); ++i)
        colours[i] = elements[static_cast<size_t>(i)]->GetColor();
    return colours;
}
