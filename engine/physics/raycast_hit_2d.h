#pragma once

#include "math/vector.h"

namespace Engine {

/// Where a ray or a cast met something in the plane. All zero for no hit.
struct ZQ_CLASS RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    /// From the cast's origin to the point.
    float distance = 0;
    /// The part of the cast's length travelled before the hit, from 0 to 1.
    float fraction = 0;
};

} // namespace Engine
