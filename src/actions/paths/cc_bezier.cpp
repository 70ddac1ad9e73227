/*
 * Evaluates a cubic Bezier as an offset and adds it to a start position that follows outside moves
 * of the node. The absolute variant only rewrites `_path` into offsets when it starts and shares
 * the update.
 */
#include "actions/paths/cc_bezier.h"

#include "actions/nodes/cc_node.h"
#include "actions/paths/cc_spline_math.h"

namespace ZqAction {

using Engine::Ref;

bool CCBezierBy::InitWithDuration(float t, const CCBezierConfig& c) {
    CCActionInterval::InitWithDuration(t);
    m_sConfig = _path = c;
    return true;
}

void CCBezierBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_startPosition = m_previousPosition = target->Position();
    _path = m_sConfig;
}

void CCBezierBy::Update(float time) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    const float x =
        CCSplineMath::CubicBezier(0, _path.ControlPoint1.X, _path.ControlPoint2.X, _path.EndPosition.X, time);
    const float y =
        CCSplineMath::CubicBezier(0, _path.ControlPoint1.Y, _path.ControlPoint2.Y, _path.EndPosition.Y, time);
    // If something else moved the node by 5 since the last update, the start shifts by 5 and the
    // rest of the curve with it.
    m_startPosition += node->Position() - m_previousPosition;
    const CCPoint position = m_startPosition + CCPoint(x, y);
    node->SetPosition(position);
    m_previousPosition = position;
}

Ref<CCFiniteTimeAction> CCBezierBy::Reverse() {
    // On one axis, control points 2 and 7 with end 10 become -3, -8 and -10.
    const CCBezierConfig reversed{_path.ControlPoint2 - _path.EndPosition,
                                  _path.ControlPoint1 - _path.EndPosition, -_path.EndPosition};
    return Engine::New<CCBezierBy>(m_fDuration, reversed);
}

void CCBezierTo::StartWithTarget(const Ref<CCNode>& target) {
    // Must come first: it sets `m_startPosition` and resets `_path`, which is then overwritten.
    CCBezierBy::StartWithTarget(target);
    _path = {m_sConfig.ControlPoint1 - m_startPosition, m_sConfig.ControlPoint2 - m_startPosition,
             m_sConfig.EndPosition - m_startPosition};
}

} // namespace ZqAction
