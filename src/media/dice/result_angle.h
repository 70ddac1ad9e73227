#pragma once

#include "math/vector.h"

#include <array>
#include <vector>

namespace ZqFrame {

/// The die orientations by face, which fix the face numbering of every recorded throw. Each entry is a pair
/// (a, b) of degrees: a is compared with the die's Euler angle about x, b with the one about z.
class ZQ_CLASS ResultAngle {
public:
    static const std::vector<Engine::Vector2> One;
    static const std::vector<Engine::Vector2> Two;
    static const std::vector<Engine::Vector2> Three;
    static const std::vector<Engine::Vector2> Four;
    static const std::vector<Engine::Vector2> Five;
    static const std::vector<Engine::Vector2> Six;
    /// `One` to `Six`: list index + 1 is the face.
    static const std::array<std::vector<Engine::Vector2>, 6> ResultAngles;
};

} // namespace ZqFrame
