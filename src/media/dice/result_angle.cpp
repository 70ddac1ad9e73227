/*
 * Lists the angle pairs in degrees for each die face and gathers them into one table by face.
 */
#include "media/dice/result_angle.h"

namespace ZqFrame {

const std::vector<Engine::Vector2> ResultAngle::One = {{90, 0}};
const std::vector<Engine::Vector2> ResultAngle::Two = {{0, 0}, {360, 360}, {0, 360}, {360, 0}};
const std::vector<Engine::Vector2> ResultAngle::Three = {{270, 0}};
const std::vector<Engine::Vector2> ResultAngle::Four = {{180, 0}, {0, 180}};
const std::vector<Engine::Vector2> ResultAngle::Five = {{180, 90}, {0, 270}};
const std::vector<Engine::Vector2> ResultAngle::Six = {{0, 90}};
// Copies the six lists, so it must stay below them: within one source file such objects are
// initialised in order of definition.
const std::array<std::vector<Engine::Vector2>, 6> ResultAngle::ResultAngles = {One,  Two,  Three,
                                                                               Four, Five, Six};

} // namespace ZqFrame
