// Locale-independent number text for every reader and writer of the programs' files.
//
// FormatText is printf with two fixed rules: the decimal point is always '.', whatever locale the
// window programs run in, and numbers in exponent form (%e, %E, %g, %G) carry at least three
// exponent digits (1.250000e+003), as the files of the original platform do; field widths count
// those digits. ScanDouble and ScanInt read numbers in the C locale and accept any number of
// exponent digits.
#pragma once

#include <string>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Pads the exponent of every number in exponent form inside text to three digits.
std::string WidenExponents(const std::string& text);

// Reads a decimal floating-point number at text (leading white space skipped), as "%e" reads one
// in the C locale: an optional sign, digits with an optional '.', an optional exponent of any
// number of digits. Hexadecimal forms, infinities, NaNs and values beyond the range of a double
// are not numbers. On success value is set, *end (when given) points behind the number and the
// result is true; otherwise *end is text and the result false.
bool ScanDouble(const char* text, double& value, const char** end = nullptr);

// Reads a decimal integer at text (leading white space and a sign allowed). Values outside the
// int range fail.
bool ScanInt(const char* text, int& value, const char** end = nullptr);
