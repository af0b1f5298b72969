/*
 * Default shape tests that answer false until a matrix kind overrides them.
 */
#include "solver/matrices/MatrixBase.h"

CMatrixBase::~CMatrixBase() = default;

bool CMatrixBase::IsSquare() const
{
    return false;
}

bool CMatrixBase::IsSymmetric() const
{
    return false;
}

bool CMatrixBase::IsDiagonalDominant(bool) const
{
    return false;
}
