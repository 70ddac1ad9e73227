/*
 * Moves write start plus delta times time at each update. The moves by a delta first add to the
 * start whatever else moved the node since their last write, so they must note the position after
 * each write. The move to a goal skips this correction and overwrites such changes.
 */
#include "actions/interval/cc_move.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

bool CCMoveBy::InitWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::InitWithDuration(duration);
    m_positionDelta = position;
    return true;
}

void CCMoveBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_startPosition = m_previousPosition = target->Position();
}

void CCMoveBy::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    // Example: a move by 10 from X 0 wrote 5 at half time and something else pushed the node to 8;
    // the start becomes 3 and the move ends at 13.
    m_startPosition += node->Position() - m_previousPosition;
    const CCPoint position = m_startPosition + m_positionDelta * time;
    node->SetPosition(position);
    m_previousPosition = position;
}

Ref<CCFiniteTimeAction> CCMoveBy::Reverse() {
    // For a `CCMoveTo`, which inherits this, a start replaces the delta with the way from the node
    // to the goal.
    return Engine::New<CCMoveBy>(m_fDuration, -m_positionDelta);
}

bool CCMoveTo::InitWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::InitWithDuration(duration);
    // Only the goal is stored here; the delta needs the node's position and waits for the start.
    m_endPosition = position;
    return true;
}

void CCMoveTo::StartWithTarget(const Ref<CCNode>& target) {
    CCMoveBy::StartWithTarget(target);
    m_startPosition = target->Position();
    m_positionDelta = m_endPosition - m_startPosition;
}

void CCMoveTo::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    const CCPoint position = m_startPosition + m_positionDelta * time;
    node->SetPosition(position);
    m_previousPosition = position;
}

bool CCMoveBy3D::InitWithDuration(float duration, const Engine::Vector3& position) {
    CCActionInterval::InitWithDuration(duration);
    m_positionDelta = position;
    return true;
}

void CCMoveBy3D::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_startPosition = m_previousPosition = target->Position3D();
}

void CCMoveBy3D::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    // The same correction as in `CCMoveBy`, on the 3D position.
    m_startPosition += node->Position3D() - m_previousPosition;
    const Engine::Vector3 position = m_startPosition + m_positionDelta * time;
    node->SetPosition3D(position);
    m_previousPosition = position;
}

} // namespace ZqAction
