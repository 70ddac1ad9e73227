#include "net/download/download_listener.h"

#include "core/system/system_manager.h"

namespace ZqFrame {

void DownloadListenerWrapper::setDownloadListenerAction(CountsAndText start, Counts progress,
                                                        CountsAndText end) {
    funcNotifyDownloadStart = std::move(start);
    funcNotifyDownloadProgress = std::move(progress);
    funcNotifyDownloadEnd = std::move(end);
}

void DownloadListenerWrapper::Deliver(const Engine::Action& call) {
    if (!RunInMainThread) {
        call();
        return;
    }
    if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
        system->AddTaskInMainThread(call);
    }
}

void DownloadListenerWrapper::notifyDownloadStart(int downloadedCount, int totalSize,
                                                  const std::string& des) {
    if (!funcNotifyDownloadStart) {
        return;
    }
    Deliver([self = Engine::Ref<DownloadListenerWrapper>(this), downloadedCount, totalSize, des] {
        self->funcNotifyDownloadStart.CallIfSet(downloadedCount, totalSize, des);
    });
}

void DownloadListenerWrapper::notifyDownloadProgress(int downloadedCount, int totalSize, int speed) {
    if (!funcNotifyDownloadProgress) {
        return;
    }
    Deliver([self = Engine::Ref<DownloadListenerWrapper>(this), downloadedCount, totalSize, speed] {
        self->funcNotifyDownloadProgress.CallIfSet(downloadedCount, totalSize, speed);
    });
}

void DownloadListenerWrapper::notifyDownloadEnd(int downloadedCount, int totalSize, const std::string& des) {
    if (!funcNotifyDownloadEnd) {
        return;
    }
    Deliver([self = Engine::Ref<DownloadListenerWrapper>(this), downloadedCount, totalSize, des] {
        self->funcNotifyDownloadEnd.CallIfSet(downloadedCount, totalSize, des);
    });
}

} // namespace ZqFrame
