#pragma once

#include "core/threads/task_list.h"
#include "net/download/exception_listener.h"
#include "net/download/flagment_manager.h"

#include <string>

namespace ZqFrame {

class DownloadTask;

/// What the workers of a download tell their service, from their threads.
class TaskListener {
public:
    virtual ~TaskListener() = default;

    virtual void notifyTaskStart(DownloadTask& task) = 0;
    virtual void notifyFlagmentStart(const Engine::Ref<DownFlagment>& flagment) = 0;
    virtual void notifyFlagmentEnd(const Engine::Ref<DownFlagment>& flagment) = 0;
    virtual void notifyTaskEnd(DownloadTask& task) = 0;
};

/// One worker of a download run: it takes fragments from the run's table until none is left or the run is
/// closed, and reports a third failure in a row.
class DownloadTask : public Engine::Object, public ITask {
public:
    DownloadTask(std::string fileURL, std::string savePath, Engine::Ref<FlagmentManager> flagmentManager,
                 TaskListener* taskListener, ExceptionListener* exceptionListener,
                 Engine::Ref<Engine::Object> owner);

    const std::string fileURL;
    /// The data file.
    const std::string savePath;
    const Engine::Ref<FlagmentManager> flagmentManager;
    TaskListener* const taskListener;
    ExceptionListener* const exceptionListener;
    int MaxRetryTime = 2;

    void run() override;

private:
    /// Keeps the listeners alive while the worker runs.
    Engine::Ref<Engine::Object> _owner;
};

} // namespace ZqFrame
