/*
 * Holds the out-of-line definition of the base's virtual destructor.
 */
#include "solver/matrices/AlgebraBase.h"

CAlgebraBase::~CAlgebraBase() = default;
