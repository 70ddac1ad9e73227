/*
 * Keeps one downloader for each cache path and acts as the host on which their routines run.
 * `BindService` registers the service, which is how the downloaders find one another, and teardown
 * ends them all before the base class is torn down.
 */
#include "net/images/download_service.h"

#include "core/config/zq_frame_config.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "runtime/format.h"

#include <filesystem>

namespace ZqFrame {

Engine::Ref<ImageDownloader> DownloadService::GetDownloader(const std::string& cachePath, int maxFileCaches,
                                                            int maxMemoryCache) {
    // The path alone is the key: when it is known, the limits passed now are ignored and those of
    // the first call stay in force.
    if (const auto found = _downloaderDic.find(cachePath); found != _downloaderDic.end()) {
        return found->second;
    }
    // The closing "/" is needed because the downloader appends file names directly: "img" under
    // "/data/" gives "/data/img/".
    const std::string folder = ZqFrameConfig::Instance()->AppStoragePath() + cachePath + "/";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        Log::Error(Engine::Format("创建目录失败：{0}", folder) + " " + failure.message());
    }
    const Engine::Ref<ImageDownloader> downloader = Engine::New<ImageDownloader>(
        folder, Engine::Ref<Engine::ScriptBehaviour>(this), maxFileCaches, maxMemoryCache);
    _downloaderDic[cachePath] = downloader;
    return downloader;
}

Engine::Ref<ImageDownloader> DownloadService::GetDownloader(const Engine::Ref<DownloadCacheInfo>& info) {
    return info ? GetDownloader(info->cachePath, info->Max_CacheFile, info->Max_CacheMemory) : nullptr;
}

std::vector<std::string> DownloadService::GetCacheKeys() const {
    std::vector<std::string> keys;
    for (const auto& [path, downloader] : _downloaderDic) {
        keys.push_back(path);
    }
    return keys;
}

std::vector<Engine::Ref<ImageDownloader>> DownloadService::GetCacheObjects() const {
    std::vector<Engine::Ref<ImageDownloader>> downloaders;
    for (const auto& [path, downloader] : _downloaderDic) {
        downloaders.push_back(downloader);
    }
    return downloaders;
}

void DownloadService::CheckCachedImages() {
    for (const auto& [path, downloader] : _downloaderDic) {
        downloader->CheckCachedImages();
    }
}

void DownloadService::Destory() {
    // The map is emptied before the first `Destroy`, so the loop walks a private copy that no call
    // into this service can change.
    for (const auto& [path, downloader] : std::exchange(_downloaderDic, {})) {
        downloader->Destroy();
    }
}

Engine::Steps DownloadService::BindService() {
    Services::AddService<DownloadService>(Engine::Ref<DownloadService>(this));
    co_return;
}

void DownloadService::OnTeardown() {
    Destory();
    ServiceBehaviour::OnTeardown();
}

} // namespace ZqFrame
