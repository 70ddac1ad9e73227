#pragma once

#include "actions/base/cc_action.h"
#include "actions/base/slot_table.h"

#include <vector>

namespace ZqAction {

/// Holds the running actions of every node and steps them once a frame. A node lives while it has actions
/// here. Removing an action never stops it; only an action that finishes inside `Update` is stopped.
class ZQ_CLASS CCActionManager : public Engine::Object, public ICCSelectorProtocol {
public:
    CCActionManager() = default;
    ~CCActionManager() override;
    CCActionManager(const CCActionManager&) = delete;
    CCActionManager& operator=(const CCActionManager&) = delete;

    /// Starts the action on the target. A new target starts paused when asked; a target that has actions
    /// keeps its state. When the start throws, the action is taken off again.
    void AddAction(const Engine::Ref<CCAction>& action, const Engine::Ref<CCNode>& target, bool paused);
    void RemoveAction(const Engine::Ref<CCAction>& action);
    /// Removes the first action of the target with that tag.
    void RemoveActionByTag(int tag, const Engine::Ref<CCNode>& target);
    Engine::Ref<CCAction> GetActionByTag(int tag, const Engine::Ref<CCNode>& target);
    void RemoveAllActionsFromTarget(const Engine::Ref<CCNode>& target);
    void RemoveAllActions();
    int NumberOfRunningActionsInTarget(const Engine::Ref<CCNode>& target) const;

    void PauseTarget(const Engine::Ref<CCNode>& target);
    void ResumeTarget(const Engine::Ref<CCNode>& target);
    /// The targets that it paused.
    std::vector<Engine::Ref<CCNode>> PauseAllRunningActions();
    void ResumeTargets(const std::vector<Engine::Ref<CCNode>>& targets);

    /// Steps every running action. An action that throws is taken off before the exception goes on. A call
    /// from inside the pass, by an action or a callback, does nothing, and the first one says so in the log.
    void Update(float dt) override;

private:
    /// One cache line, which the pass reads whole.
    struct alignas(64) HashElement {
        std::vector<Engine::Ref<CCAction>> Actions;
        CCAction* CurrentAction = nullptr;
        Engine::Ref<CCNode> Target;
        int ActionIndex = 0;
        bool CurrentActionSalvaged = false;
        bool Paused = false;
    };

    HashElement* Find(const Engine::Object* target) const { return _targets.Find(target); }
    void StepElement(HashElement& element, float dt);
    void Prefetch(std::size_t index, std::size_t count) const;
    void RemoveAt(HashElement& element, std::size_t index);
    /// Takes the action off the element, wherever the step that just ran has moved it.
    void RemoveListed(HashElement& element, const CCAction& action);
    /// Lets go of a removed action, after the pass when one is running.
    void Drop(Engine::Ref<CCAction> action);
    /// A removed action that is not listed again lets go of its node.
    void ReleaseIfUnlisted(CCAction& action) const;
    void DeleteElement(HashElement& element);

    Detail::SlotTable<const Engine::Object*, HashElement> _targets;
    std::vector<Engine::Ref<CCAction>> _dropped;
    HashElement* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
    bool _warnedOfReentry = false;
};

} // namespace ZqAction
