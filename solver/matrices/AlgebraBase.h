// Root of the solver's linear-algebra values (matrices and vectors): no data, a virtual
// destructor so that any of them can be destroyed through this base.
#pragma once

class CAlgebraBase {
public:
    virtual ~CAlgebraBase();
};
