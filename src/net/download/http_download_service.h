#pragma once

#include "net/download/download_listener.h"
#include "net/download/download_task.h"
#include "net/download/exception_listener.h"
#include "net/download/flagment_manager.h"
#include "runtime/delegate.h"
#include "runtime/ref.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace ZqFrame {

class Timer;

/// Downloads one large file over HTTP with several workers, each fetching ranges, and survives an
/// interruption: beside the destination it keeps the data file (".ctmp") and the progress file (".ccfg"),
/// and the next run goes on from them. The finished file is checked against its CRC-32 and only then
/// replaces the destination. A failure goes to `errorCall` once, until a restart.
///
/// Each run has its own fragment table: workers of a closed run cannot finish a later one.
class ZQ_CLASS HttpDownloadService : public Engine::Object, public TaskListener, public ExceptionListener {
public:
    static constexpr std::string_view cfg_dotName = ".ccfg";
    static constexpr std::string_view tempFile_dotName = ".ctmp";
    /// Bytes kept free on the device.
    static constexpr std::int64_t ReservedSpace = 51'200;
    static constexpr int MaxWorkers = 8;

    /// Attempts at building the fragment table.
    int Retry_Times = 1;
    /// When set, failures go to it; otherwise the player is asked, in a system dialog, whether to try again.
    Engine::Delegate<void(const std::string&)> errorCall;

    ZQ_PROPERTY int ID_HASH() const { return _idHash; }
    ZQ_PROPERTY std::string fileURL();
    ZQ_PROPERTY std::string destPath();
    ZQ_PROPERTY std::string cfgPath() { return destPath() + std::string(cfg_dotName); }
    ZQ_PROPERTY std::string tempPath() { return destPath() + std::string(tempFile_dotName); }
    /// The name of the retry dialog.
    ZQ_PROPERTY std::string IDFlag_NotifyRetryDialog() const {
        return "NotifyRetryDialog@HttpDownloadService ID_HASH:" + std::to_string(_idHash);
    }
    /// A failure has been reported and no restart has followed.
    ZQ_PROPERTY bool isError() const { return _isError; }
    /// The fragment table of the current run; none before the first.
    ZQ_PROPERTY Engine::Ref<FlagmentManager> flagMgr();

    /// `totalSize` 0 or less asks the server; `verifyCRC` 0 checks nothing. The carrier holds the progress
    /// timer, the system object when none is given.
    void startDownloadService(const std::string& fileURL, const std::string& destPath, int totalSize,
                              int MAX_THREAD_COUNT,
                              const DownloadListenerWrapper::CountsAndText& funcNotifyDownloadStart,
                              const DownloadListenerWrapper::Counts& funcNotifyDownloadProgress,
                              const DownloadListenerWrapper::CountsAndText& funcNotifyDownloadEnd,
                              const Engine::Ref<Engine::SceneObject>& carrier, float freCallback,
                              std::uint32_t verifyCRC);
    void startDownloadService(const std::string& fileURL, const std::string& destPath, int totalSize,
                              int MAX_THREAD_COUNT,
                              const Engine::Ref<DownloadListenerWrapper>& downloadListener,
                              const Engine::Ref<Engine::SceneObject>& carrier, float freCallback,
                              std::uint32_t verifyCRC);
    /// Closes the run and starts again, resuming from the progress file.
    void restartDownloadService(bool forceChangeProxy);
    /// Stops the workers at their next block and the progress timer.
    void close();
    /// Takes the retry dialog away, if it is shown; from another thread in the next main-thread pass.
    void closeRetryDownload();

    /// Makes the folders that lead to the file.
    static void CreateAllParentDirs(const std::string& path);
    /// The fragment size for a file of `totalSize` bytes.
    static int FlagmentSizeFor(int totalSize);
    /// The workers of a run: a count below 1 picks one for every three fragments.
    static int WorkerCountFor(int MAX_THREAD_COUNT, int flagmentCount);

    /// Reports the failure to `errorCall` once until a restart; without one, shows the retry dialog unless it
    /// is shown already. Its confirm restarts the download.
    void AskRetryOrErrorCall(const std::string& des, bool forceChangeProxy);

    ZQ_NATIVE void notifyTaskStart(DownloadTask& task) override;
    ZQ_NATIVE void notifyFlagmentStart(const Engine::Ref<DownFlagment>& flagment) override;
    ZQ_NATIVE void notifyFlagmentEnd(const Engine::Ref<DownFlagment>& flagment) override;
    ZQ_NATIVE void notifyTaskEnd(DownloadTask& task) override;
    void notifyMemoryFull(int downloadedCount, int totalSize, const std::string& des,
                          std::int64_t space_usable) override;
    void notifyWebAuth(const std::string& des) override;
    void notifyDownloadError(int downloadedCount, int totalSize, const std::string& des) override;

private:
    class RunListener;

    struct Settings {
        std::string fileURL;
        std::string destPath;
        int totalSize = -1;
        int maxThreadCount = 4;
        Engine::Ref<DownloadListenerWrapper> listener;
        Engine::Weak<Engine::SceneObject> carrier;
        float freCallback = 1.0f;
        std::uint32_t verifyCRC = 0;
    };

    void Open(Settings settings);
    void SetUp(const Settings& settings, int run);
    Engine::Ref<FlagmentManager> createFlagmentManager(const Settings& settings, std::int64_t& total,
                                                       std::int64_t limit);
    Engine::Ref<FlagmentManager> Resume(std::int64_t dataLength);
    void ProgressTick(int run);
    void handleDownloadEnd(const Engine::Ref<FlagmentManager>& table);
    /// False, with an error line, when the file could not be put in place.
    bool MoveIntoPlace();
    /// Under `SyncLock`.
    void StopTimer();

    std::recursive_mutex SyncLock;
    Settings _settings;
    int _idHash = 0;
    std::string _fileURL;
    std::string _destPath;
    /// Counts the runs, so that a late tick of an old one does nothing.
    int _run = 0;
    Engine::Ref<FlagmentManager> _flagMgr;
    int _totalSizeAllFlagment = 0;
    bool _finished = false;
    Engine::Ref<Timer> _progressTimer;
    std::int64_t _downloadStartTime = 0;
    std::atomic<bool> _isError = false;
    std::atomic<int> _retryTimes = 0;
};

} // namespace ZqFrame
