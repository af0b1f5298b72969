// The matrix interface of the solver: the shape tests that the state-matrix check asks of any
// matrix. A matrix kind that cannot answer them says no.
#pragma once

#include "solver/matrices/AlgebraBase.h"

class CMatrixBase : public CAlgebraBase {
public:
    ~CMatrixBase() override;

    virtual bool IsSquare() const;
    virtual bool IsSymmetric() const;
    virtual bool IsDiagonalDominant(bool checkRowSums) const;

protected:
    CMatrixBase() = default;
    CMatrixBase(const CMatrixBase&) = default;
    CMatrixBase& operator=(const CMatrixBase&) = default;
};
