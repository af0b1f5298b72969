/*
 * Defines the virtual destructor outside the header, with default behaviour.
 */
#include "solver/AlgebraBase.h"

CAlgebraBase::~CAlgebraBase() = default;
