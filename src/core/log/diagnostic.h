#pragma once

#include "core/log/log_color.h"
#include "runtime/byte_stream.h"
#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/delegate.h"
#include "runtime/errors.h"
#include "runtime/value.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ZqFrame {

/// The one text log of the process. Any thread may log. Each message gets a prefix with the seconds since
/// start-up and the frame, or the thread off the main thread; the call decides whether it reaches the file.
///
/// The file lives in the log folder, one folder a day ("yyyy_MM_dd") and one file an opening ("HH_mm_ss"),
/// and stays open while the process writes. The first write of a process keeps only the three newest day
/// folders. At most 1000 error lines are written in a process.
class ZQ_CLASS Diagnostic : public Engine::Object {
public:
    using ErrorReportListener = Engine::Delegate<void(const std::string&, const std::string&)>;

    /// A file that is reopened is replaced by a new one when it has grown beyond this.
    static constexpr std::int64_t MaxReopenedFileSize = 0x500000;

    static void Log(const std::string& msg, bool writeLog);
    /// The format forms take formats that scripts supply.
    static void Log(bool writeLog, std::string_view format, const Engine::Params<Engine::Value>& paramList);
    static void Warn(const std::string& msg, bool writeLog);
    static void Warn(bool writeLog, std::string_view format, const Engine::Params<Engine::Value>& paramList);
    /// These spend the error budget when they write.
    static void Error(const std::string& msg, bool writeLog);
    static void Error(bool writeLog, std::string_view format, const Engine::Params<Engine::Value>& paramList);
    /// The message of the error, or its full text when the message is empty.
    static void Error(const Engine::ExceptionInfo& e, bool writeLog);
    ZQ_NATIVE static void Error(const std::exception& e, bool writeLog);
    /// The colour and size are not applied to the file.
    static void ColorLog(const std::string& msg, LogColor logColor, bool writeLog);
    static void ColorLog(bool writeLog, LogColor logColor, std::string_view format,
                         const Engine::Params<Engine::Value>& paramList);
    static void ColorSizeLog(const std::string& msg, LogColor logColor, int size, bool writeLog);

    /// These always write; the error and fatal levels within the error budget.
    static void Level_Log(std::string_view format, const Engine::Params<Engine::Value>& paramList);
    static void Level_ColorLog(std::string_view format, const Engine::Params<Engine::Value>& paramList);
    static void Level_Warn(std::string_view format, const Engine::Params<Engine::Value>& paramList);
    static void Level_Error(std::string_view format, const Engine::Params<Engine::Value>& paramList);
    static void Level_Fatal(std::string_view format, const Engine::Params<Engine::Value>& paramList);

    /// A false condition sends the text to the console as an error; nothing reaches the file. The engine has
    /// no debugger to break into, so `pauseOnFail` changes nothing.
    static void Level_Assert(bool condition);
    static void Level_Assert(bool condition, const std::string& assertString);
    static void Level_Assert(bool condition, std::string_view format,
                             const Engine::Params<Engine::Value>& args);
    static void Level_Assert(bool condition, const std::string& assertString, bool pauseOnFail);

    /// "({0:#0.00}){1}#: {2}" on the main thread with the frame, "({0:#0.00})Thread<{1}>: {2}" elsewhere.
    static std::string AppendThreadInfo(const std::string& msg);

    /// Writes one prefixed text to the file.
    static void WriteLog(const std::string& msg);
    static void WriteLogToFile(const std::string& logPath, const std::string& msg);
    /// Chooses the file that the next opening writes, making today's folder.
    static void ResetCurLogDirectory();
    static void CloseLogFile();
    /// The process-wide log lock, which is re-entrant. Whoever holds it keeps every writer waiting, as log
    /// zipping does while it closes the file and packs the day folders.
    ZQ_NATIVE static std::recursive_mutex& writeLock();
    static void CloseAndResetLogFile();
    /// Closes the file for good: later writes only warn on the console.
    static void Shutdown();

    static void SearchAndDeleteOutDateLogFile();
    /// The full paths of the day folders, newest first; at most 100 are looked at.
    static std::vector<std::string> GetNewestLogFolders();
    /// The full paths of the log files of the newest days, newest first.
    static std::vector<std::string> SearchNewestLogFilePath(int dayCount, int fileLimit);
    /// The full paths of at most `iDayCount` day folders, newest first, from the one that names `startDate`.
    static std::vector<std::string> SearchNewestDateLogFile(int iDayCount, const std::string& startDate);
    /// Newest first: -1 when the first path is newer, 1 when older, 0 when as old.
    static int FileNewestOrder(const std::string& fi1, const std::string& fi2);
    /// Writes a zip archive of the newest `count` log files of the newest `day` days into the stream.
    static void LogFilesToZipStream(int day, int count, const Engine::Ref<Engine::ByteStream>& stream);

    static std::string FormatColorLog(const std::string& msg, LogColor logColor);
    static std::string FormatColorSizeLog(const std::string& msg, LogColor logColor, int size);
    static std::string FormatSizeLog(const std::string& msg, int size);

    /// At most `maxLength` UTF-16 units, without splitting a surrogate pair.
    static std::string TruncateString(const std::string& input, int maxLength);

    /// Calls the error-report listeners on the calling thread. Listeners may come and go on any thread.
    static void ReportError(const std::string& error, const std::string& msg);
    static void AddErrorReportListener(const ErrorReportListener& listener);
    static void RemoveErrorReportListener(const ErrorReportListener& listener);

    ZQ_PROPERTY static const std::map<LogColor, std::string>& logColors();
    ZQ_PROPERTY static const std::map<LogColor, std::string>& logSizeColors();
    static constexpr std::string_view logSize = "<size={1}>{0}</size>";

    /// The folder of the day folders, ending with "/". Resolved from the configuration on first read.
    ZQ_PROPERTY static std::string LogFileName();
    ZQ_PROPERTY static void SetLogFileName(std::string folder);
    ZQ_PROPERTY static std::string CurrentFilePath();
    /// Set by the first write; clearing it asks for another trimming of old day folders.
    /// How many of the newest day folders the trim keeps, 3 unless a script sets it; at least 1, today's.
    ZQ_PROPERTY static int MAX_LOG_FOLDER_COUNT();
    ZQ_PROPERTY static void SetMAX_LOG_FOLDER_COUNT(int count);
    ZQ_PROPERTY static bool hasClearOutDateLog();
    ZQ_PROPERTY static void SethasClearOutDateLog(bool cleared);
    /// What is left of the error budget; it keeps falling below 0.
    ZQ_PROPERTY static int MaxErrorCount();

private:
    enum class Level { Plain, Error };

    static void Write(Level level, const std::string& text, bool writeLog);
    static std::string FormatRich(const std::string& msg, const std::string& pattern, int size);
};

} // namespace ZqFrame
