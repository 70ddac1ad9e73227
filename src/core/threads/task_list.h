#pragma once

#include "runtime/ref.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace ZqFrame {

/// Work that a worker thread runs.
class ZQ_CLASS ITask {
public:
    virtual ~ITask() = default;
    virtual void run() = 0;
};

/// A queue of tasks that any thread may fill and that workers drain, first in first out. Tasks run outside
/// the lock, so several workers run tasks at once. The counts may be read without the lock.
class ZQ_CLASS TaskList : public Engine::Object {
public:
    /// None is ignored.
    void add(const Engine::Ref<ITask>& task);
    void remove(const Engine::Ref<ITask>& task);
    /// Empties the queue; the counts of running and finished tasks stay.
    void clear();

    /// Takes the first task and runs it. False when there was nothing to do. A task that throws still counts
    /// as finished, and its exception goes to the caller.
    bool execute();

    /// Tasks waiting.
    int count() const { return _size; }
    int getRunningTaskCount() const { return _runningTaskCount; }
    int getFinishCount() const { return _finishTaskCount; }
    /// Waiting, running and finished.
    int getAllCount() const { return _size + _runningTaskCount + _finishTaskCount; }

    /// The lock of the list, which its owners may share.
    ZQ_NATIVE std::mutex& Lock() { return _lock; }

private:
    std::mutex _lock;
    std::deque<Engine::Ref<ITask>> _taskVector;
    std::atomic<int> _size = 0;
    std::atomic<int> _runningTaskCount = 0;
    std::atomic<int> _finishTaskCount = 0;
};

} // namespace ZqFrame
