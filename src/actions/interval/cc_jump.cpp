/*
 * A jump adds an arc to a straight move: each update first shifts the start by whatever else moved
 * the node since the last write, then places the node anew. `m_displacement` is set at each start,
 * which lets both classes share `Update`.
 */
#include "actions/interval/cc_jump.h"

#include "actions/nodes/cc_node.h"

#include <cmath>

namespace ZqAction {

using Engine::Ref;

CCJumpBy::CCJumpBy(float duration, const CCPoint& position, float height, std::uint32_t jumps)
    : CCActionInterval(duration),
      m_delta(position),
      m_height(height),
      m_nJumps(jumps),
      m_displacement(position) {}

void CCJumpBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_startPosition = m_previousPos = target->Position();
    m_displacement = m_delta;
}

void CCJumpBy::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    // With height 10 and 2 jumps, time 0.25 gives f = 0.5 and the peak lift of 10; time 0.5 gives
    // f = 0 and no lift.
    const float f = std::fmod(time * static_cast<float>(m_nJumps), 1.0f);
    const float lift = m_height * 4 * f * (1 - f);
    m_startPosition += node->Position() - m_previousPos;
    const CCPoint position =
        m_startPosition + CCPoint(m_displacement.X * time, m_displacement.Y * time + lift);
    node->SetPosition(position);
    m_previousPos = position;
}

Ref<CCFiniteTimeAction> CCJumpBy::Reverse() {
    return Engine::New<CCJumpBy>(m_fDuration, -m_displacement, m_height, m_nJumps);
}

void CCJumpTo::StartWithTarget(const Ref<CCNode>& target) {
    CCJumpBy::StartWithTarget(target);
    // The base start must run first, since it fills `m_startPosition`: a goal at X 10 from X 4
    // leaves a displacement of 6.
    m_displacement = m_delta - m_startPosition;
}

} // namespace ZqAction
