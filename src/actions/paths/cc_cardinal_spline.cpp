/*
 * Turns the action's time into a segment index and a fraction within it, evaluates the spline
 * there from four neighbouring points, and adds whatever distance others have moved the node. The
 * result goes through the virtual `UpdatePosition`, where the relative variant adds its start
 * position. `StartWithTarget` must run before `Update`, as it sets the time step and clears the
 * accumulated moves.
 */
#include "actions/paths/cc_cardinal_spline.h"

#include "actions/nodes/cc_node.h"
#include "actions/paths/cc_spline_math.h"
#include "runtime/numbers.h"

#include <algorithm>

namespace ZqAction {

using Engine::Ref;

bool CCCardinalSplineTo::InitWithDuration(float duration, const std::vector<CCPoint>& points, float tension) {
    CCActionInterval::InitWithDuration(duration);
    SetPoints(points);
    m_fTension = tension;
    return true;
}

void CCCardinalSplineTo::SetPoints(std::vector<CCPoint> points) {
    if (points.empty()) {
        throw Engine::ArgumentError("A spline needs at least one point.");
    }
    m_pPoints = std::move(points);
}

void CCCardinalSplineTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_fDeltaT = 1 / static_cast<float>(m_pPoints.size());
    m_previousPosition = target->Position();
    m_accumulatedDiff = CCPoint::Zero();
}

void CCCardinalSplineTo::Update(float time) {
    CCNode* node = TargetNode();
    if (!node || m_pPoints.empty()) {
        return;
    }
    const std::int64_t last = static_cast<std::int64_t>(m_pPoints.size()) - 1;
    int p = 0;
    float lt = 0;
    // At the end the weights of the four points are 0, 0, 1, 0, so the curve gives the last point
    // itself.
    if (time == 1) {
        p = static_cast<int>(last);
        lt = 1;
    } else {
        p = Engine::TruncateTo<int>(time / m_fDeltaT);
        // With four points the step is 0.25, so time 0.6 gives index 2 and a fraction of 0.4.
        lt = (time - m_fDeltaT * static_cast<float>(p)) / m_fDeltaT;
    }
    // Past the end, every neighbour is the last point; the sum is wide enough for any `p`.
    const auto at = [&](std::int64_t offset) {
        return m_pPoints[static_cast<std::size_t>(std::clamp<std::int64_t>(p + offset, 0, last))];
    };
    CCPoint position = CCSplineMath::CCCardinalSplineAt(at(-1), at(0), at(1), at(2), m_fTension, lt);
    // Measured against the position last written here, so it holds only moves by others; it must
    // be read before `UpdatePosition` replaces that position.
    const CCPoint diff = node->Position() - m_previousPosition;
    if (diff != CCPoint::Zero()) {
        m_accumulatedDiff += diff;
    }
    position += m_accumulatedDiff;
    UpdatePosition(position);
}

void CCCardinalSplineTo::UpdatePosition(const CCPoint& newPos) {
    if (CCNode* node = TargetNode()) {
        node->SetPosition(newPos);
        m_previousPosition = newPos;
    }
}

Ref<CCFiniteTimeAction> CCCardinalSplineTo::Reverse() {
    std::vector<CCPoint> reversed(m_pPoints.rbegin(), m_pPoints.rend());
    return Engine::New<CCCardinalSplineTo>(m_fDuration, reversed, m_fTension);
}

void CCCardinalSplineBy::StartWithTarget(const Ref<CCNode>& target) {
    CCCardinalSplineTo::StartWithTarget(target);
    m_startPosition = target->Position();
}

void CCCardinalSplineBy::UpdatePosition(const CCPoint& newPos) {
    if (CCNode* node = TargetNode()) {
        node->SetPosition(newPos + m_startPosition);
        // Keeps the absolute position, not `newPos`, because `Update` compares it with the node's;
        // the bare offset would make the start position count as an outside move.
        m_previousPosition = node->Position();
    }
}

// Takes differences, reverses them and sums them up negated: 0, 10, 30 becomes 0, 10, 20, then 0,
// 20, 10, and finally 0, -20, -30.
Ref<CCFiniteTimeAction> CCCardinalSplineBy::Reverse() {
    std::vector<CCPoint> points = m_pPoints;
    // Relies on `SetPoints` refusing an empty list.
    CCPoint p = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CCPoint current = points[i];
        points[i] = current - p;
        p = current;
    }
    std::reverse(points.begin(), points.end());
    p = -points.back();
    points.pop_back();
    points.insert(points.begin(), p);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CCPoint offset = p - points[i];
        points[i] = offset;
        p = offset;
    }
    return Engine::New<CCCardinalSplineBy>(m_fDuration, points, m_fTension);
}

} // namespace ZqAction
