#pragma once

#include "actions/base/cc_action_manager.h"
#include "actions/scheduling/cc_scheduler.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqAction {

/// Drives the action kit once a frame: the shared action manager, then the shared scheduler, then the
/// queued next calls; late in the frame, the queued late calls. Exactly one is added, to the system object.
class ZQ_CLASS ZqActionBehaviour : public Engine::ScriptBehaviour {
public:
    /// A deferred call. It is skipped when its target has been destroyed by then.
    struct ActionItem {
        Engine::Weak<Engine::EngineObject> target;
        Engine::Action action;
    };

    /// Made on first request and kept for the life of the process.
    static const Engine::Ref<CCActionManager>& GetActionManagerInstance();
    static const Engine::Ref<CCScheduler>& GetSchedulerInstance();

    /// Empties the action manager and the scheduler where they exist. The call queues stay.
    static void Clear();

    /// Runs in the next late pass. A call queued while the queue runs waits for the pass after.
    static void AddLateCall(const Engine::Ref<Engine::EngineObject>& target, const Engine::Action& act);
    static void AddLateCall(const Engine::Action& act);
    /// Runs at the end of the driver's next `Tick`, after the actions and timers.
    static void AddNextCall(const Engine::Ref<Engine::EngineObject>& target, const Engine::Action& act);
    static void AddNextCall(const Engine::Action& act);

    /// The engine's once-a-frame hook: the actions, the scheduler, then the next calls. Called again while it
    /// runs, it does nothing.
    void Tick() override;
    /// The engine's late hook: the late calls. Called again while it runs, it does nothing.
    void LateTick() override;

private:
    struct Queue {
        std::vector<ActionItem> running;
        std::vector<ActionItem> cache;
        bool isRunning = false;
    };

    static Queue& NextCalls();
    static Queue& LateCalls();
    /// Each call runs once: one that throws leaves the pass, and the calls after it wait for the next one. A
    /// call that runs its own queue again finds it running and leaves it to this pass.
    static void Run(Queue& queue);
};

} // namespace ZqAction
