#include "client/client_application.h"
#include "core/system_package.h"
#include "host/application.h"
#include "java/java_vm.h"
#include "measure.h"
#include "net/download/http_download_service.h"
#include "net/local_servers.h"
#include "packer.h"
#include "platform_bridge/native/native.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "support/folders.h"
#include "web/curl_library.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace Bench {
namespace {

using namespace Engine;

constexpr std::size_t FileSize = 256u << 20;

/// Writes the file a MiB at a time, so that the measure does not hold it, and answers its CRC-32.
std::uint32_t WriteRandomFile(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    std::mt19937 random(11);
    Bytes chunk(1u << 20);
    std::uint32_t crc = 0;
    for (std::size_t written = 0; written < FileSize; written += chunk.size()) {
        for (std::uint8_t& byte : chunk) {
            byte = static_cast<std::uint8_t>(random());
        }
        crc = Crc32(chunk, crc);
        file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    }
    return crc;
}

/// The most resident memory of the process so far.
std::int64_t PeakKibibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

/// The system object that downloads report to, on a package of its own, with the Java VM running.
void StartSystem(const Testing::ScratchFolder& package) {
    const Testing::ScratchFolder content;
    Testing::WriteFiles(content.Path(), Testing::SystemPackage());
    Pack::WritePackage({{content.Path()}, package.Path()});
    Application::SetFolders(package.Path(), Application::PersistentDataPath());
    New<SceneObject>("System")->AddComponent<ZqFrame::ClientApplication>();
    for (int frame = 0; frame < 10; ++frame) {
        FrameLoop::RunFrame();
    }
    if (!JavaVm::Start()) {
        throw std::runtime_error("no Java VM: " + JavaVm::StartFailure());
    }
    ZqFrame::Native::GetAvailableSize(Application::PersistentDataPath());
    // The player opens libcurl at its first exchange with a server; opening it here keeps the library's own
    // code out of what the downloads are measured to add.
    Web::Curl();
}

/// Wall time to fetch 256 MiB from nginx on the loopback address with four workers, checked by CRC-32,
/// against the curl command fetching the same file.
Comparison MeasureDownload() {
    const Testing::ScratchFolder package;
    StartSystem(package);
    Testing::NginxServer nginx;
    const std::uint32_t crc = WriteRandomFile(nginx.Root() / "update.zip");
    const std::string url = nginx.HttpUrl("/update.zip");
    const Testing::ScratchFolder downloads;
    const std::string ours = (downloads / "ours.zip").string();
    const std::string theirs = (downloads / "theirs.zip").string();

    const auto service = New<ZqFrame::HttpDownloadService>();
    std::string failure;
    service->errorCall = [&failure](const std::string& des) { failure = des; };
    const auto download = [&] {
        std::filesystem::remove(ours);
        bool ended = false;
        service->startDownloadService(
            url, ours, 0, 4, {}, {}, [&ended](int, int, const std::string&) { ended = true; }, nullptr, 1.0f,
            crc);
        while (!ended && failure.empty()) {
            FrameLoop::RunFrame();
        }
        if (!failure.empty()) {
            throw std::runtime_error("the download failed: " + failure);
        }
    };
    const auto curl = [&] {
        std::filesystem::remove(theirs);
        if (Testing::RunCommand("curl -s -o " + theirs + " " + url).exitCode != 0) {
            throw std::runtime_error("curl failed");
        }
    };
    const std::int64_t peakBefore = PeakKibibytes();
    Comparison result = Compare(1, download, curl);
    fmt::print(stderr, "download: the downloads raised the peak memory by {} KiB\n",
               PeakKibibytes() - peakBefore);
    if (std::filesystem::file_size(ours) != FileSize || std::filesystem::file_size(theirs) != FileSize) {
        throw std::runtime_error("a download came out short");
    }
    return result;
}

const bool registered = Register("download", MeasureDownload);

} // namespace
} // namespace Bench
