/*
 * Checks the numbers of the data file's material and input lines: the two text tests parse to a
 * finite float first, then apply their own lower bound.
 */
#include "solver/files/DataFileValues.h"

#include "foundation/TextString.h"

#include <cmath>

namespace
{

bool ReadsAsFiniteNumber(const std::string& text, float& value)
{
    bool ok = false;
    value = CTextString(text.c_str()).ToFloat(&ok);
    return ok && std::isfinite(value);
}

} // namespace

bool IsConductivityText(const std::string& text)
{
    float lambda = 0;
    return ReadsAsFiniteNumber(text, lambda) && lambda > 0.0f;
}

bool IsHeatPropertyText(const std::string& text)
{
    float value = 0;
    return ReadsAsFiniteNumber(text, value) && value >= 0.0f;
}

bool IsExchangeCoefficient(float h)
{
    // NaN is refused as well, since it compares false.
    return h >= 0.0f;
}
