#include "core/threads/proxy_thread.h"

#include "core/log/diagnostic.h"
#include "core/system/zq_application.h"
#include "runtime/lifetime.h"

#include <sys/resource.h>

#include <chrono>
#include <future>
#include <thread>

namespace ZqFrame {
namespace {

constexpr int NormalPriority = 2;
constexpr int NiceStep = 5;
constexpr int MaxErrorLength = 200;

/// The threads of the process, which are waited for when it ends so that none outlives what it uses.
class WorkerThreads {
public:
    ~WorkerThreads() {
        std::vector<Worker> workers;
        {
            const std::lock_guard lock(_lock);
            workers.swap(_workers);
        }
        for (Worker& worker : workers) {
            worker.thread.join();
        }
    }

    void Start(std::function<void()> body) {
        const std::lock_guard lock(_lock);
        std::erase_if(_workers, [](Worker& worker) {
            if (!*worker.hasEnded) {
                return false;
            }
            worker.thread.join();
            return true;
        });
        auto hasEnded = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([body = std::move(body), hasEnded] {
            body();
            *hasEnded = true;
        });
        _workers.push_back({std::move(thread), std::move(hasEnded)});
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> hasEnded;
    };

    std::mutex _lock;
    std::vector<Worker> _workers;
};

WorkerThreads& Workers() {
    static WorkerThreads workers;
    return workers;
}

/// A higher priority than normal needs rights that a process seldom has; it is then left as it is.
void ApplyPriority(int threadId, int priority) {
    if (priority >= 0 && threadId != 0) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), (NormalPriority - priority) * NiceStep);
    }
}

} // namespace

ProxyThread::ProxyThread() : _taskList(Engine::New<TaskList>()) {}

bool ProxyThread::ExecuteGuarded(TaskList& list) {
    try {
        return list.execute();
    } catch (const std::exception& exception) {
        Diagnostic::Error("ProxyThread task error:" + Engine::Describe(exception), true);
        return true;
    }
}

void ProxyThread::setPriority(int priority) {
    _threadPriority = priority;
    if (_isActive) {
        ApplyPriority(_threadId, priority);
    }
}

void ProxyThread::start() {
    if (_hasThread.exchange(true)) {
        return;
    }
    _isActive = true;
    const Engine::Ref<ProxyThread> self(this);
    std::promise<int> started;
    std::future<int> id = started.get_future();
    Workers().Start([self, &started] {
        started.set_value(ZqApplication::CurrentThreadId());
        self->Body();
    });
    _threadId = id.get();
}

void ProxyThread::Body() {
    ApplyPriority(ZqApplication::CurrentThreadId(), _threadPriority);
    try {
        run();
        runAction.CallIfSet();
    } catch (const std::exception& exception) {
        Diagnostic::Error("ProxyThread error:" + Engine::Describe(exception), true);
    }
    while (ExecuteGuarded(*_taskList)) {
    }
    stop();
}

void ProxyThread::abort() {
    if (!_isActive.exchange(false)) {
        return;
    }
    _hasThread = false;
    Diagnostic::Log(
        Diagnostic::TruncateString(
            "ProxyThread.abort:A thread cannot be ended from outside; it ends after its current work.",
            MaxErrorLength),
        true);
}

void ProxyThread::stop() {
    if (_isActive.exchange(false)) {
        _hasThread = false;
    }
}

void ProxyThread::wait() {
    std::unique_lock lock(_signalLock);
    _signal.wait(lock, [this] { return _isSignalled; });
    _isSignalled = false;
}

bool ProxyThread::wait(int millisecondsTimeout) {
    std::unique_lock lock(_signalLock);
    const bool isSignalled = _signal.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout),
                                              [this] { return _isSignalled; });
    _isSignalled = false;
    return isSignalled;
}

void ProxyThread::notify() {
    {
        const std::lock_guard lock(_signalLock);
        _isSignalled = true;
    }
    _signal.notify_one();
}

} // namespace ZqFrame
