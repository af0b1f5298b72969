// Truncation toward zero of a float or double for an int, stopping at the ends of the int range
// (and at 0 for a value that is not a number), so that a huge coordinate from a corrupt model or a
// degenerate zoom stays a defined pixel or unit instead of an undefined conversion.
#pragma once

int TruncateToInt(double value);
