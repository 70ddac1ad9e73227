/*
 * Runs actions on nodes, with one element per node that holds its list of actions and its pause
 * flag. `Update` walks the elements and `StepElement` steps each list, stopping and removing the
 * actions that are done. Steps may add or remove actions, so what is removed during a pass is
 * parked in `_dropped` and let go when the pass ends, and the element being stepped is only
 * marked, then deleted by `Update` if it is still empty. Outside a pass, removal takes effect at
 * once.
 */
#include "actions/base/cc_action_manager.h"

#include "actions/base/cc_macros.h"
#include "actions/base/kit_log.h"
#include "actions/nodes/cc_node.h"
#include "runtime/lifetime.h"

namespace ZqAction {

using Engine::Ref;

// Actions can outlive the manager through references held elsewhere, so each is made to let go of
// its node here.
CCActionManager::~CCActionManager() {
    RemoveAllActions();
}

// `paused` counts only when the node has no element yet; otherwise the node keeps its present
// state. An action added to the node being stepped can get its first step in the same pass, since
// the loop reads the list's size each time.
void CCActionManager::AddAction(const Ref<CCAction>& action, const Ref<CCNode>& target, bool paused) {
    if (!action || !target) {
        throw Engine::ArgumentError("An action and its target must not be null.");
    }
    HashElement* element = Find(target.Stored());
    if (!element) {
        element = &_targets.Add(target.Stored());
        // Made now, so that the list lands beside its element in memory and one fetch brings both.
        element->Actions.reserve(2);
        element->Paused = paused;
        element->Target = target;
    }
    element->Actions.push_back(action);
    try {
        action->StartWithTarget(target);
    } catch (...) {
        // The start may have changed the list, so the entry is looked up again, from the back
        // because the newest was appended there. In a list of 3, a match on the last entry gives 3
        // - 0 - 1 = 2.
        const auto last = std::find(element->Actions.rbegin(), element->Actions.rend(), action);
        if (last != element->Actions.rend()) {
            RemoveAt(*element, static_cast<std::size_t>(element->Actions.rend() - last - 1));
        }
        throw;
    }
}

void CCActionManager::RemoveAction(const Ref<CCAction>& action) {
    if (!action) {
        return;
    }
    // The original target survives `Stop`, so it still leads to the element when the current
    // target is already cleared.
    const Ref<CCNode> target = action->OriginalTarget();
    if (!target) {
        return;
    }
    HashElement* element = Find(target.Stored());
    if (!element) {
        return CCLog::Log("ZqAction: removeAction: Target not found");
    }
    const auto found = std::find(element->Actions.begin(), element->Actions.end(), action);
    if (found == element->Actions.end()) {
        return CCLog::Log("ZqAction: removeAction: Action not found");
    }
    RemoveAt(*element, static_cast<std::size_t>(found - element->Actions.begin()));
}

void CCActionManager::RemoveActionByTag(int tag, const Ref<CCNode>& target) {
    HashElement* element = Find(target.Stored());
    if (!element) {
        return CCLog::Log("ZqAction : removeActionByTag: Target not found");
    }
    for (std::size_t i = 0; i < element->Actions.size(); ++i) {
        const Ref<CCAction>& action = element->Actions[i];
        if (action->Tag() == tag && action->OriginalTarget() == target) {
            return RemoveAt(*element, i);
        }
    }
    CCLog::Log("ZqAction : removeActionByTag: Tag " + std::to_string(tag) + " not found");
}

// Gives the first match in the order of adding. Unlike `RemoveActionByTag`, it does not compare
// the action's original target.
Ref<CCAction> CCActionManager::GetActionByTag(int tag, const Ref<CCNode>& target) {
    const HashElement* element = Find(target.Stored());
    if (!element) {
        CCLog::Log("ZqAction : getActionByTag: Target not found");
        return nullptr;
    }
    for (const Ref<CCAction>& action : element->Actions) {
        if (action->Tag() == tag) {
            return action;
        }
    }
    CCLog::Log("ZqAction : getActionByTag: Tag " + std::to_string(tag) + " not found");
    return nullptr;
}

void CCActionManager::RemoveAllActionsFromTarget(const Ref<CCNode>& target) {
    HashElement* element = target ? Find(target.Stored()) : nullptr;
    if (!element) {
        return;
    }
    // Tells `StepElement`, which may be inside this action's step, not to ask it whether it is
    // done nor to stop it.
    if (element->CurrentAction) {
        element->CurrentActionSalvaged = true;
    }
    for (Ref<CCAction>& action : element->Actions) {
        Drop(std::move(action));
    }
    element->Actions.clear();
    // `Update` and `StepElement` still use this element, so it stays, empty, until the step
    // returns.
    if (element == _currentTarget) {
        _currentTargetSalvaged = true;
    } else {
        DeleteElement(*element);
    }
}

void CCActionManager::RemoveAllActions() {
    // Collected first, because removing a node's actions can delete its element from the table
    // being read. The references also keep the nodes alive through the loop.
    std::vector<Ref<CCNode>> targets;
    targets.reserve(_targets.LiveCount());
    _targets.ForEach([&](const HashElement& element) { targets.push_back(element.Target); });
    for (const Ref<CCNode>& target : targets) {
        RemoveAllActionsFromTarget(target);
    }
}

// Counts listed actions, those of a paused node included.
int CCActionManager::NumberOfRunningActionsInTarget(const Ref<CCNode>& target) const {
    const HashElement* element = Find(target.Stored());
    return element ? static_cast<int>(element->Actions.size()) : 0;
}

// Does nothing for a node without an element, and the request is not remembered for actions added
// later.
void CCActionManager::PauseTarget(const Ref<CCNode>& target) {
    if (HashElement* element = Find(target.Stored())) {
        element->Paused = true;
    }
}

void CCActionManager::ResumeTarget(const Ref<CCNode>& target) {
    if (HashElement* element = Find(target.Stored())) {
        element->Paused = false;
    }
}

// Returns only the nodes that this call paused, so passing the result to `ResumeTargets` leaves
// nodes that were paused before as they were.
std::vector<Ref<CCNode>> CCActionManager::PauseAllRunningActions() {
    std::vector<Ref<CCNode>> paused;
    _targets.ForEach([&](HashElement& element) {
        if (!element.Paused) {
            element.Paused = true;
            paused.push_back(element.Target);
        }
    });
    return paused;
}

void CCActionManager::ResumeTargets(const std::vector<Ref<CCNode>>& targets) {
    for (const Ref<CCNode>& target : targets) {
        ResumeTarget(target);
    }
}

void CCActionManager::Update(float dt) {
    if (_targets.Walking()) {
        Detail::WarnKitOnce(
            _warnedOfReentry,
            "CCActionManager :: Update : called from inside its own pass, which it does not run again");
        return;
    }
    if (_targets.Empty()) {
        return;
    }
    // Runs after the walk, also when a step throws. The list is taken out of the member first, so
    // that anything dropped during a release cannot change the list being read.
    const Engine::ScopeExit cleanUp([this] {
        _currentTarget = nullptr;
        for (const Ref<CCAction>& action : std::exchange(_dropped, {})) {
            ReleaseIfUnlisted(*action);
        }
    });
    _targets.Walk([&](HashElement& element, std::size_t slot, std::size_t count) {
        Prefetch(slot, count);
        _currentTarget = &element;
        _currentTargetSalvaged = false;
        try {
            // Read once per node: an action that pauses its own node does not keep the rest of
            // that node's actions from stepping in this pass.
            if (!element.Paused) {
                StepElement(element, dt);
            }
        } catch (...) {
            if (element.Actions.empty()) {
                DeleteElement(element);
            }
            throw;
        }
        // Both tests are needed: a step may remove everything of its node and then add a new
        // action, and the element must then stay.
        if (_currentTargetSalvaged && element.Actions.empty()) {
            DeleteElement(element);
        }
    });
}

// Only hints to the processor, so no result depends on it. The element in slot 24 is fetched at
// slot 0, its list and node at slot 8, its first action at slot 14 and what that action reads at
// slot 19.
void CCActionManager::Prefetch(std::size_t index, std::size_t count) const {
    static_assert(sizeof(HashElement) == 64, "an element is meant to fill one cache line");
    // Three stages ahead of the pass, each reading what the stage before brought in.
    constexpr std::size_t ElementAhead = 24;
    constexpr std::size_t ListAhead = 16;
    constexpr std::size_t PartsAhead = 10;
    if (index + ElementAhead < count) {
        Detail::PrefetchLines<sizeof(HashElement)>(_targets.At(index + ElementAhead));
    }
    if (index + ListAhead < count) {
        if (const HashElement* element = _targets.At(index + ListAhead)) {
            __builtin_prefetch(element->Actions.data());
            element->Target.Stored()->PrefetchSelf();
        }
    }
    if (index + PartsAhead < count) {
        if (const HashElement* element = _targets.At(index + PartsAhead);
            element && !element->Actions.empty()) {
            Detail::PrefetchLines<128>(element->Actions.front().Stored());
            element->Target->Prefetch();
        }
    }
    if (index + 5 < count) {
        if (const HashElement* element = _targets.At(index + 5); element && !element->Actions.empty()) {
            element->Actions.front()->Prefetch();
        }
    }
}

// The index lives in the element so that `RemoveAt` can shift it while a step runs.
void CCActionManager::StepElement(HashElement& element, float dt) {
    for (element.ActionIndex = 0; element.ActionIndex < static_cast<int>(element.Actions.size());
         ++element.ActionIndex) {
        // A step may remove it and everything else of its node; what is removed during the pass is only let
        // go after it, so the action stays in memory without a count of its own, which would cost a locked
        // instruction per action and frame.
        CCAction* const action = element.Actions[static_cast<std::size_t>(element.ActionIndex)].Stored();
        element.CurrentAction = action;
        element.CurrentActionSalvaged = false;
        try {
            action->Step(dt);
            if (!element.CurrentActionSalvaged && action->IsDone()) {
                action->Stop();
                element.CurrentAction = nullptr;
                // The stop may have taken the action off itself, or everything of its node.
                RemoveListed(element, *action);
            }
        } catch (...) {
            // A broken action would throw again every frame and hold up every node after it.
            element.CurrentAction = nullptr;
            RemoveListed(element, *action);
            throw;
        }
        element.CurrentAction = nullptr;
    }
}

void CCActionManager::RemoveAt(HashElement& element, std::size_t index) {
    if (element.Actions[index].Stored() == element.CurrentAction) {
        element.CurrentActionSalvaged = true;
    }
    Drop(std::move(element.Actions[index]));
    element.Actions.erase(element.Actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the loop from skipping an entry. If the action at 1 removes the one at 0, the index
    // falls to 0 and the loop goes on to 1, where the former entry 2 now sits. It may reach -1,
    // hence the signed type.
    if (element.ActionIndex >= static_cast<int>(index)) {
        --element.ActionIndex;
    }
    if (!element.Actions.empty()) {
        return;
    }
    // Outside a pass the element is deleted with its last action, so callers must not use it after
    // this returns.
    if (&element == _currentTarget) {
        _currentTargetSalvaged = true;
    } else {
        DeleteElement(element);
    }
}

void CCActionManager::RemoveListed(HashElement& element, const CCAction& action) {
    // The action is usually still at the index. An index of -1 turns into a huge unsigned value,
    // fails the size test and leads to the search.
    const auto index = static_cast<std::size_t>(element.ActionIndex);
    if (index < element.Actions.size() && element.Actions[index].Stored() == &action) {
        return RemoveAt(element, index);
    }
    const auto found = std::find_if(element.Actions.begin(), element.Actions.end(),
                                    [&](const Ref<CCAction>& entry) { return entry.Stored() == &action; });
    if (found != element.Actions.end()) {
        RemoveAt(element, static_cast<std::size_t>(found - element.Actions.begin()));
    }
}

// Parking the reference during a pass keeps the action alive for the raw pointer in `StepElement`.
void CCActionManager::Drop(Ref<CCAction> action) {
    if (!action) {
        return;
    }
    if (_targets.Walking()) {
        _dropped.push_back(std::move(action));
    } else {
        ReleaseIfUnlisted(*action);
    }
}

// An action removed during a pass may have been added again before it ended, even to another node.
// If its present node lists it, it is running and must keep that node.
void CCActionManager::ReleaseIfUnlisted(CCAction& action) const {
    const HashElement* element = Find(action.TargetNode());
    const bool listed =
        element && std::any_of(element->Actions.begin(), element->Actions.end(),
                               [&](const Ref<CCAction>& entry) { return entry.Stored() == &action; });
    if (!listed) {
        action.ReleaseTarget();
    }
}

// Drops whatever is still listed before the element goes; the reference must not be used
// afterwards.
void CCActionManager::DeleteElement(HashElement& element) {
    for (Ref<CCAction>& action : element.Actions) {
        Drop(std::move(action));
    }
    element.Actions.clear();
    _targets.Remove(element.Target.Stored());
}

} // namespace ZqAction
