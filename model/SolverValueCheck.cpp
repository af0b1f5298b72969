#include "model/SolverValueCheck.h"

#include "foundation/BCondition.h"
#include "foundation/FieldScanner.h"
#include "foundation/Material.h"
#include "foundation/TextFormat.h"
#include "foundation/TextString.h"
#include "model/ElementOrder.h"
#include "model/ModelData.h"
#include "solver/files/DataFileValues.h"

#include <algorithm>
#include <cmath>

namespace
{

// The blanks that separate the fields of a line for the solver's scanner.
constexpr const char* FIELD_BLANKS = " \t\n\v\f\r";

// The field that a value text makes in its line: the text without the blanks around it. The
// solver's scanner splits fields at blanks, so a text with a blank inside would make two fields,
// and an empty one would let the next label stand for the value.
bool OneField(const std::string& text, std::string& field)
{
    const size_t first = text.find_first_not_of(FIELD_BLANKS);
    if (first == std::string::npos)
        return false;
    const size_t last = text.find_last_not_of(FIELD_BLANKS);
    field = text.substr(first, last - first + 1);
    return field.find_first_of(FIELD_BLANKS) == std::string::npos;
}

// The solver reads a material's value as far as it is a number ("1.75/" as 1.75): the writer
// hands it only a value that is a number as a whole, so that the solver never takes another value
// than the one the document shows.
bool IsMaterialValue(const char* text, bool (*accepts)(const std::string&))
{
    std::string field;
    return OneField(text, field) && CTextString(field.c_str()).IsWholeNumber() && accepts(field);
}

// A flux, exchange coefficient or temperature: the solver reads the field as a decimal number and
// takes it as a float.
bool ReadInputValue(const std::string& text, float& value)
{
    std::string field;
    if (!OneField(text, field))
        return false;
    double d = 0;
    const char* end = nullptr;
    return ScanDouble(field.c_str(), d, &end) && *end == '\0' && NarrowToFloat(d, value);
}

int MaterialCode(const CMaterial& m)
{
    if (!IsMaterialValue(m.conductivity.GetText(), IsConductivityText))
        return DATA_FILE_CONDUCTIVITY;
    if (!IsMaterialValue(m.density.GetText(), IsHeatPropertyText))
        return DATA_FILE_DENSITY;
    if (!IsMaterialValue(m.specificHeat.GetText(), IsHeatPropertyText))
        return DATA_FILE_SPECIFIC_HEAT;
    return 0;
}

int AmbianceCode(const CBCondition& c)
{
    float value = 0;
    if (!ReadInputValue(SolverNumberText(c.F), value))
        return DATA_FILE_FLUX;
    // The coefficient itself, not only its text: a small negative one is written "-0", which the
    // solver would take for no exchange at all.
    // The coefficient is made from the resistance as ToFloat reads it, which drops characters
    // after its number without a word ("0.13/" would give the coefficient of 0.13). A text that
    // is no number at all keeps its meaning, a resistance of 0.
    const CTextString resistance(c.R);
    bool readsAsNumber = false;
    resistance.ToFloat(&readsAsNumber);
    const float h = c.GetExchangeCoefficient();
    if ((readsAsNumber && !resistance.IsWholeNumber()) || !std::isfinite(h) || !IsExchangeCoefficient(h) ||
        !ReadInputValue(c.GetExchangeCoefficientText().GetText(), value))
        return DATA_FILE_EXCHANGE_COEFFICIENT;
    if (!ReadInputValue(SolverNumberText(c.T), value))
        return DATA_FILE_TEMPERATURE;
    return 0;
}

} // namespace

std::string SolverNumberText(const CString& text)
{
    std::string s(static_cast<const char*>(text));
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

int CheckSolverValues(const CModelData& model, CSolverValueFault* fault)
{
    CSolverValueFault found;
    ForEachInOrder<const CMaterial>(model.materials.list, [&](const CMaterial& m) {
        if (found.code == 0 && (found.code = MaterialCode(m)) != 0)
            found.material = &m;
    });
    ForEachInOrder<const CBCondition>(model.conditions.ambiances, [&](const CBCondition& c) {
        if (found.code == 0 && c.listFlag == CONDITION_LIST_AMBIANCES && (found.code = AmbianceCode(c)) != 0)
            found.ambiance = &c;
    });
    if (fault)
        *fault = found;
    return found.code;
}
