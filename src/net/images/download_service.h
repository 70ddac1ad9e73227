#pragma once

#include "core/config/download_cache_info.h"
#include "core/services/service.h"
#include "core/services/service_behaviour.h"
#include "net/images/image_downloader.h"

namespace ZqFrame {

/// The service that hosts the image downloaders, one a cache folder, and runs their downloads.
class ZQ_CLASS DownloadService : public ServiceBehaviour, public IService {
public:
    /// The downloader of the cache path, made with its folder under the storage path when there is none.
    Engine::Ref<ImageDownloader> GetDownloader(const std::string& cachePath, int maxFileCaches,
                                               int maxMemoryCache);
    /// None for no preset.
    Engine::Ref<ImageDownloader> GetDownloader(const Engine::Ref<DownloadCacheInfo>& info);
    ZQ_NATIVE const std::map<std::string, Engine::Ref<ImageDownloader>>& Downloaders() const {
        return _downloaderDic;
    }

    const std::map<std::string, Engine::Ref<ImageDownloader>>& GetDownloaderDic() const {
        return _downloaderDic;
    }
    std::vector<std::string> GetCacheKeys() const;
    std::vector<Engine::Ref<ImageDownloader>> GetCacheObjects() const;

    void CheckCachedImages();
    /// Ends every downloader.
    void Destory();

    Engine::Steps BindService() override;

protected:
    void OnTeardown() override;

private:
    std::map<std::string, Engine::Ref<ImageDownloader>> _downloaderDic;
};

} // namespace ZqFrame
