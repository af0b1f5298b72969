// CLayer: one display layer of the document, with its shown flag. The document holds ten, for the
// layer numbers 0 to 9; every shape carries the number of its layer.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/PlatformTypes.h"

// Every new shape starts on this layer.
constexpr int LAYER_SHAPES = 4;
// A removed cell; the document keeps this layer hidden.
constexpr int LAYER_REMOVED = 6;
// The division planes; shown while the grid is displayed.
constexpr int LAYER_GRID = 7;
constexpr int LAYER_COUNT = 10;

class CLayer : public CObject {
    DECLARE_SERIAL(CLayer)
public:
    CLayer() = default;
    ~CLayer() override;

    BYTE shown = 0;
};
