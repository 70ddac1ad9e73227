#pragma once

#include "core/utils/logs/zip_writer.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "runtime/object.h"
#include "runtime/steps.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// A zip archive that is built in memory, one log file at a time.
class ZQ_CLASS LogArchive : public Engine::Object {
public:
    LogArchive() : _writer(ZipWriter::ToMemory()) {}

    ZQ_NATIVE ZipWriter& Writer() { return _writer; }

    /// The archive, once finished.
    ZQ_PROPERTY const Engine::Bytes& Content() const { return _writer.Content(); }

private:
    ZipWriter _writer;
};

/// Packs the newest log files into an archive in memory, for support to read.
class ZQ_CLASS LogReportMgr : public Engine::Object {
public:
    /// Log files beyond this total size are left out of an archive.
    static constexpr std::int64_t logFilesSizeLimit = 20'971'520;

    ZQ_PROPERTY static const Engine::Ref<LogReportMgr>& instance();

    /// The version of the last report that gave one.
    int iLogReportVersion = 0;
    /// Where the newest-log report goes; nothing sets it.
    std::string postUrl;
    /// The file that `ZipLogFolder` writes.
    std::string tempZipFile;

    using VersionCallback = Engine::Delegate<void(int)>;
    using AnswerCallback = Engine::Delegate<void(std::string)>;

    LogReportMgr();

    // These start a routine on the system manager and return at once.

    using PathCallback = Engine::Delegate<void(std::string)>;

    /// Writes an archive of the newest log files to `tempZipFile`, under the busy indicator, and hands its
    /// path to `savedAction`.
    void ZipLogFolder(PathCallback savedAction);

    /// Posts the newest log files to `postUrl`; `callback` gets `iVersion` once the post has succeeded.
    void ReportLogFileToServer(int iVersion, std::string uin, std::string openId, VersionCallback callback);
    void ReportCurNewestLogFileToServer(std::string uin, std::string openId, VersionCallback callback);
    /// Posts the current log file, and the screen when asked; `callback` gets the server's answer or "error:"
    /// and the error.
    void ReportCurrenttLogFileToServer(std::string url, std::string errorLabels, bool screenshot,
                                       AnswerCallback callback);

    Engine::Steps ReportCurNewestLog(std::string uin, std::string openId, VersionCallback callback);
    Engine::Steps ReportCurrenttLogFileToServerWork(std::string url, std::string errorLabels, bool screenshot,
                                                    AnswerCallback callback);
    /// Posts the archive as the file part "file" of a form, named by the resource version, the local time and
    /// `uploadLogName`. An empty archive is not posted.
    Engine::Steps ReportLogFileToServer(std::string url, Engine::Bytes buff, std::string uploadLogName,
                                        VersionCallback callback, AnswerCallback responseCallback);

    /// Adds the newest log files, one a frame, and finishes the archive.
    Engine::Steps ZipLogFile(Engine::Ref<LogArchive> content);
    Engine::Steps ZipLogFolderImpl(PathCallback savedAction);
    /// Adds the files, then the screen when asked, and finishes the archive.
    Engine::Steps ZipLogFile(Engine::Ref<LogArchive> content, std::vector<std::string> contentFiles,
                             bool screenshot);
    /// Adds the files in order while their total stays within the limit, one a frame.
    Engine::Steps GetUploadLogFileBytes(std::vector<std::string> reportList,
                                        Engine::Ref<LogArchive> contentOut);

    /// Adds the screen at the end of the frame as the entry "screenshot.png", which holds JPEG data at
    /// quality 20 despite its name: the support tools read it so.
    Engine::Steps CaptureScreenshot(Engine::Ref<LogArchive> zipStream);

    /// Adds one log file, named by its path below the log folder and dated when it was last written. The
    /// current file is closed first, so that the log goes on in a new one. A failure is logged and skips it.
    void readFile(const std::string& path, LogArchive& contentOut);

    static std::string getNormalPath(const std::string& path);
    static std::string GenerateUploadName(const std::string& filePrefix, const std::string& uin,
                                          const std::string& openId) {
        return filePrefix + "_" + uin + "_" + openId;
    }
    static Engine::Bytes Combine(const Engine::Bytes& first, const Engine::Bytes& second);
    /// Copies until a read gives nothing.
    ZQ_NATIVE static void CopyStream(std::istream& input, std::ostream& output);
};

} // namespace ZqFrame
