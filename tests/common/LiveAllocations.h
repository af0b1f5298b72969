// The objects that operator new has made and operator delete not yet freed, counted by the
// replacements of both in LiveAllocations.cpp, to see that an object frees what it owns. A test
// suite that uses it has that file among its sources.
#pragma once

#include <cstddef>

long LiveAllocations();
