/*
 * Blinking switches a node's visibility by time and puts the old state back on stop, while the
 * progress actions only store their percentages over a plain timed wait.
 */
#include "actions/interval/cc_blink.h"

#include "actions/nodes/cc_node.h"

#include <cmath>

namespace ZqAction {

using Engine::Ref;

void CCBlink::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_bOriginalState = target->Visible();
}

void CCBlink::Stop() {
    // Done before the base stop, so that the restore does not depend on what that leaves of the
    // target.
    if (CCNode* node = TargetNode()) {
        node->SetVisible(m_bOriginalState);
    }
    CCActionInterval::Stop();
}

void CCBlink::Update(float time) {
    CCNode* node = TargetNode();
    if (!node || IsDone()) {
        return;
    }
    // With 2 blinks a slice is 0.5: time 0.3 is past 0.25 and shows the node, time 0.6 leaves 0.1
    // and hides it.
    const float slice = 1.0f / static_cast<float>(m_nTimes);
    node->SetVisible(std::fmod(time, slice) > slice / 2);
}

bool CCProgressTo::InitWithDuration(float duration, float fPercent) {
    CCActionInterval::InitWithDuration(duration);
    m_fTo = fPercent;
    return true;
}

bool CCProgressFromTo::InitWithDuration(float duration, float fFromPercentage, float fToPercentage) {
    CCActionInterval::InitWithDuration(duration);
    m_fFrom = fFromPercentage;
    m_fTo = fToPercentage;
    return true;
}

Ref<CCFiniteTimeAction> CCProgressFromTo::Reverse() {
    return Engine::New<CCProgressFromTo>(m_fDuration, m_fTo, m_fFrom);
}

} // namespace ZqAction
