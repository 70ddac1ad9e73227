#include "net/download/download_task.h"

#include "core/log/diagnostic.h"
#include "net/download/gated_exception_listener.h"
#include "net/download/http_downloader.h"

#include <chrono>
#include <thread>

namespace ZqFrame {
namespace {

constexpr auto SlowAttempt = std::chrono::seconds(2);
constexpr auto PauseAfterQuickFailure = std::chrono::milliseconds(1000);
constexpr auto PauseAfterSlowFailure = std::chrono::milliseconds(100);

/// Passes a worker's reports on while its run is open. A worker that was in the middle of an attempt when
/// its run was closed would otherwise report a failure against the run that replaced it.
class OpenRunListener final : public GatedExceptionListener {
public:
    OpenRunListener(ExceptionListener* listener, const FlagmentManager& run)
        : _listener(listener), _run(run) {}

private:
    bool IsPassing() override { return _listener && !_run.Exit(); }
    ExceptionListener& Target() override { return *_listener; }

    ExceptionListener* _listener;
    const FlagmentManager& _run;
};

} // namespace

DownloadTask::DownloadTask(std::string fileURL, std::string savePath,
                           Engine::Ref<FlagmentManager> flagmentManager, TaskListener* taskListener,
                           ExceptionListener* exceptionListener, Engine::Ref<Engine::Object> owner)
    : fileURL(std::move(fileURL)),
      savePath(std::move(savePath)),
      flagmentManager(std::move(flagmentManager)),
      taskListener(taskListener),
      exceptionListener(exceptionListener),
      _owner(std::move(owner)) {}

void DownloadTask::run() {
    taskListener->notifyTaskStart(*this);
    OpenRunListener listener(exceptionListener, *flagmentManager);
    int failures = 0;
    while (!flagmentManager->Exit()) {
        const auto started = std::chrono::steady_clock::now();
        const Engine::Ref<DownFlagment> flagment = flagmentManager->fetchNextFlagment();
        if (!flagment) {
            Diagnostic::Log("task over, ready exit!", true);
            break;
        }
        taskListener->notifyFlagmentStart(flagment);
        Diagnostic::Log("start a flagment task", true);
        bool ok = false;
        try {
            ok = HttpDownloader().startDownloadFile(fileURL, savePath, flagment, flagmentManager, &listener);
        } catch (const std::exception& e) {
            Diagnostic::Error(std::string("[ERROR]startDownloadFile ") + e.what(), true);
        }
        flagmentManager->releaseFlagment(flagment);
        if (ok) {
            taskListener->notifyFlagmentEnd(flagment);
            failures = 0;
            continue;
        }
        if (++failures > MaxRetryTime) {
            listener.notifyDownloadError(0, 0, "Network exception, please try again!");
            continue;
        }
        const bool wasQuick = std::chrono::steady_clock::now() - started < SlowAttempt;
        std::this_thread::sleep_for(wasQuick ? PauseAfterQuickFailure : PauseAfterSlowFailure);
    }
    taskListener->notifyTaskEnd(*this);
}

} // namespace ZqFrame
