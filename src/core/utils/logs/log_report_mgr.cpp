#include "core/utils/logs/log_report_mgr.h"

#include "core/log/diagnostic.h"
#include "core/utils/files/file_utils.h"
#include "host/application.h"
#include "render/graphics.h"
#include "runtime/date_time.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "scene/routine.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <istream>
#include <ostream>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr int CompressionLevel = 9;
constexpr int NewestDays = 5;
constexpr int FileLimit = 300;
constexpr std::size_t CopyChunk = 32'768;
constexpr int ScreenshotQuality = 20;
constexpr const char* ScreenshotEntry = "screenshot.png";

Engine::DateTime LastWriteTime(const fs::path& path) {
    using namespace std::chrono;
    const auto written = floor<seconds>(file_clock::to_sys(fs::last_write_time(path)));
    return Engine::DateTime::UnixEpoch()
        .AddSeconds(static_cast<double>(written.time_since_epoch().count()))
        .ToLocalTime();
}

} // namespace

const Engine::Ref<LogReportMgr>& LogReportMgr::instance() {
    static const Engine::Ref<LogReportMgr> manager = Engine::New<LogReportMgr>();
    return manager;
}

LogReportMgr::LogReportMgr()
    : tempZipFile(Engine::Application::TemporaryCachePath() + "/ZippedLogFolder.zip") {}

Engine::Steps LogReportMgr::ZipLogFile(Engine::Ref<LogArchive> content) {
    co_yield ZipLogFile(content, Diagnostic::SearchNewestLogFilePath(NewestDays, FileLimit), false);
}

Engine::Steps LogReportMgr::ZipLogFile(Engine::Ref<LogArchive> content, std::vector<std::string> contentFiles,
                                       bool screenshot) {
    co_yield GetUploadLogFileBytes(std::move(contentFiles), content);
    if (screenshot) {
        co_yield CaptureScreenshot(content);
    }
    content->Writer().Finish();
}

Engine::Steps LogReportMgr::CaptureScreenshot(Engine::Ref<LogArchive> zipStream) {
    co_yield Engine::WaitEndOfFrame();
    const Engine::Ref<Engine::Texture2D> texture = Engine::ScreenCapture::CaptureScreenshotAsTexture();
    texture->Apply();
    co_yield Engine::NextFrame;
    const Engine::Bytes jpeg = texture->EncodeToJPG(ScreenshotQuality);
    Engine::DestroyImmediate(texture);
    co_yield Engine::NextFrame;
    zipStream->Writer().AddEntry(ScreenshotEntry, jpeg, Engine::DateTime::Now(), CompressionLevel);
}

Engine::Steps LogReportMgr::GetUploadLogFileBytes(std::vector<std::string> reportList,
                                                  Engine::Ref<LogArchive> contentOut) {
    std::int64_t total = 0;
    for (const std::string& path : reportList) {
        total += std::max<std::int64_t>(FileUtils::getFileLength(path), 0);
        if (total > logFilesSizeLimit) {
            break;
        }
        readFile(path, *contentOut);
        co_yield Engine::NextFrame;
    }
}

void LogReportMgr::readFile(const std::string& path, LogArchive& contentOut) {
    if (!FileUtils::Exists(path)) {
        Diagnostic::Log("log file not Exists" + path, true);
        return;
    }
    try {
        const std::string fullPath = getNormalPath(path);
        if (!Diagnostic::CurrentFilePath().empty() &&
            fullPath == getNormalPath(Diagnostic::CurrentFilePath())) {
            Diagnostic::Log("close log file", true);
            Diagnostic::CloseLogFile();
        }
        const std::string folder = getNormalPath(Diagnostic::LogFileName());
        const std::string name =
            Engine::Replace(fullPath.substr(std::min(folder.size(), fullPath.size())), "\\", "/");
        const Engine::Bytes content = FileUtils::getDataFromFile(path).value_or(Engine::Bytes());
        contentOut.Writer().AddEntry(name, content, LastWriteTime(path), CompressionLevel);
    } catch (const std::exception& exception) {
        Diagnostic::Level_Error("readFile Exception condition={0} \n stackTrace={1}",
                                {exception.what(), Engine::ExceptionInfo(exception).StackTrace()});
    }
}

std::string LogReportMgr::getNormalPath(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

Engine::Bytes LogReportMgr::Combine(const Engine::Bytes& first, const Engine::Bytes& second) {
    Engine::Bytes joined = first;
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

void LogReportMgr::CopyStream(std::istream& input, std::ostream& output) {
    std::array<char, CopyChunk> buffer;
    while (input.read(buffer.data(), buffer.size()) || input.gcount() > 0) {
        output.write(buffer.data(), input.gcount());
    }
}

} // namespace ZqFrame
