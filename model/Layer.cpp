/*
 * Gives the layer class its serialization support and its out-of-line destructor.
 */
#include "model/Layer.h"

IMPLEMENT_SERIAL(CLayer, CObject, 1)

CLayer::~CLayer() = default;
