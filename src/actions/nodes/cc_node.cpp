/*
 * Forwards a node's actions to an action manager and its timers to a scheduler, naming the node
 * itself as the target. Both references are used without a null check, so the setters refuse null
 * and detach the node from the old service before the swap. Cleanup takes the node off both, and
 * Dispose builds on it. The transform and ordering methods only store values and raise flags; they
 * write nothing to the scene object.
 */
#include "actions/nodes/cc_node.h"

#include "actions/camera/cc_camera.h"
#include "actions/driver/zq_action_behaviour.h"

namespace ZqAction {

using Engine::Ref;

CCNode::CCNode()
    : m_pActionManager(ZqActionBehaviour::GetActionManagerInstance()),
      m_pScheduler(ZqActionBehaviour::GetSchedulerInstance()) {}

CCNode::~CCNode() {
    if (m_pChildrenByTag) {
        m_pChildrenByTag->clear();
    }
}

void CCNode::ForceTransformRefresh() {
    m_bTransformIsDirty = true;
    m_bInverseDirty = true;
}

void CCNode::Update(float /*dt*/) {}

// The stamp comes from one counter shared by all nodes, so a child reordered later sorts behind
// others of the same z order. With two children at z 5 stamped 1 and 2, reordering the first to 5
// again stamps it 3 and puts it last.
void CCNode::ReorderChild(const Ref<CCNode>& child, int z) {
    m_bReorderChildDirty = true;
    child->m_uOrderOfArrival = s_globalOrderOfArrival++;
    child->m_nZOrder = z;
}

int CCNode::Compare(const Ref<CCNode>& a, const Ref<CCNode>& b) const {
    // The z order decides first and the stamp only breaks ties: z 2 with stamp 9 comes before z 3
    // with stamp 1.
    if (a->m_nZOrder < b->m_nZOrder ||
        (a->m_nZOrder == b->m_nZOrder && a->m_uOrderOfArrival < b->m_uOrderOfArrival)) {
        return -1;
    }
    // Zero means the very same node, not merely an equal z order and stamp.
    return a == b ? 0 : 1;
}

Ref<CCAction> CCNode::RunAction(const Ref<CCAction>& action) {
    // The target given here is what the calls by tag, the count and StopAllActions later look the
    // action up with.
    m_pActionManager->AddAction(action, Ref<CCNode>(this), !m_bRunning);
    return action;
}

void CCNode::StopAllActions() {
    m_pActionManager->RemoveAllActionsFromTarget(Ref<CCNode>(this));
}

void CCNode::StopAction(const Ref<CCAction>& action) {
    m_pActionManager->RemoveAction(action);
}

void CCNode::StopActionByTag(int tag) {
    m_pActionManager->RemoveActionByTag(tag, Ref<CCNode>(this));
}

Ref<CCAction> CCNode::GetActionByTag(int tag) {
    return m_pActionManager->GetActionByTag(tag, Ref<CCNode>(this));
}

int CCNode::NumberOfRunningActions() {
    return m_pActionManager->NumberOfRunningActionsInTarget(Ref<CCNode>(this));
}

void CCNode::SetActionManager(const Ref<CCActionManager>& manager) {
    // Refused before anything changes, so a failed call leaves the old manager and its actions in
    // place.
    if (!manager) {
        throw Engine::ArgumentError("A node needs an action manager.");
    }
    // Setting the current manager again does nothing, so running actions survive it.
    if (manager != m_pActionManager) {
        // Must come before the assignment: StopAllActions works through m_pActionManager and would
        // otherwise address the new manager, leaving the actions on the old one.
        StopAllActions();
        m_pActionManager = manager;
    }
}

void CCNode::SetScheduler(const Ref<CCScheduler>& scheduler) {
    if (!scheduler) {
        throw Engine::ArgumentError("A node needs a scheduler.");
    }
    if (scheduler != m_pScheduler) {
        // Also before the assignment, for the same reason. The timers are dropped, not moved, so
        // they have to be scheduled again.
        UnscheduleAllSelectors();
        m_pScheduler = scheduler;
    }
}

void CCNode::ScheduleUpdateWithPriority(int priority) {
    m_pScheduler->ScheduleUpdateForTarget(Ref<ICCSelectorProtocol>(this), priority, !m_bRunning);
}

void CCNode::UnscheduleUpdate() {
    m_pScheduler->UnscheduleUpdateForTarget(Ref<Engine::Object>(this));
}

CCTimer::Selector CCNode::Schedule(const CCTimer::Selector& selector) {
    return Schedule(selector, 0, CCScheduler::kCCRepeatForever, 0);
}

CCTimer::Selector CCNode::Schedule(const CCTimer::Selector& selector, float interval) {
    return Schedule(selector, interval, CCScheduler::kCCRepeatForever, 0);
}

CCTimer::Selector CCNode::Schedule(const CCTimer::Selector& selector, float interval, std::uint32_t repeat,
                                   float delay) {
    return m_pScheduler->ScheduleSelector(selector, Ref<Engine::Object>(this), interval, repeat, delay,
                                          !m_bRunning);
}

CCTimer::Selector CCNode::ScheduleOnce(const CCTimer::Selector& selector, float delay) {
    // A repeat count of 0 asks for no further calls after the first.
    return Schedule(selector, 0, 0, delay);
}

void CCNode::Unschedule(const CCTimer::Selector& selector) {
    if (selector) {
        m_pScheduler->UnscheduleSelector(selector, Ref<Engine::Object>(this));
    }
}

void CCNode::UnscheduleAllSelectors() {
    m_pScheduler->UnscheduleAllForTarget(Ref<Engine::Object>(this));
}

// m_bRunning is not touched, so IsRunning answers the same before and after.
void CCNode::PauseSchedulerAndActions() {
    m_pScheduler->PauseTarget(Ref<Engine::Object>(this));
    m_pActionManager->PauseTarget(Ref<CCNode>(this));
}

void CCNode::ResumeSchedulerAndActions() {
    m_pScheduler->ResumeTarget(Ref<Engine::Object>(this));
    m_pActionManager->ResumeTarget(Ref<CCNode>(this));
}

void CCNode::Cleanup() {
    UnscheduleAllSelectors();
    StopAllActions();
}

void CCNode::Dispose() {
    // Held, since the last entry that listed it may be the last owner.
    const Ref<CCNode> self(this);
    // Runs ahead of the base call, so the timers and actions are off before the node is marked
    // disposed.
    Cleanup();
    TargetObject::Dispose();
}

// Moves the child from one tag list to the other; kCCNodeTagInvalid skips its side, so -1 to 7
// only adds and 7 to -1 only removes. The child's own tag is not changed here.
void CCNode::ChangedChildTag(const Ref<CCNode>& child, int oldTag, int newTag) {
    if (oldTag != kCCNodeTagInvalid && m_pChildrenByTag) {
        if (const auto list = m_pChildrenByTag->find(oldTag); list != m_pChildrenByTag->end()) {
            std::erase_if(list->second, [&](const Engine::Weak<CCNode>& node) { return node == child; });
        }
    }
    if (newTag != kCCNodeTagInvalid) {
        if (!m_pChildrenByTag) {
            m_pChildrenByTag.emplace();
        }
        (*m_pChildrenByTag)[newTag].emplace_back(child);
    }
}

Ref<CCNode> CCNode::GetChildByTag(int tag) const {
    if (!m_pChildrenByTag) {
        return nullptr;
    }
    const auto list = m_pChildrenByTag->find(tag);
    // Removing the last child of a tag leaves an empty list in the map, so front() needs this
    // check.
    if (list == m_pChildrenByTag->end() || list->second.empty()) {
        return nullptr;
    }
    // Among children sharing a tag, the earliest added is answered. The entries are weak, so this
    // can be null.
    return list->second.front().Lock();
}

void CCNode::SetAdditionalTransform(const CCAffineTransform& transform) {
    m_sAdditionalTransform = transform;
    m_bTransformIsDirty = true;
    m_bAdditionalTransformDirty = true;
}

void CCNode::SetCamera(Ref<CCCamera> camera) {
    m_pCamera = std::move(camera);
}

void CCNode::SetTransform(const CCAffineTransform& transform) {
    m_sTransform = transform;
    // The given matrix counts as current, while an inverse worked out from the previous one no
    // longer fits.
    m_bTransformIsDirty = false;
    m_bInverseDirty = true;
}

} // namespace ZqAction
