// The colour classes of the 3-D display: one global list of classes, each a colour (with the brush
// and pen of a model element) and a band of values from a lower to an upper bound.
//
// Both window programs start with twelve classes from blue to red. The viewer spreads their bands
// over the range of the computed values and picks a class per value (FindColourClass); the
// modeler remakes the list from the colours of the element list on display, one class per element
// in list order plus a last red class for selected cells, and colours a face with the class of its
// element's position in that list (DisplayedElements gives both the same order, so a row moved in
// a list window keeps the colour of its element).
#pragma once

#include "foundation/BCondition.h"
#include "foundation/DynArray.h"
#include "foundation/Element.h"
#include "foundation/IndexedList.h"
#include "foundation/Material.h"

#include <vector>

// The list on display, as the document's displayedList holds it.
constexpr int DISPLAYED_MATERIALS = 0;
constexpr int DISPLAYED_AVERAGES = 1;
constexpr int DISPLAYED_AMBIANCES = 2;

constexpr int COLOUR_CLASS_COUNT = 12;
// Value sets whose bounds each class keeps beside its current bounds.
constexpr int COLOUR_CLASS_VALUE_SETS = 3;
// The bounds of a class that has seen no value.
constexpr float COLOUR_CLASS_RESET_LOW = 1e7f;
constexpr float COLOUR_CLASS_RESET_HIGH = -1e7f;
// Added once below and once above the range of the values.
constexpr double COLOUR_CLASS_MARGIN = 0.01;

// The colours of the twelve classes, blue (class 0) to red (class 11).
extern const COLORREF COLOUR_CLASS_COLORS[COLOUR_CLASS_COUNT];

// No runtime class of its own: it reports GElement's.
class CColourClass : public GElement {
public:
    CColourClass();
    ~CColourClass() override;

    // Current bounds 1e7 and -1e7; both per-set arrays hold three entries, all 1e7 (lower) and
    // -1e7 (upper).
    void ResetBounds();

    float lowerBound = COLOUR_CLASS_RESET_LOW;
    float upperBound = COLOUR_CLASS_RESET_HIGH;
    CDynArray<float> lowerBounds;
    CDynArray<float> upperBounds;
};

using CColourClassList = CIndexedList<CColourClass>;

// The program's list; class i is the class at position i. It lives until the program ends.
CColourClassList& ColourClasses();
// Set by SetColourClassBounds: how far the outer bands reach beyond the first and the last bound.
float ColourClassTolerance();

// Twelve classes with the colours of COLOUR_CLASS_COLORS, their bounds reset; surplus classes are
// deleted from the tail.
void BuildColourClasses();
// One class per colour, in order, plus a last red class; all bounds reset.
void SetColourClassColours(const CDynArray<COLORREF>& colours);
// Every class's bounds reset (the per-set arrays keep their size).
void ResetColourClassBounds();
// Spreads the classes evenly over the range of all values passed since the last reset, widened
// once by COLOUR_CLASS_MARGIN at each end: calls with ranges inside it change nothing. Entry
// valueSet (0 to 2; another set is not recorded) of the per-set arrays takes the bounds. Without
// any value yet the bounds stay reset.
void SetColourClassBounds(const int& valueSet, const float& min, const float& max);
// The band of class i: lower bound <= value < upper bound, the first band lowered and the last
// raised by the tolerance. False for a class outside the list.
bool GetColourClassBand(int i, float& low, float& high);
// The first class whose band holds the value; -1 when none does (a value outside the range, NaN).
int FindColourClass(float value);

// The elements of the displayed list in list order, the order of their creation and of the rows
// of the list windows: the materials, the output averages or the ambiances. Empty for any other
// number.
std::vector<GElement*> DisplayedElements(int displayedList, const CMaterialList& materials,
                                         const CBConditionList& conditions);
// Their colours, in the same order: what SetColourClassColours takes when the list on display
// changes.
CDynArray<COLORREF> DisplayedElementColours(int displayedList, const CMaterialList& materials,
                                            const CBConditionList& conditions);
