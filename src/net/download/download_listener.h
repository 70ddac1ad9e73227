#pragma once

#include "reflect/markers.h"
#include "runtime/delegate.h"
#include "runtime/object.h"

#include <string>

namespace ZqFrame {

/// What a download tells its caller.
class ZQ_CLASS DownloadListener {
public:
    virtual ~DownloadListener() = default;

    /// The first count is the number of fragments, not of bytes.
    virtual void notifyDownloadStart(int downloadedCount, int totalSize, const std::string& des) = 0;
    /// Speed in KiB a second.
    virtual void notifyDownloadProgress(int downloadedCount, int totalSize, int speed) = 0;
    virtual void notifyDownloadEnd(int downloadedCount, int totalSize, const std::string& des) = 0;
};

/// A listener made of the scripts' callbacks, each optional; by default they run on the main thread.
class ZQ_CLASS DownloadListenerWrapper : public Engine::Object, public DownloadListener {
public:
    using CountsAndText = Engine::Delegate<void(int, int, const std::string&)>;
    using Counts = Engine::Delegate<void(int, int, int)>;

    bool RunInMainThread = true;
    CountsAndText funcNotifyDownloadStart;
    Counts funcNotifyDownloadProgress;
    CountsAndText funcNotifyDownloadEnd;

    /// Takes the three callbacks at once; an empty one is not called.
    void setDownloadListenerAction(CountsAndText start, Counts progress, CountsAndText end);

    void notifyDownloadStart(int downloadedCount, int totalSize, const std::string& des) override;
    void notifyDownloadProgress(int downloadedCount, int totalSize, int speed) override;
    void notifyDownloadEnd(int downloadedCount, int totalSize, const std::string& des) override;

private:
    /// Runs the call now or in the main thread's next batch, with the callback the field holds then.
    void Deliver(const Engine::Action& call);
};

} // namespace ZqFrame
