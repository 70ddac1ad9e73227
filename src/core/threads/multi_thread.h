#pragma once

#include "core/threads/proxy_thread.h"

#include <vector>

namespace ZqFrame {

/// A pool of worker threads over one shared task list, with progress and end notifications that run on the
/// workers.
class ZQ_CLASS MultiThread : public Engine::Object {
public:
    /// Called with the finished count and the count of all tasks.
    using Progress = Engine::Delegate<void(int, int)>;

    /// Runs an action as a task.
    class ZQ_CLASS ActionTask : public Engine::Object, public ITask {
    public:
        explicit ActionTask(Engine::Action action) : task(std::move(action)) {}

        Engine::Action task;

        void run() override { task.CallIfSet(); }
    };

    MultiThread();

    void addTask(const Engine::Ref<ITask>& task);
    void addTask(const Engine::Action& task);

    /// Starts `MAX_THREAD_COUNT` workers, 3 when it is 0 or less. Each calls `progress` before every task it
    /// takes and once more when it finds the list empty; the last worker to end calls `end` once.
    void start(int MAX_THREAD_COUNT, const Progress& progress, const Progress& end, int priority);

    ZQ_PROPERTY Engine::Ref<TaskList> getTaskList() const { return _taskInPool; }

    /// Read by the workers between tasks.
    ZQ_PROPERTY bool Stop() const { return _stop; }
    ZQ_PROPERTY void SetStop(bool stop) { _stop = stop; }

private:
    void Work(const Progress& progress, const Progress& end);

    Engine::Ref<TaskList> _taskInPool;
    std::atomic<bool> _stop = false;
    int _threadCount = 0;
    int _finishedThreads = 0;
};

} // namespace ZqFrame
