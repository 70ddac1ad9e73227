#include "core/threads/task_list.h"

#include "runtime/containers.h"
#include "runtime/lifetime.h"

namespace ZqFrame {

using Engine::Ref;

void TaskList::add(const Ref<ITask>& task) {
    if (!task.Stored()) {
        return;
    }
    const std::lock_guard lock(_lock);
    _taskVector.push_back(task);
    _size = static_cast<int>(_taskVector.size());
}

void TaskList::remove(const Ref<ITask>& task) {
    if (!task.Stored()) {
        return;
    }
    const std::lock_guard lock(_lock);
    Engine::RemoveFirst(_taskVector, task);
    _size = static_cast<int>(_taskVector.size());
}

void TaskList::clear() {
    const std::lock_guard lock(_lock);
    _taskVector.clear();
    _size = 0;
}

bool TaskList::execute() {
    if (_size <= 0) {
        return false;
    }
    Ref<ITask> task;
    {
        const std::lock_guard lock(_lock);
        if (_taskVector.empty()) {
            return true;
        }
        task = std::move(_taskVector.front());
        _taskVector.pop_front();
        _size = static_cast<int>(_taskVector.size());
        ++_runningTaskCount;
    }
    const Engine::ScopeExit finish([this] {
        const std::lock_guard lock(_lock);
        --_runningTaskCount;
        ++_finishTaskCount;
    });
    task.Stored()->run();
    return true;
}

} // namespace ZqFrame
