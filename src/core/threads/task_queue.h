#pragma once

#include "runtime/delegate.h"
#include "scene/engine_object.h"

#include <string>
#include <vector>

namespace ZqFrame {

/// Expensive main-thread work, run late in the frame by priority: a smaller number first, and in the order
/// posted among equals. A task whose owner is gone is dropped.
class TaskQueue {
public:
    static constexpr int PRIORITY_HIGHEST = 0;
    static constexpr int PRIORITY_NORMAL = 100;
    static constexpr int PRIORITY_LOW = 200;

    void PostTask(const Engine::Ref<Engine::EngineObject>& lifeCircleTarget, std::string name,
                  Engine::Action job, int priority);

    /// Runs tasks for at most 0.8 of a frame, at least one. A task that throws ends the pass, and the rest
    /// wait for the next.
    void LateTick();

    int Count() const { return static_cast<int>(_taskList.size()); }
    float CurrUpdateTime() const { return _currUpdateTime; }

private:
    struct Task {
        Engine::Weak<Engine::EngineObject> ovaneObj;
        Engine::Action action;
        std::string name;
        int priority;
    };

    /// Largest priority number first, so the next task is at the end.
    std::vector<Task> _taskList;
    float _currUpdateTime = 0;
};

} // namespace ZqFrame
