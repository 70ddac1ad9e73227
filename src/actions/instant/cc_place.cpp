/*
 * `CCPlace` acts at the start of its run, `CCRemoveSelf` at its update.
 */
#include "actions/instant/cc_place.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

void CCPlace::StartWithTarget(const Engine::Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    target->SetPosition(m_tPosition);
}

void CCRemoveSelf::Update(float /*time*/) {
    // Without a target there is nothing to remove, and the update does nothing.
    if (const Engine::Ref<CCNode> target = Target()) {
        target->RemoveFromParentAndCleanup(m_bIsNeedCleanUp);
    }
}

} // namespace ZqAction
