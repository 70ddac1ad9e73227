#pragma once

#include "core/config/download_cache_info.h"
#include "net/images/image_downloader.h"
#include "render/sprite.h"
#include "ui/base/zq_ui_behaviour.h"

namespace ZqFrame::Item {

class NetImageView;

using NetImageLoadedCallback =
    Engine::Delegate<void(Engine::Ref<NetImageView>, bool), struct NetImageLoadedCallbackTag>;

/// Shows the picture of a URL on its child "image", through the downloader of a cache preset, and tells its
/// caller whether it came. Only the latest `Load` shows its picture and hears its callback.
class ZQ_CLASS NetImageView : public ZqUIBehaviour {
public:
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> ImageGo() const { return _imageGo.Lock(); }
    ZQ_PROPERTY void SetImageGo(const Engine::Ref<Engine::SceneObject>& image) { _imageGo = image; }
    ZQ_PROPERTY const std::string& DownloadUrl() const { return _downloadUrl; }
    ZQ_PROPERTY void SetDownloadUrl(std::string url) { _downloadUrl = std::move(url); }
    ZQ_PROPERTY bool CacheInMemory() const { return _cacheInMemory; }
    ZQ_PROPERTY void SetCacheInMemory(bool cache) { _cacheInMemory = cache; }
    /// False while a load is under way; it turns true after the callback has returned.
    ZQ_PROPERTY bool IsLoaded() const { return _IsLoaded; }
    ZQ_PROPERTY bool LoadFailed() const { return _loadFailed; }

    ZQ_NATIVE std::span<const UIObjectProperty> MarkedProperties() const override;

    /// With the framework's default preset.
    void Load(const std::string& url, bool cacheInMemory, bool needHideImage, bool isAgainLoad,
              const NetImageLoadedCallback& onLoadedCallback, bool needResetDefaultImg);
    /// Nothing is asked for without a preset.
    void Load(const std::string& url, bool cacheInMemory, const Engine::Ref<DownloadCacheInfo>& cacheInfo,
              bool needHideImage, bool isAgainLoad, const NetImageLoadedCallback& onLoadedCallback,
              bool needResetDefaultImg);
    /// The handler that the view gives the downloader. An answer for an address that a later `Load` replaced
    /// is passed over.
    void OnImageDownloaded(std::string url, Engine::Ref<Engine::EngineObject> obj,
                           std::optional<std::string> err);

    void SaveDefaultImageSprite();
    void ReSetDefaultImage();

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    Engine::Ref<ImageDownloader> Downloader(bool make) const;
    void Withdraw();

    Engine::Weak<Engine::SceneObject> _imageGo;
    std::string _downloadUrl;
    bool _cacheInMemory = false;
    bool _IsLoaded = false;
    bool _loadFailed = false;
    NetImageLoadedCallback _onLoadedCallback;
    Engine::Ref<DownloadCacheInfo> _cacheInfo;
    Engine::Ref<Engine::Sprite> defaultImgSprite;
    ImageLoadCallback _handler;
};

} // namespace ZqFrame::Item
