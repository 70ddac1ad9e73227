/*
 * Steps the shared action manager and scheduler once a frame, and runs calls put off to the end of
 * that tick or to the late pass. Adding a call fills a queue's cache; Run moves the cache into the
 * running list first, so a call may queue others without changing the list being walked. The
 * manager, the scheduler and both queues are shared by the whole process.
 */
#include "actions/driver/zq_action_behaviour.h"

#include "runtime/lifetime.h"
#include "scene/time.h"

namespace ZqAction {

using Engine::Ref;

namespace {

Ref<CCActionManager>& ActionManagerSlot() {
    return Engine::Immortal<Ref<CCActionManager>>();
}

Ref<CCScheduler>& SchedulerSlot() {
    return Engine::Immortal<Ref<CCScheduler>>();
}

} // namespace

const Ref<CCActionManager>& ZqActionBehaviour::GetActionManagerInstance() {
    Ref<CCActionManager>& slot = ActionManagerSlot();
    if (!slot) {
        slot = Engine::New<CCActionManager>();
    }
    return slot;
}

const Ref<CCScheduler>& ZqActionBehaviour::GetSchedulerInstance() {
    Ref<CCScheduler>& slot = SchedulerSlot();
    if (!slot) {
        slot = Engine::New<CCScheduler>();
    }
    return slot;
}

void ZqActionBehaviour::Clear() {
    // Reads the slots and not the getters, so clearing does not create a manager or scheduler just
    // to empty it.
    if (const Ref<CCActionManager>& manager = ActionManagerSlot()) {
        manager->RemoveAllActions();
    }
    if (const Ref<CCScheduler>& scheduler = SchedulerSlot()) {
        scheduler->UnscheduleAll();
    }
}

void ZqActionBehaviour::AddLateCall(const Ref<Engine::EngineObject>& target, const Engine::Action& act) {
    LateCalls().cache.push_back({target, act});
}

void ZqActionBehaviour::AddLateCall(const Engine::Action& act) {
    LateCalls().cache.push_back({nullptr, act});
}

void ZqActionBehaviour::AddNextCall(const Ref<Engine::EngineObject>& target, const Engine::Action& act) {
    NextCalls().cache.push_back({target, act});
}

void ZqActionBehaviour::AddNextCall(const Engine::Action& act) {
    NextCalls().cache.push_back({nullptr, act});
}

ZqActionBehaviour::Queue& ZqActionBehaviour::NextCalls() {
    static Queue& queue = *new Queue;
    return queue;
}

ZqActionBehaviour::Queue& ZqActionBehaviour::LateCalls() {
    static Queue& queue = *new Queue;
    return queue;
}

void ZqActionBehaviour::Tick() {
    const float dt = Engine::Time::DeltaTime();
    GetActionManagerInstance()->Update(dt);
    GetSchedulerInstance()->Update(dt);
    // Runs last, so a call queued by an action or timer of this tick still runs in this tick. If
    // an update throws, the queued calls stay for a later one.
    Run(NextCalls());
}

void ZqActionBehaviour::LateTick() {
    Run(LateCalls());
}

void ZqActionBehaviour::Run(Queue& queue) {
    if (queue.isRunning) {
        return;
    }
    const Engine::ScopedValue running(queue.isRunning, true);
    if (!queue.cache.empty()) {
        // Calls left by a pass that threw are still at the front and run before the newer ones.
        queue.running.insert(queue.running.end(), std::make_move_iterator(queue.cache.begin()),
                             std::make_move_iterator(queue.cache.end()));
        queue.cache.clear();
    }
    std::size_t index = 0;
    try {
        for (; index < queue.running.size(); ++index) {
            const ActionItem item = queue.running[index];
            if (!item.target.WasSet() || item.target) {
                item.action();
            }
        }
    } catch (...) {
        // The call at index threw and goes with those before it: a throw at index 2 of 5 drops
        // three and keeps two.
        queue.running.erase(queue.running.begin(),
                            queue.running.begin() + static_cast<std::ptrdiff_t>(index + 1));
        throw;
    }
    queue.running.clear();
}

} // namespace ZqAction
