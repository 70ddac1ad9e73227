#pragma once

#include "core/threads/task_list.h"
#include "runtime/delegate.h"

#include <condition_variable>
#include <string>

namespace ZqFrame {

/// One background thread: it runs `run`, then `runAction`, then drains its own task list, and stops. An
/// exception that leaves a piece of work is logged and the thread goes on. Threads still running when the
/// process ends are waited for.
class ZQ_CLASS ProxyThread : public Engine::Object {
public:
    ProxyThread();

    /// The work to run first.
    Engine::Action runAction;
    /// Free labels for the caller.
    int TagID = 0;
    std::string TagName;

    /// The id of its thread once started.
    ZQ_PROPERTY int ThreadID() const { return _threadId; }
    /// From `start` until it stops.
    ZQ_PROPERTY bool isActive() const { return _isActive; }

    /// 0 (lowest) to 4 (highest), 2 being normal; -1 keeps the platform's choice.
    virtual void setPriority(int priority);
    /// Starts the thread, unless it has one.
    virtual void start();
    /// A thread cannot be ended from outside: it is let go, and ends after its current work.
    virtual void abort();
    virtual void stop();
    /// Waits for `notify`.
    virtual void wait();
    virtual bool wait(int millisecondsTimeout);
    /// Releases one waiter.
    virtual void notify();
    /// The body that subclasses give; it runs first on the thread.
    virtual void run() {}

    ZQ_PROPERTY Engine::Ref<TaskList> getTaskList() const { return _taskList; }

    /// Runs one step of a list's work, logging an exception that leaves a task. False when it was empty.
    ZQ_NATIVE static bool ExecuteGuarded(TaskList& list);

private:
    void Body();

    Engine::Ref<TaskList> _taskList;
    std::atomic<int> _threadId = 0;
    std::atomic<int> _threadPriority = -1;
    std::atomic<bool> _isActive = false;
    std::atomic<bool> _hasThread = false;

    std::mutex _signalLock;
    std::condition_variable _signal;
    bool _isSignalled = false;
};

} // namespace ZqFrame
