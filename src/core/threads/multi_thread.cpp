#include "core/threads/multi_thread.h"

namespace ZqFrame {

constexpr int DefaultThreadCount = 3;

MultiThread::MultiThread() : _taskInPool(Engine::New<TaskList>()) {}

void MultiThread::addTask(const Engine::Ref<ITask>& task) {
    _taskInPool->add(task);
}

void MultiThread::addTask(const Engine::Action& task) {
    _taskInPool->add(Engine::New<ActionTask>(task));
}

void MultiThread::start(int MAX_THREAD_COUNT, const Progress& progress, const Progress& end, int priority) {
    const int count = MAX_THREAD_COUNT <= 0 ? DefaultThreadCount : MAX_THREAD_COUNT;
    {
        const std::lock_guard lock(_taskInPool->Lock());
        _threadCount = count;
        _finishedThreads = 0;
    }
    const Engine::Ref<MultiThread> self(this);
    for (int i = 0; i < count; ++i) {
        const auto worker = Engine::New<ProxyThread>();
        if (priority >= 0) {
            worker->setPriority(priority);
        }
        worker->runAction = [self, progress, end] { self->Work(progress, end); };
        worker->start();
    }
}

void MultiThread::Work(const Progress& progress, const Progress& end) {
    TaskList& tasks = *_taskInPool;
    for (bool hasWorked = true; hasWorked && !_stop;) {
        progress.CallIfSet(tasks.getFinishCount(), tasks.getAllCount());
        hasWorked = !_stop && ProxyThread::ExecuteGuarded(tasks);
    }
    bool isLast = false;
    {
        const std::lock_guard lock(tasks.Lock());
        isLast = ++_finishedThreads == _threadCount;
    }
    if (isLast) {
        end.CallIfSet(tasks.getFinishCount(), tasks.getAllCount());
    }
}

} // namespace ZqFrame
