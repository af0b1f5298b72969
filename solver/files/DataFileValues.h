// The values of the data file's material and input lines as the solver takes them. The modeler
// checks the texts it writes by the same rules, so that it never hands the solver a data file
// that the solver then refuses.
#pragma once

#include <string>

// A material's conductivity, one field of its line: a number (CTextString::ToFloat) that is
// finite and above 0; the computation divides by it.
bool IsConductivityText(const std::string& text);
// A material's density or specific heat: a finite number of 0 or more.
bool IsHeatPropertyText(const std::string& text);
// An input's exchange coefficient, once read as a float: a negative one is refused.
bool IsExchangeCoefficient(float h);
