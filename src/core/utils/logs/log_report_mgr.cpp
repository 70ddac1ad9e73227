#include "core/utils/logs/log_report_mgr.h"

#include "core/config/build.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/routines/routine.h"
#include "core/services/prompts.h"
#include "core/system/system_manager.h"
#include "core/utils/files/file_utils.h"
#include "host/application.h"
#include "render/graphics.h"
#include "runtime/date_time.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "scene/routine.h"
#include "web/web_form.h"
#include "web/web_request.h"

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

/// The reports run on the system object, which lives as long as the process.
void StartOnSystem(Engine::Steps steps) {
    OvaneRoutine::StartRoutine(*SystemManager::getInstance(), std::move(steps));
}

} // namespace

const Engine::Ref<LogReportMgr>& LogReportMgr::instance() {
    static const Engine::Ref<LogReportMgr> manager = Engine::New<LogReportMgr>();
    return manager;
}

LogReportMgr::LogReportMgr()
    : tempZipFile(Engine::Application::TemporaryCachePath() + "/ZippedLogFolder.zip") {}

void LogReportMgr::ZipLogFolder(PathCallback savedAction) {
    StartOnSystem(ZipLogFolderImpl(std::move(savedAction)));
}

Engine::Steps LogReportMgr::ZipLogFolderImpl(PathCallback savedAction) {
    constexpr float WaitingDelay = 0.5f;
    constexpr float WaitingTimeOut = 12;
    Prompts::ShowBusy(WaitingDelay, WaitingTimeOut);
    const auto content = Engine::New<LogArchive>();
    co_yield ZipLogFile(content);
    // The temporary folder may not be there yet.
    FileUtils::SaveFile(tempZipFile, content->Content());
    Log::Info("test save:" + tempZipFile);
    try {
        savedAction(tempZipFile);
    } catch (...) {
        Prompts::HideBusy();
        throw;
    }
    Prompts::HideBusy();
}

void LogReportMgr::ReportLogFileToServer(int iVersion, std::string uin, std::string openId,
                                         VersionCallback callback) {
    iLogReportVersion = iVersion;
    StartOnSystem(ReportCurNewestLog(std::move(uin), std::move(openId), std::move(callback)));
}

void LogReportMgr::ReportCurNewestLogFileToServer(std::string uin, std::string openId,
                                                  VersionCallback callback) {
    StartOnSystem(ReportCurNewestLog(std::move(uin), std::move(openId), std::move(callback)));
}

void LogReportMgr::ReportCurrenttLogFileToServer(std::string url, std::string errorLabels, bool screenshot,
                                                 AnswerCallback callback) {
    StartOnSystem(ReportCurrenttLogFileToServerWork(std::move(url), std::move(errorLabels), screenshot,
                                                    std::move(callback)));
}

Engine::Steps LogReportMgr::ReportCurNewestLog(std::string uin, std::string openId,
                                               VersionCallback callback) {
    const auto content = Engine::New<LogArchive>();
    co_yield ZipLogFile(content);
    const std::string name = GenerateUploadName(ZqFrameConfig::Instance()->AppName() + "_error", uin, openId);
    co_yield ReportLogFileToServer(postUrl, content->Content(), name, callback, nullptr);
}

Engine::Steps LogReportMgr::ReportCurrenttLogFileToServerWork(std::string url, std::string errorLabels,
                                                              bool screenshot, AnswerCallback callback) {
    const auto content = Engine::New<LogArchive>();
    co_yield ZipLogFile(content, {Diagnostic::CurrentFilePath()}, screenshot);
    co_yield ReportLogFileToServer(url, content->Content(), errorLabels, nullptr, callback);
}

Engine::Steps LogReportMgr::ReportLogFileToServer(std::string url, Engine::Bytes buff,
                                                  std::string uploadLogName, VersionCallback callback,
                                                  AnswerCallback responseCallback) {
    if (buff.empty()) {
        co_return;
    }
    const std::string fileName = Build::resourceVersionName() + "_" +
                                 Engine::DateTime::Now().ToString("MMddHHmmss") + "_" + uploadLogName +
                                 ".zip";
    const std::string size = std::to_string(buff.size());
    const auto form = Engine::New<Engine::WebForm>();
    form->AddBinaryData("file", std::move(buff), fileName, "text/plain");
    const Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Post(url, form);
    request->SendWebRequest();
    while (!request->IsDone()) {
        co_yield Engine::NextFrame;
    }
    const std::string place = "url:" + url + "  fileName:" + fileName + " size:" + size;
    if (request->Error().empty()) {
        const std::string answer = request->DownloadedText();
        callback.CallIfSet(iLogReportVersion);
        responseCallback.CallIfSet(answer);
        Diagnostic::Log("ReportLogFileToServer " + place + " resp:" + answer, true);
    } else {
        responseCallback.CallIfSet("error:" + request->Error());
        Diagnostic::Log("ReportLogFileToServer fail " + place + " error:" + request->Error(), true);
    }
}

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
