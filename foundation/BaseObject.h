// Root of the own value and container classes: no data, a virtual destructor so that every
// derived object can be destroyed through a base pointer.
#pragma once

class CBaseObject {
public:
    virtual ~CBaseObject();
};
