#include "core/log/diagnostic.h"

#include "bundle/zip_archive.h"
#include "core/config/zq_frame_config.h"
#include "core/system/zq_application.h"
#include "core/utils/files/date_compare_file_info.h"
#include "core/utils/time/time_helper.h"
#include "host/application.h"
#include "host/files.h"
#include "runtime/console.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"
#include "runtime/listeners.h"
#include "runtime/text.h"
#include "scene/time.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;
using Engine::Console;
using Engine::CountOf;
using Engine::Params;
using Engine::Value;

constexpr int ErrorBudget = 1000;
constexpr int MaxScannedFolders = 100;
constexpr int GatheredFileLimit = 300;
constexpr int RichTextSplit = 2048;

/// What the log shares between threads. The lock is re-entrant, since log zipping closes the file while it
/// holds it, and a failure to find the log folder is itself logged.
struct LogState {
    std::recursive_mutex writeLock;
    std::optional<std::string> logFolder;
    std::string currentFilePath;
    std::FILE* file = nullptr;
    std::atomic<bool> shutdowned = false;
    std::atomic<bool> hasClearOutDateLog = false;
    std::atomic<int> maxLogFolderCount = 3;
    std::atomic<int> maxErrorCount = ErrorBudget;

    std::mutex listenersLock;
    std::vector<Diagnostic::ErrorReportListener> errorReportListeners;
};

LogState& State() {
    return Engine::Immortal<LogState>();
}

std::string Filled(std::string_view format, const Params<Value>& arguments) {
    return Engine::FormatValues(format, arguments);
}

/// The sub-folders of the log folder, newest first.
std::vector<fs::path> DayFoldersNewestFirst(const std::string& logFolder) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(logFolder)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    std::ranges::stable_sort(
        folders, [](const fs::path& a, const fs::path& b) { return DateCompareFileInfo::Compare(a, b) < 0; });
    return folders;
}

void SortNewestFirst(std::vector<std::string>& paths) {
    std::ranges::stable_sort(paths, [](const std::string& a, const std::string& b) {
        return Diagnostic::FileNewestOrder(a, b) < 0;
    });
}

void CloseLogFileStream() {
    if (std::FILE* file = std::exchange(State().file, nullptr)) {
        std::fclose(file);
    }
}

[[noreturn]] void ThrowFileError(const std::string& action, const std::string& path) {
    throw Engine::IoError("Cannot " + action + " the log file " + path + ": " + std::strerror(errno));
}

const std::map<LogColor, std::string>& Templates(bool withSize) {
    static const auto make = [](std::string_view pattern) {
        static constexpr std::pair<LogColor, std::string_view> Digits[] = {
            {LogColor::Red, "FF0000"},     {LogColor::Orange, "FF7F00"}, {LogColor::Yellow, "FFFF00"},
            {LogColor::Green, "00FF00"},   {LogColor::Cyan, "00FFFF"},   {LogColor::Blue, "0000FF"},
            {LogColor::Purple, "8B00FF"},  {LogColor::Black, "000000"},  {LogColor::White, "FFFFFF"},
            {LogColor::Fuchsia, "FF00FF"},
        };
        std::map<LogColor, std::string> templates;
        for (const auto& [color, digits] : Digits) {
            templates[color] = Engine::Replace(pattern, "RGB", digits);
        }
        return templates;
    };
    static const std::map<LogColor, std::string> colors = make("<color=#RGB>{0}</color>");
    static const std::map<LogColor, std::string> sizeColors =
        make("<color=#RGB><size={1}>{0}</size></color>");
    return withSize ? sizeColors : colors;
}

const std::string& TemplateOf(LogColor color, bool withSize) {
    const auto& templates = Templates(withSize);
    const auto found = templates.find(color);
    if (found == templates.end()) {
        throw Engine::RangeError("The given key '" + Value(color).ToString() + "' was not present.");
    }
    return found->second;
}

} // namespace

void Diagnostic::Log(const std::string& msg, bool writeLog) {
    Write(Level::Plain, msg, writeLog);
}
void Diagnostic::Log(bool writeLog, std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), writeLog);
}
void Diagnostic::Warn(const std::string& msg, bool writeLog) {
    Write(Level::Plain, msg, writeLog);
}
void Diagnostic::Warn(bool writeLog, std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), writeLog);
}
void Diagnostic::Error(const std::string& msg, bool writeLog) {
    Write(Level::Error, msg, writeLog);
}
void Diagnostic::Error(bool writeLog, std::string_view format, const Params<Value>& paramList) {
    Write(Level::Error, Filled(format, paramList), writeLog);
}
void Diagnostic::Error(const Engine::ExceptionInfo& e, bool writeLog) {
    Write(Level::Error, e.Message().empty() ? e.ToString() : e.Message(), writeLog);
}
void Diagnostic::Error(const std::exception& e, bool writeLog) {
    Error(Engine::ExceptionInfo(e), writeLog);
}
void Diagnostic::ColorLog(const std::string& msg, LogColor, bool writeLog) {
    Write(Level::Plain, msg, writeLog);
}
void Diagnostic::ColorLog(bool writeLog, LogColor, std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), writeLog);
}
void Diagnostic::ColorSizeLog(const std::string& msg, LogColor, int, bool writeLog) {
    Write(Level::Plain, msg, writeLog);
}

void Diagnostic::Level_Log(std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), true);
}
void Diagnostic::Level_ColorLog(std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), true);
}
void Diagnostic::Level_Warn(std::string_view format, const Params<Value>& paramList) {
    Write(Level::Plain, Filled(format, paramList), true);
}
void Diagnostic::Level_Error(std::string_view format, const Params<Value>& paramList) {
    Write(Level::Error, Filled(format, paramList), true);
}
void Diagnostic::Level_Fatal(std::string_view format, const Params<Value>& paramList) {
    Write(Level::Error, Filled(format, paramList), true);
}

void Diagnostic::Level_Assert(bool condition) {
    Level_Assert(condition, std::string(), false);
}
void Diagnostic::Level_Assert(bool condition, const std::string& assertString) {
    Level_Assert(condition, assertString, false);
}
void Diagnostic::Level_Assert(bool condition, std::string_view format, const Params<Value>& args) {
    if (!condition) {
        Level_Assert(condition, Filled(format, args), false);
    }
}
void Diagnostic::Level_Assert(bool condition, const std::string& assertString, bool) {
    if (!condition) {
        Console::LogError(assertString);
    }
}

void Diagnostic::Write(Level level, const std::string& text, bool writeLog) {
    const std::string prefixed = AppendThreadInfo(text);
    if (!writeLog) {
        return;
    }
    if (level == Level::Error && State().maxErrorCount.fetch_sub(1, std::memory_order_relaxed) <= 0) {
        return;
    }
    WriteLog(prefixed);
}

std::string Diagnostic::AppendThreadInfo(const std::string& msg) {
    if (ZqApplication::IsMainThread()) {
        return Engine::Format("({0:#0.00}){1}#: {2}", Engine::Time::RealtimeSinceStartup(),
                              Engine::Time::FrameCount(), msg);
    }
    return Engine::Format("({0:#0.00})Thread<{1}>: {2}", ZqApplication::realtimeSinceStartup(),
                          ZqApplication::CurrentThreadId(), msg);
}

void Diagnostic::WriteLog(const std::string& msg) {
    LogState& state = State();
    if (state.shutdowned) {
        Console::LogWarning("WriteLog error shutdowned");
        return;
    }
    const std::lock_guard lock(state.writeLock);
    try {
        if (!state.hasClearOutDateLog.exchange(true)) {
            const auto start = std::chrono::steady_clock::now();
            SearchAndDeleteOutDateLogFile();
            const auto taken = std::chrono::steady_clock::now() - start;
            Console::Log(
                "Diagnostic SearchAndDeleteOutDateLogFile:" +
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(taken).count()));
        }
        if (state.currentFilePath.empty() || !state.file) {
            ResetCurLogDirectory();
        }
        WriteLogToFile(state.currentFilePath, msg);
    } catch (const std::exception& exception) {
        Console::LogError("WriteLog error:" + Engine::Describe(exception));
        Shutdown();
    }
}

void Diagnostic::WriteLogToFile(const std::string& logPath, const std::string& msg) {
    LogState& state = State();
    if (logPath.empty() || state.shutdowned) {
        return;
    }
    const std::lock_guard lock(state.writeLock);
    try {
        std::string path = logPath;
        if (!state.file && !fs::exists(path)) {
            state.file = std::fopen(path.c_str(), "wb");
            if (!state.file) {
                ThrowFileError("create", path);
            }
        }
        if (!state.file) {
            if (static_cast<std::int64_t>(fs::file_size(path)) > MaxReopenedFileSize) {
                ResetCurLogDirectory();
                path = state.currentFilePath;
            }
            state.file = std::fopen(path.c_str(), "ab");
            if (!state.file) {
                ThrowFileError("open", path);
            }
        }
        const std::string line = "[" + Engine::DateTime::UtcNow().ToString("HH:mm:ss") + "]" + msg + "\n";
        if (std::fwrite(line.data(), 1, line.size(), state.file) != line.size() ||
            std::fflush(state.file) != 0) {
            ThrowFileError("write", path);
        }
    } catch (const std::exception& exception) {
        Console::LogError(Engine::Describe(exception));
    }
}

void Diagnostic::ResetCurLogDirectory() {
    const std::string folder = LogFileName();
    const std::string day = Engine::DateTime::Now().ToString("yyyy_MM_dd");
    fs::create_directories(folder);
    fs::create_directories(folder + day);
    State().currentFilePath = folder + day + "/" + Engine::DateTime::Now().ToString("HH_mm_ss");
}

std::recursive_mutex& Diagnostic::writeLock() {
    return State().writeLock;
}

void Diagnostic::CloseLogFile() {
    const std::lock_guard lock(State().writeLock);
    CloseLogFileStream();
}

void Diagnostic::CloseAndResetLogFile() {
    const std::lock_guard lock(State().writeLock);
    CloseLogFileStream();
    ResetCurLogDirectory();
}

void Diagnostic::Shutdown() {
    CloseLogFile();
    State().shutdowned = true;
}

void Diagnostic::SearchAndDeleteOutDateLogFile() {
    try {
        const std::vector<fs::path> folders = DayFoldersNewestFirst(LogFileName());
        for (auto i = static_cast<std::size_t>(MAX_LOG_FOLDER_COUNT()); i < folders.size(); ++i) {
            std::error_code ignored;
            fs::remove_all(folders[i], ignored);
        }
    } catch (const std::exception&) {
        // A missing log folder has nothing to trim.
    }
}

std::vector<std::string> Diagnostic::GetNewestLogFolders() {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(LogFileName())) {
        if (!entry.is_directory()) {
            continue;
        }
        Console::Log("scan dir:" + entry.path().string());
        folders.push_back(entry.path().string());
        if (CountOf(folders) == MaxScannedFolders) {
            Console::LogWarning("GetNewestLogFolders out of limit");
            break;
        }
    }
    SortNewestFirst(folders);
    return folders;
}

std::vector<std::string> Diagnostic::SearchNewestLogFilePath(int dayCount, int fileLimit) {
    std::vector<std::string> files;
    try {
        const std::vector<std::string> folders = GetNewestLogFolders();
        const int days = std::min(dayCount, CountOf(folders));
        int limit = fileLimit;
        for (int day = 0; day < days && limit >= -1; ++day) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folders[day])) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                Console::LogWarning("add file:" + entry.path().string());
                files.push_back(entry.path().string());
                if (limit-- < 0) {
                    break;
                }
            }
        }
    } catch (const std::exception& exception) {
        Console::LogWarning(exception.what());
        Console::LogWarning(Engine::ExceptionInfo(exception).StackTrace());
    }
    SortNewestFirst(files);
    return files;
}

std::vector<std::string> Diagnostic::SearchNewestDateLogFile(int iDayCount, const std::string& startDate) {
    std::vector<std::string> found;
    try {
        bool isStarted = startDate.empty();
        for (const fs::path& folder : DayFoldersNewestFirst(LogFileName())) {
            const std::string path = folder.string();
            isStarted = isStarted || path.find(startDate, 1) != std::string::npos;
            if (CountOf(found) == iDayCount) {
                break;
            }
            if (isStarted) {
                found.push_back(path);
            }
        }
    } catch (const std::exception&) {
        // What was gathered stands.
    }
    return found;
}

int Diagnostic::FileNewestOrder(const std::string& fi1, const std::string& fi2) {
    return DateCompareFileInfo::Compare(fi1, fi2);
}

void Diagnostic::LogFilesToZipStream(int day, int count, const Engine::Ref<Engine::ByteStream>& stream) {
    if (!stream) {
        throw Engine::ArgumentError("LogFilesToZipStream needs a stream to write to.");
    }
    const std::vector<std::string> files = SearchNewestLogFilePath(day, GatheredFileLimit);
    Console::Log("LogFilesToZipStream scan file:" + std::to_string(files.size()));
    std::map<std::string, Engine::Bytes> entries;
    for (int i = 0; i < std::min(count, CountOf(files)); ++i) {
        Engine::Bytes content = Engine::Files::Read(files[i]);
        Console::LogWarning("LogFilesToZipStream write file:" + files[i] +
                            " size:" + std::to_string(content.size()));
        // Two days may each have a file of the same time: the newer one keeps its bare name, and the older
        // one is named by its day folder too, so that neither is lost.
        const fs::path path(files[i]);
        const std::string name = path.filename().string();
        if (!entries.try_emplace(name, content).second) {
            entries.insert_or_assign((path.parent_path().filename() / path.filename()).generic_string(),
                                     std::move(content));
        }
    }
    stream->Write(Engine::ZipArchive::Write(entries));
}

std::string Diagnostic::FormatRich(const std::string& msg, const std::string& pattern, int size) {
    const std::u16string units = Engine::Utf16::FromUtf8(msg);
    std::size_t split = units.find(u'\r');
    if (split == std::u16string::npos) {
        split = units.find(u'\n');
    }
    if (split == std::u16string::npos) {
        split = std::min<std::size_t>(units.size(), RichTextSplit);
    } else if (split == 0) {
        split = units.size();
    } else {
        split = std::min<std::size_t>(split, RichTextSplit);
    }
    const Value arguments[] = {Engine::Utf16::ToUtf8(units.substr(0, split)), size};
    return Engine::FormatValues(pattern, arguments) + Engine::Utf16::ToUtf8(units.substr(split));
}

std::string Diagnostic::FormatColorLog(const std::string& msg, LogColor logColor) {
    return FormatRich(msg, TemplateOf(logColor, false), 0);
}

std::string Diagnostic::FormatColorSizeLog(const std::string& msg, LogColor logColor, int size) {
    return FormatRich(msg, TemplateOf(logColor, true), size);
}

std::string Diagnostic::FormatSizeLog(const std::string& msg, int size) {
    return FormatRich(msg, std::string(logSize), size);
}

std::string Diagnostic::TruncateString(const std::string& input, int maxLength) {
    if (input.empty() || maxLength < 1) {
        return input;
    }
    std::u16string units = Engine::Utf16::FromUtf8(input);
    if (CountOf(units) <= maxLength) {
        return input;
    }
    units.resize(static_cast<std::size_t>(maxLength));
    while (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) {
        units.pop_back();
    }
    return Engine::Utf16::ToUtf8(units);
}

void Diagnostic::ReportError(const std::string& error, const std::string& msg) {
    std::vector<ErrorReportListener> listeners;
    {
        const std::lock_guard lock(State().listenersLock);
        listeners = State().errorReportListeners;
    }
    for (const ErrorReportListener& listener : listeners) {
        listener(error, msg);
    }
}

void Diagnostic::AddErrorReportListener(const ErrorReportListener& listener) {
    if (listener) {
        const std::lock_guard lock(State().listenersLock);
        State().errorReportListeners.push_back(listener);
    }
}

void Diagnostic::RemoveErrorReportListener(const ErrorReportListener& listener) {
    const std::lock_guard lock(State().listenersLock);
    Engine::RemoveListener(State().errorReportListeners, listener);
}

const std::map<LogColor, std::string>& Diagnostic::logColors() {
    return Templates(false);
}

const std::map<LogColor, std::string>& Diagnostic::logSizeColors() {
    return Templates(true);
}

std::string Diagnostic::LogFileName() {
    LogState& state = State();
    const std::lock_guard lock(state.writeLock);
    if (!state.logFolder) {
        // Finding the storage folder may log, and so come back here: the inner call settles the folder.
        std::string folder = ZqFrameConfig::Instance()->LogFilePath();
        if (folder.empty()) {
            folder = Engine::Application::PersistentDataPath() + "/log/";
        }
        state.logFolder = std::move(folder);
    }
    return *state.logFolder;
}

void Diagnostic::SetLogFileName(std::string folder) {
    const std::lock_guard lock(State().writeLock);
    State().logFolder = std::move(folder);
}

std::string Diagnostic::CurrentFilePath() {
    const std::lock_guard lock(State().writeLock);
    return State().currentFilePath;
}

int Diagnostic::MAX_LOG_FOLDER_COUNT() {
    return State().maxLogFolderCount;
}

void Diagnostic::SetMAX_LOG_FOLDER_COUNT(int count) {
    State().maxLogFolderCount = std::max(count, 1);
}

bool Diagnostic::hasClearOutDateLog() {
    return State().hasClearOutDateLog;
}

void Diagnostic::SethasClearOutDateLog(bool cleared) {
    State().hasClearOutDateLog = cleared;
}

int Diagnostic::MaxErrorCount() {
    return State().maxErrorCount;
}

} // namespace ZqFrame
