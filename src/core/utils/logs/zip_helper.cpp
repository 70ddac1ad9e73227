#include "core/utils/logs/zip_helper.h"

#include "core/log/diagnostic.h"
#include "core/utils/files/file_utils.h"
#include "runtime/text.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr int CompressionLevel = 5;

std::string ForwardSlashes(std::string_view path) {
    return Engine::Replace(path, "\\", "/");
}

} // namespace

void ZipHelper::ZipLogFolder(const std::string& zipFileName, int iDayCount, std::int64_t maxSize,
                             const std::string& startDate) {
    std::vector<std::string> folders = Diagnostic::SearchNewestDateLogFile(iDayCount, startDate);
    if (folders.empty()) {
        return;
    }
    for (std::string& folder : folders) {
        folder = ForwardSlashes(folder);
        if (!folder.ends_with('/')) {
            folder += '/';
        }
    }
    const std::string base = ForwardSlashes(Diagnostic::LogFileName());
    FileUtils::Delete(zipFileName);
    Diagnostic::Log(
        "ZipLogFolder CreateZip zipFileName:" + zipFileName + " maxSize:" + std::to_string(maxSize), true);
    {
        // Writers wait until the archive is finished, so no line goes into a file while it is packed.
        const std::lock_guard lock(Diagnostic::writeLock());
        Diagnostic::CloseLogFile();
        CreateZip(folders, base, zipFileName, maxSize);
    }
    Diagnostic::Log("ZipLogFolder CreateZip end", true);
}

void ZipHelper::CreateZip(const std::vector<std::string>& sourceFilePathList, const std::string& baseFilePath,
                          const std::string& destinationZipFilePath, std::int64_t maxSize) {
    baseSrcFilePath = baseFilePath;
    ZipWriter writer = ZipWriter::ToFile(destinationZipFilePath);
    for (const std::string& folder : sourceFilePathList) {
        CreateZipFiles(folder, writer, maxSize);
    }
    writer.Finish();
}

void ZipHelper::CreateZip(const std::string& sourceFilePath, const std::string& baseFilePath,
                          const std::string& destinationZipFilePath) {
    CreateZip(std::vector{sourceFilePath}, baseFilePath, destinationZipFilePath, -1);
}

void ZipHelper::CreateZipFiles(const std::string& sourceFilePath, ZipWriter& zipStream,
                               std::int64_t maxSize) {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceFilePath)) {
        entries.push_back(entry.path());
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (maxSize > 0 && zipStream.BytesWritten() >= maxSize) {
            return;
        }
        const std::string path = ForwardSlashes(entry->string());
        if (fs::is_directory(*entry)) {
            CreateZipFiles(path, zipStream, -1);
            continue;
        }
        if (path.ends_with(".meta")) {
            continue;
        }
        const Engine::Bytes content = FileUtils::getDataFromFile(path).value_or(Engine::Bytes());
        const std::string name = path.substr(std::min(baseSrcFilePath.size(), path.size()));
        zipStream.AddEntry(name, content, Engine::DateTime::Now(), CompressionLevel);
    }
}

} // namespace ZqFrame
