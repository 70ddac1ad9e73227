/*
 * Each action writes the node's visibility once, at its start, after the base class's own start;
 * show and hide create each other as their reverse.
 */
#include "actions/instant/cc_visibility_actions.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

void CCShow::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    target->SetVisible(true);
}

Ref<CCFiniteTimeAction> CCShow::Reverse() {
    return Engine::New<CCHide>();
}

void CCHide::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    target->SetVisible(false);
}

Ref<CCFiniteTimeAction> CCHide::Reverse() {
    return Engine::New<CCShow>();
}

void CCToggleVisibility::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    // The result depends on the state found at the start, so two runs in a row cancel out.
    target->SetVisible(!target->Visible());
}

} // namespace ZqAction
