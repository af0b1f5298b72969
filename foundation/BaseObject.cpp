/*
 * Gives the root class's virtual destructor its single out-of-line definition.
 */
#include "foundation/BaseObject.h"

CBaseObject::~CBaseObject() = default;
