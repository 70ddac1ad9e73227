#pragma once

#include "math/vector.h"

namespace Engine {

enum class ZQ_ENUM TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in pixels from the lower left corner.
struct ZQ_CLASS Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    /// 1 for the mouse, which has no pressure of its own.
    float pressure = 1;
    float maximumPossiblePressure = 1;
};

} // namespace Engine
