#include "net/download/http_download_service.h"

#include "core/log/diagnostic.h"
#include "core/routines/timer.h"
#include "core/services/prompts.h"
#include "core/system/system_manager.h"
#include "core/system/zq_application.h"
#include "core/threads/proxy_thread.h"
#include "core/utils/files/file_utils.h"
#include "net/download/gated_exception_listener.h"
#include "net/download/http_downloader.h"
#include "platform_bridge/native/native.h"
#include "runtime/console.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "runtime/main_thread.h"
#include "scene/scene_object.h"

#include <climits>
#include <filesystem>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::size_t MessageCut = 200;
constexpr int MiB = 1'048'576;
constexpr const char* NoTableMessage =
    "The network response is abnormal. Please check the network and try again.";
constexpr const char* StorageMessage =
    "Storage space is seriously insufficient. Please clean it up and try again!";
constexpr const char* CrcMessage = "Failed to verify CRC, please try again!";
constexpr const char* MoveMessage = "Failed to save the downloaded file, please try again!";

std::string Cut(const std::string& text) {
    return text.substr(0, MessageCut);
}

void Info(const std::string& message) {
    Diagnostic::Log(message, true);
}

void Fault(const std::string& message) {
    Diagnostic::Error(message, true);
}

std::int64_t Now() {
    return Engine::DateTime::Now().Ticks();
}

std::string Hex(std::uint32_t value) {
    return Engine::Format("{0:X8}", value);
}

/// Workers call it; whether the system manager still lives is only asked on the main thread, which may be
/// destroying it meanwhile.
void PostToMain(const Engine::Action& task) {
    Engine::MainThread::Post([task] {
        if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
            system->AddTaskInMainThread(task);
        }
    });
}

void DeleteLogged(const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error) && !fs::remove(path, error)) {
        Fault("[HttpDownloadService][ERROR]Delete:" + path + " at:" + Cut(error.message()));
    }
}

} // namespace

/// Hands on what the workers of one run report, while that run is the service's current one: a closed run's
/// workers cannot fail or finish a later run.
class HttpDownloadService::RunListener : public Engine::Object,
                                         public TaskListener,
                                         public GatedExceptionListener {
public:
    RunListener(Engine::Ref<HttpDownloadService> service, int run)
        : _service(std::move(service)), _run(run) {}

    void notifyTaskStart(DownloadTask& task) override { _service->notifyTaskStart(task); }
    void notifyFlagmentStart(const Engine::Ref<DownFlagment>& flagment) override {
        _service->notifyFlagmentStart(flagment);
    }
    void notifyFlagmentEnd(const Engine::Ref<DownFlagment>& flagment) override {
        _service->notifyFlagmentEnd(flagment);
    }
    void notifyTaskEnd(DownloadTask& task) override { _service->notifyTaskEnd(task); }

private:
    bool IsPassing() override {
        const std::lock_guard lock(_service->SyncLock);
        return _service->_run == _run;
    }
    ExceptionListener& Target() override { return *_service; }

    Engine::Ref<HttpDownloadService> _service;
    int _run;
};

std::string HttpDownloadService::fileURL() {
    const std::lock_guard lock(SyncLock);
    return _fileURL;
}

std::string HttpDownloadService::destPath() {
    const std::lock_guard lock(SyncLock);
    return _destPath;
}

Engine::Ref<FlagmentManager> HttpDownloadService::flagMgr() {
    const std::lock_guard lock(SyncLock);
    return _flagMgr;
}

void HttpDownloadService::startDownloadService(
    const std::string& fileURL, const std::string& destPath, int totalSize, int MAX_THREAD_COUNT,
    const DownloadListenerWrapper::CountsAndText& funcNotifyDownloadStart,
    const DownloadListenerWrapper::Counts& funcNotifyDownloadProgress,
    const DownloadListenerWrapper::CountsAndText& funcNotifyDownloadEnd,
    const Engine::Ref<Engine::SceneObject>& carrier, float freCallback, std::uint32_t verifyCRC) {
    const auto listener = Engine::New<DownloadListenerWrapper>();
    listener->setDownloadListenerAction(funcNotifyDownloadStart, funcNotifyDownloadProgress,
                                        funcNotifyDownloadEnd);
    startDownloadService(fileURL, destPath, totalSize, MAX_THREAD_COUNT, listener, carrier, freCallback,
                         verifyCRC);
}

void HttpDownloadService::startDownloadService(const std::string& fileURL, const std::string& destPath,
                                               int totalSize, int MAX_THREAD_COUNT,
                                               const Engine::Ref<DownloadListenerWrapper>& downloadListener,
                                               const Engine::Ref<Engine::SceneObject>& carrier,
                                               float freCallback, std::uint32_t verifyCRC) {
    Settings settings{fileURL,          destPath, totalSize,   MAX_THREAD_COUNT,
                      downloadListener, carrier,  freCallback, verifyCRC};
    if (ZqApplication::IsMainThread()) {
        Open(std::move(settings));
        return;
    }
    PostToMain([self = Engine::Ref<HttpDownloadService>(this), settings] { self->Open(settings); });
}

void HttpDownloadService::Open(Settings settings) {
    if (!settings.carrier) {
        if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
            settings.carrier = &system->sceneObject();
        }
    }
    int run = 0;
    {
        const std::lock_guard lock(SyncLock);
        run = ++_run;
        _settings = settings;
    }
    const Engine::Ref<HttpDownloadService> self(this);
    {
        // The set-up thread may stop the timer at once, so it is in place before that thread starts.
        const std::lock_guard lock(SyncLock);
        StopTimer();
        if (const Engine::Ref<Engine::SceneObject> carrier = settings.carrier.Lock()) {
            _progressTimer = Timer::StartTimer(
                carrier,
                [self, run](const Engine::Ref<Engine::Object>&, const Engine::Ref<ZqEventArgs>&) {
                    self->ProgressTick(run);
                },
                settings.freCallback, true, false);
        }
    }
    const auto setUp = Engine::New<ProxyThread>();
    setUp->runAction = [self, settings, run] { self->SetUp(settings, run); };
    setUp->start();
}

void HttpDownloadService::ProgressTick(int run) {
    std::unique_lock lock(SyncLock, std::try_to_lock);
    // The end step holds the lock while it checks the file; a tick then has nothing to record.
    if (!lock.owns_lock() || run != _run || !_flagMgr || _finished || _flagMgr->Exit()) {
        return;
    }
    const Engine::Ref<FlagmentManager> table = _flagMgr;
    table->SerializeToFile(cfgPath(), _idHash);
    const int speed = table->getNetworkSpeed();
    const int total = _totalSizeAllFlagment;
    const Engine::Ref<DownloadListenerWrapper> listener = _settings.listener;
    lock.unlock();
    if (listener) {
        listener->notifyDownloadProgress(table->getDownloadedCount(), total, speed);
    }
}

void HttpDownloadService::SetUp(const Settings& settings, int run) {
    Info("[HttpDownloadService]startDownloadServiceImp url:" + settings.fileURL +
         " destPath:" + settings.destPath + " totalSize:" + std::to_string(settings.totalSize) +
         "   MAX_THREAD_COUNT:" + std::to_string(settings.maxThreadCount));
    {
        const std::lock_guard lock(SyncLock);
        if (run != _run) {
            return;
        }
        _finished = false;
        _fileURL = settings.fileURL;
        _destPath = settings.destPath;
        _idHash = FlagmentManager::GuidOf(settings.fileURL);
        _flagMgr = nullptr;
    }
    CreateAllParentDirs(settings.destPath);
    _downloadStartTime = Now();
    const fs::path folder = fs::absolute(fs::path(settings.destPath)).parent_path();
    const std::int64_t limit = Native::GetAvailableSize(folder.string()) - ReservedSpace;
    if (limit <= 0) {
        notifyMemoryFull(0, 0, StorageMessage, 0);
        return;
    }
    Engine::Ref<FlagmentManager> table;
    std::int64_t total = settings.totalSize;
    for (int attempt = 0; attempt < Retry_Times && !table; ++attempt) {
        try {
            table = createFlagmentManager(settings, total, limit);
        } catch (const std::exception& e) {
            Fault("[HttpDownloadService][ERROR]createFlagmentManager at:" + Cut(e.what()) +
                  " URL:" + settings.fileURL);
            continue;
        }
        if (!table && total >= limit) {
            const std::int64_t missing = (total - limit) / MiB + 1;
            notifyMemoryFull(0, 0,
                             "Storage space is seriously insufficient. Please clean it up " +
                                 std::to_string(missing) + "M and try again ",
                             limit);
            return;
        }
    }
    if (!table) {
        Fault("[HttpDownloadService][ERROR]FlagmentManager is NULL URL:" + settings.fileURL);
        AskRetryOrErrorCall(NoTableMessage, false);
        return;
    }
    {
        const std::lock_guard lock(SyncLock);
        if (run != _run) {
            table->close();
            return;
        }
        _flagMgr = table;
        _totalSizeAllFlagment = table->getTotalSize();
    }
    if (settings.listener) {
        settings.listener->notifyDownloadStart(table->getFlagmentCount(), _totalSizeAllFlagment, "开始下载");
    }
    const int workers = WorkerCountFor(settings.maxThreadCount, table->getFlagmentCount());
    const auto listener = Engine::New<RunListener>(Engine::Ref<HttpDownloadService>(this), run);
    for (int i = 0; i < workers; ++i) {
        const auto worker = Engine::New<ProxyThread>();
        worker->getTaskList()->add(Engine::New<DownloadTask>(settings.fileURL, tempPath(), table,
                                                             listener.Get(), listener.Get(), listener));
        worker->start();
    }
}

Engine::Ref<FlagmentManager> HttpDownloadService::createFlagmentManager(const Settings& settings,
                                                                        std::int64_t& total,
                                                                        std::int64_t limit) {
    const std::string data = tempPath();
    if (fs::exists(data) && fs::exists(cfgPath())) {
        try {
            if (Engine::Ref<FlagmentManager> resumed =
                    Resume(static_cast<std::int64_t>(fs::file_size(data)))) {
                return resumed;
            }
        } catch (const std::exception& e) {
            Fault("[HttpDownloadService][ERROR]createFlagmentManager at:" + Cut(e.what()));
        }
    }
    if (total <= 0) {
        total = HttpDownloader::getTotalSizeInNetStream(settings.fileURL, this);
    }
    if (total <= 0) {
        Info("[HttpDownloadService]HttpDownloadService: GetFileSize Error URL:" + settings.fileURL);
        return nullptr;
    }
    if (total > INT_MAX) {
        Fault("[HttpDownloadService][ERROR]A file of 2 GiB or more cannot be downloaded: " +
              std::to_string(total) + " URL:" + settings.fileURL);
        return nullptr;
    }
    if (!fs::exists(data)) {
        if (total >= limit) {
            return nullptr;
        }
        FileStream(data, FileMode::CreateNew, FileAccess::Write).SetLength(total);
    } else if (static_cast<std::int64_t>(fs::file_size(data)) != total) {
        // A stale data file of another length would leave its tail in the finished file.
        fs::resize_file(data, static_cast<std::uintmax_t>(total));
    }
    const int size = FlagmentSizeFor(static_cast<int>(total));
    Info("[HttpDownloadService]totalSize:" + std::to_string(total) +
         "  FLAGMENT_SIZE:" + std::to_string(size));
    auto table = Engine::New<FlagmentManager>(static_cast<int>(total), size);
    Info("[HttpDownloadService]FlagmentManager:" + std::to_string(table->getFlagmentCount()));
    return table;
}

Engine::Ref<FlagmentManager> HttpDownloadService::Resume(std::int64_t dataLength) {
    auto table = Engine::New<FlagmentManager>(0, 0);
    if (!table->DeserializeFromFile(cfgPath(), _idHash)) {
        return nullptr;
    }
    if (table->getFlagmentCount() == 0 || table->getTotalSize() != dataLength) {
        Fault("[HttpDownloadService][ERROR]createFlagmentManager at:the progress file does not describe the "
              "data "
              "file");
        return nullptr;
    }
    return table;
}

int HttpDownloadService::FlagmentSizeFor(int totalSize) {
    if (totalSize > 100 * MiB) {
        return 8 * MiB;
    }
    if (totalSize > 40 * MiB) {
        return 4 * MiB;
    }
    if (totalSize > 10 * MiB) {
        return 2 * MiB;
    }
    if (totalSize > 4 * MiB) {
        return MiB;
    }
    if (totalSize >= MiB / 2) {
        return MiB / 2;
    }
    return totalSize;
}

int HttpDownloadService::WorkerCountFor(int MAX_THREAD_COUNT, int flagmentCount) {
    int workers = 0;
    if (MAX_THREAD_COUNT < 1) {
        workers = flagmentCount < 3 ? 1 : flagmentCount / 3;
    } else {
        workers = std::min(MAX_THREAD_COUNT, MaxWorkers);
    }
    return std::min(workers, flagmentCount);
}

void HttpDownloadService::CreateAllParentDirs(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const fs::path parent = fs::path(path).parent_path();
    std::error_code error;
    if (!parent.empty() && !fs::create_directories(parent, error) && error) {
        Fault("[HttpDownloadService][ERROR]CreateAllParentDirs:" + path + " at:" + Cut(error.message()));
    }
}

void HttpDownloadService::restartDownloadService(bool forceChangeProxy) {
    _retryTimes = 0;
    Info("[HttpDownloadService]restartDownloadService retryTimes:" + std::to_string(_retryTimes.load()) +
         " fileURL:" + _settings.fileURL + (forceChangeProxy ? " after a failed check" : ""));
    closeRetryDownload();
    close();
    // The failure of the run before is answered: the next one reports its own.
    _isError = false;
    Settings settings;
    {
        const std::lock_guard lock(SyncLock);
        settings = _settings;
    }
    startDownloadService(settings.fileURL, settings.destPath, settings.totalSize, settings.maxThreadCount,
                         settings.listener, settings.carrier.Lock(), settings.freCallback,
                         settings.verifyCRC);
}

void HttpDownloadService::close() {
    const std::lock_guard lock(SyncLock);
    if (_flagMgr) {
        _flagMgr->close();
        // What came since the last tick is recorded, so that the next run does not fetch it again.
        if (!_finished) {
            _flagMgr->SerializeToFile(cfgPath(), _idHash);
        }
    }
    StopTimer();
}

void HttpDownloadService::StopTimer() {
    Engine::Ref<Timer> timer = std::move(_progressTimer);
    _progressTimer = nullptr;
    if (!timer) {
        return;
    }
    if (ZqApplication::IsMainThread()) {
        timer->StopTimer();
        return;
    }
    PostToMain([timer] { timer->StopTimer(); });
}

void HttpDownloadService::AskRetryOrErrorCall(const std::string& des, bool forceChangeProxy) {
    Info("[HttpDownloadService]askRetryDownload des:" + des);
    PostToMain([self = Engine::Ref<HttpDownloadService>(this), des, forceChangeProxy] {
        // The failure is marked answered before anyone hears of it: a callback or a dialog's confirm that
        // restarts clears the mark, and the restarted run's own failure must then be heard too.
        const bool wasAnswered = self->_isError.exchange(true);
        if (self->errorCall) {
            if (!wasAnswered) {
                self->errorCall(des);
            }
            return;
        }
        if (Prompts::HasSystemDialog(self->IDFlag_NotifyRetryDialog())) {
            return;
        }
        const Engine::Action retry = [self, forceChangeProxy] {
            self->_isError = false;
            self->restartDownloadService(forceChangeProxy);
        };
        Prompts::ShowTextDialog({.text = des,
                                 .mode = true,
                                 .confirm = retry,
                                 .isSystemDialog = true,
                                 .isBlurBg = false,
                                 .onlyConfirm = true,
                                 .name = self->IDFlag_NotifyRetryDialog()});
    });
}

void HttpDownloadService::closeRetryDownload() {
    const Engine::Action dispose = [self = Engine::Ref<HttpDownloadService>(this)] {
        Prompts::CloseSystemDialog(self->IDFlag_NotifyRetryDialog());
    };
    if (ZqApplication::IsMainThread()) {
        dispose();
        return;
    }
    PostToMain(dispose);
}

void HttpDownloadService::notifyTaskStart(DownloadTask&) {}

void HttpDownloadService::notifyFlagmentStart(const Engine::Ref<DownFlagment>&) {}

void HttpDownloadService::notifyFlagmentEnd(const Engine::Ref<DownFlagment>&) {
    _retryTimes = 0;
}

void HttpDownloadService::notifyTaskEnd(DownloadTask& task) {
    const Engine::Ref<FlagmentManager> table = task.flagmentManager;
    const std::lock_guard lock(SyncLock);
    // A worker of a closed run finds another table here and leaves the new run alone.
    if (table != _flagMgr || _finished || table->getDownloadedCount() < _totalSizeAllFlagment ||
        table->getDownloadingFlagmentCount() != 0) {
        return;
    }
    _finished = true;
    handleDownloadEnd(table);
}

void HttpDownloadService::handleDownloadEnd(const Engine::Ref<FlagmentManager>& table) {
    closeRetryDownload();
    close();
    const std::int64_t endTime = Now();
    const std::int64_t cost = (endTime - _downloadStartTime) / TicksPerSecond;
    DeleteLogged(cfgPath());
    const std::string data = tempPath();
    const std::uint32_t expected = _settings.verifyCRC;
    if (expected != 0) {
        const std::uint32_t crc = FileUtils::getCRC(data);
        Info("[HttpDownloadService]verifyCRC:" + Hex(expected) + ", FileCRC:" + Hex(crc));
        if (crc != expected) {
            const std::string line = "[HttpDownloadService]Fail verifyCRC:" + Hex(expected) +
                                     ", crc:" + Hex(crc) + " tempPath:" + data + " URL:" + fileURL();
            Fault(line);
            Engine::Console::LogError(line);
            DeleteLogged(data);
            AskRetryOrErrorCall(CrcMessage, true);
            return;
        }
    } else {
        Info("[HttpDownloadService]No need to verify CRC");
    }
    if (!MoveIntoPlace()) {
        AskRetryOrErrorCall(MoveMessage, false);
        return;
    }
    const float verifyTime = static_cast<float>(Now() - endTime) / static_cast<float>(TicksPerSecond);
    Info("[HttpDownloadService]Download Finish:" + std::to_string(_totalSizeAllFlagment) +
         " bytes, cost:" + std::to_string(cost) + "s verifyTime:" + Engine::Format("{0}", verifyTime) + "s");
    if (_settings.listener) {
        _settings.listener->notifyDownloadEnd(table->getDownloadedCount(), _totalSizeAllFlagment,
                                              "Download Finish");
    }
}

bool HttpDownloadService::MoveIntoPlace() {
    const std::string data = tempPath();
    if (data == _destPath) {
        return true;
    }
    // Renaming over the destination keeps the old file until the new one is there.
    std::error_code error;
    fs::rename(data, _destPath, error);
    if (error) {
        Fault("[HttpDownloadService][ERROR]MoveTo:" + _destPath + " at:" + Cut(error.message()));
        return false;
    }
    return true;
}

void HttpDownloadService::notifyMemoryFull(int, int, const std::string& des, std::int64_t space_usable) {
    Fault("[HttpDownloadService]notifyMemoryFull:" + des + " space_usable:" + std::to_string(space_usable) +
          " URL:" + fileURL());
    close();
    AskRetryOrErrorCall(des, false);
}

void HttpDownloadService::notifyWebAuth(const std::string& des) {
    Fault("[HttpDownloadService]notifyWebAuth:" + des + " URL:" + fileURL());
    close();
    AskRetryOrErrorCall(des, false);
}

void HttpDownloadService::notifyDownloadError(int downloadedCount, int totalSize, const std::string& des) {
    Fault("[HttpDownloadService]notifyDownloadError:" + des + " downloadedCount:" +
          std::to_string(downloadedCount) + " totalSize:" + std::to_string(totalSize) + " URL:" + fileURL());
    close();
    AskRetryOrErrorCall(des, false);
}

} // namespace ZqFrame
