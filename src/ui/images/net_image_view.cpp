/*
 * Runs one image request at a time for a view and turns the answer into a sprite. `OnCreate` keeps
 * the default sprite and builds the one handler that the requests share; `Load` withdraws the
 * previous request, stores the new one's data and asks the preset's downloader. The answer comes
 * back through the handler to `OnImageDownloaded`, which checks its address, shows the picture and
 * calls the caller back. Teardown withdraws whatever is still asked for.
 */
#include "ui/images/net_image_view.h"

#include "canvas/image.h"
#include "core/config/zq_frame_config.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "net/images/download_service.h"

namespace ZqFrame::Item {

// The list is static, so the returned span stays valid and all views share it. That is why the
// setter gets its owner as an argument instead of capturing a view.
std::span<const UIObjectProperty> NetImageView::MarkedProperties() const {
    static const std::vector<UIObjectProperty> marked = {
        {"image", [](Engine::Object& owner, Engine::SceneObject& found) {
             dynamic_cast<NetImageView&>(owner)._imageGo = found;
         }}};
    return marked;
}

void NetImageView::OnCreate() {
    ZqUIBehaviour::OnCreate();
    SaveDefaultImageSprite();
    const Engine::Weak<NetImageView> self(this);
    // The handler holds the view weakly, so a pending download does not keep it alive. It is
    // stored because `Withdraw` has to give `UnLoad` the handler that the request was made with.
    _handler = ImageLoadCallback(
        [self](std::string url, Engine::Ref<Engine::EngineObject> obj, std::optional<std::string> err) {
            if (const Engine::Ref<NetImageView> view = self.Lock()) {
                view->OnImageDownloaded(std::move(url), std::move(obj), std::move(err));
            }
        });
}

// With `make` false this only looks among the downloaders that the service already lists, by cache
// path, so that a withdrawal does not bring a new one into being.
Engine::Ref<ImageDownloader> NetImageView::Downloader(bool make) const {
    const Engine::Ref<DownloadService> service = Services::GetService<DownloadService>();
    if (!service || !_cacheInfo) {
        return nullptr;
    }
    if (make) {
        return service->GetDownloader(_cacheInfo);
    }
    const auto found = service->Downloaders().find(_cacheInfo->cachePath);
    return found == service->Downloaders().end() ? nullptr : found->second;
}

void NetImageView::Withdraw() {
    if (const Engine::Ref<ImageDownloader> downloader = Downloader(false);
        downloader && !_downloadUrl.empty()) {
        downloader->UnLoad(_downloadUrl, _handler);
    }
}

void NetImageView::Load(const std::string& url, bool cacheInMemory, bool needHideImage, bool isAgainLoad,
                        const NetImageLoadedCallback& onLoadedCallback, bool needResetDefaultImg) {
    Load(url, cacheInMemory, ZqFrameConfig::Instance()->GetDefautCacheInfo(), needHideImage, isAgainLoad,
         onLoadedCallback, needResetDefaultImg);
}

void NetImageView::Load(const std::string& url, bool cacheInMemory,
                        const Engine::Ref<DownloadCacheInfo>& cacheInfo, bool needHideImage, bool isAgainLoad,
                        const NetImageLoadedCallback& onLoadedCallback, bool needResetDefaultImg) {
    _IsLoaded = false;
    if (!_imageGo) {
        InitObjectProperty(Engine::Ref<Engine::Object>(this),
                           Engine::Ref<Engine::SceneObject>(sceneObject()));
    }
    // A hidden image is shown again only when an answer brings an object; after a failed load it
    // stays hidden.
    if (const Engine::Ref<Engine::SceneObject> image = _imageGo.Lock(); image && needHideImage) {
        image->SetActive(false);
    }
    if (needResetDefaultImg) {
        ReSetDefaultImage();
    }
    // The request of an earlier load is withdrawn, so that its answer cannot replace this one.
    Withdraw();
    // These fields may change only after `Withdraw`, which finds the old request by the old URL
    // and the old preset's cache path.
    _downloadUrl = url;
    _onLoadedCallback = onLoadedCallback;
    _cacheInMemory = cacheInMemory;
    _cacheInfo = cacheInfo;
    const Engine::Ref<ImageDownloader> downloader = Downloader(true);
    if (!downloader) {
        return;
    }
    downloader->LoadFromCacheOrDownloadToBehaviour(url, _cacheInMemory, _handler, isAgainLoad, {},
                                                   Engine::Ref<ZqBehaviour>(this));
}

void NetImageView::OnImageDownloaded(std::string url, Engine::Ref<Engine::EngineObject> obj,
                                     std::optional<std::string> err) {
    // A stale answer leaves the flags and the waiting callback to the current load.
    if (url != _downloadUrl) {
        return;
    }
    // The error text is only logged; whether the load failed depends on `obj` below.
    if (err && !err->empty()) {
        Log::Error("图片下载失败：" + *err);
    }
    const Engine::Ref<Engine::SceneObject> image = _imageGo.Lock();
    if (obj && image) {
        image->SetActive(true);
        const Engine::Ref<Engine::Texture2D> texture = obj.As<Engine::Texture2D>();
        if (const Engine::Ref<Engine::Image> target = image->GetComponent<Engine::Image>();
            target && texture) {
            // The sprite covers the whole texture with its pivot in the middle: 256 by 128 pixels
            // give the rectangle (0, 0, 256, 128).
            const Engine::Rect whole(0, 0, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height()));
            target->SetSprite(Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}));
        }
        _loadFailed = false;
    } else if (!obj) {
        Log::Error("failed to download net image: " + url);
        _loadFailed = true;
    }
    // The member is emptied before the call, so a callback that starts another `Load` can store a
    // new callback without losing it afterwards.
    if (const NetImageLoadedCallback callback = std::exchange(_onLoadedCallback, nullptr)) {
        callback(Engine::Ref<NetImageView>(this), !_loadFailed);
    }
    _IsLoaded = true;
}

// Without an image at this moment no default is kept, and `ReSetDefaultImage` then does nothing.
void NetImageView::SaveDefaultImageSprite() {
    const Engine::Ref<Engine::SceneObject> image = _imageGo.Lock();
    const Engine::Ref<Engine::Image> target = image ? image->GetComponent<Engine::Image>() : nullptr;
    if (target) {
        defaultImgSprite = target->GetSprite();
    }
}

void NetImageView::ReSetDefaultImage() {
    const Engine::Ref<Engine::SceneObject> image = _imageGo.Lock();
    const Engine::Ref<Engine::Image> target = image ? image->GetComponent<Engine::Image>() : nullptr;
    if (target && defaultImgSprite) {
        target->SetSprite(defaultImgSprite);
    }
}

void NetImageView::OnTeardown() {
    Withdraw();
    ZqUIBehaviour::OnTeardown();
}

} // namespace ZqFrame::Item
