/*
 * Forwards the start of each collision to the callback, if set.
 */
#include "media/dice/dice_collision_reporter.h"

namespace ZqFrame {

void DiceCollisionReporter::OnCollisionEnter(const Engine::Collision& /*collision*/) {
    Reported.CallIfSet();
}

} // namespace ZqFrame
