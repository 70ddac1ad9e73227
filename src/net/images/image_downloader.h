#pragma once

#include "assets/handles/loaded_asset_container.h"
#include "core/objects/zq_behaviour.h"
#include "net/http/http_callbacks.h"
#include "render/texture_2d.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <map>
#include <optional>
#include <vector>

namespace ZqFrame {

/// What a request for an image hears: its URL, the picture or none, and an error text or none.
using ImageLoadCallback =
    Engine::Delegate<void(std::string, Engine::Ref<Engine::EngineObject>, std::optional<std::string>),
                     struct ImageLoadCallbackTag>;
using ImagePreloadCallback =
    Engine::Delegate<void(std::string, std::optional<std::string>), struct ImagePreloadCallbackTag>;

/// The remote image cache of one folder: a request is answered from memory, else from the folder, else by
/// one download per URL however many ask, and every waiting request is answered together on the main
/// thread. Files are named by a digest of the URL, or by the caller's name, which must stay in the folder.
class ZQ_CLASS ImageDownloader final : public Engine::Object {
public:
    static constexpr int HTTP_RETRY_CNT = 1;
    static constexpr int DownloadTimeOut = 5;

    /// `cachePath` ends in "/". Trims the folder at once.
    ImageDownloader(std::string cachePath, const Engine::Ref<Engine::ScriptBehaviour>& behaviour,
                    int maxFileCaches, int maxMemoryCache);

    ZQ_PROPERTY const std::string& CachePath() const { return _cachePath; }
    ZQ_PROPERTY void SetCachePath(std::string path) { _cachePath = std::move(path); }
    ZQ_PROPERTY int RemoveCount() const { return _removeCount; }

    void LoadFromCacheOrDownload(const std::string& url, bool cacheInMemory,
                                 const ImageLoadCallback& callback, bool isAgainLoad,
                                 const std::string& fileName = {});
    /// The same, and the owner's release list retains the picture's handle.
    void LoadFromCacheOrDownloadToBehaviour(const std::string& url, bool cacheInMemory,
                                            const ImageLoadCallback& callback, bool isAgainLoad,
                                            const std::string& fileName,
                                            const Engine::Ref<ZqBehaviour>& behaviour);
    /// Reads the URL's cached file through the request service, so that the read takes frames instead of
    /// happening inside the call, and answers the URL's waiting requests with the picture or the error.
    Engine::Steps LoadFromCache(std::string url, bool cacheInMemory, std::string fileName);
    /// Fetches into the folder.
    void PreDownloadFromHttp(const std::string& url, const std::string& fileName,
                             const ImagePreloadCallback& callback);
    /// Withdraws one waiting callback; the load goes on for the others.
    void UnLoad(const std::string& url, const ImageLoadCallback& callback);
    /// Drops every waiting callback of the URL; the load under way then answers no one.
    void UnLoad(const std::string& url);

    /// Keeps the newest files of the folder, as many as its limit.
    void CheckCachedImages();
    bool CheckInCache(const std::string& url, const std::string& fileName);
    /// Empty for a file name that would leave the folder.
    std::string GetLocalPath(const std::string& url, const std::string& fileName);
    /// MD5 of the MD5 of the URL, in upper-case hexadecimal; computed once a URL.
    std::string GetUrlMD5(const std::string& url);
    void SaveImageData(const std::string& url, const Engine::Bytes& data, const std::string& fileName);

    /// Evicts round-robin when memory is full.
    Engine::Ref<LoadedAsset> AddToCache(const std::string& url, const Engine::Ref<Engine::EngineObject>& obj,
                                        bool cacheable);
    Engine::Ref<Engine::EngineObject> GetValue(const std::string& url);
    bool Contains(const std::string& url) const { return _memory->Contains(url); }
    void Remove(const std::string& url) { _memory->RemoveLoadedAsset(url); }
    void Remove(int index) { _memory->RemoveLoadedAsset(index); }
    int Count() const { return _memory->Count(); }
    Engine::Ref<LoadedAsset> Add(const std::string& url, const Engine::Ref<Engine::EngineObject>& obj,
                                 bool cacheable);

    /// Answers no one any more, lets go of the memory and stops the host's routines.
    void Destroy();

    /// How many URLs are waiting.
    ZQ_PROPERTY int PendingCount() const { return static_cast<int>(_pendingTasks.size()); }

private:
    /// This memory's handle of the URL with a live picture, or none.
    Engine::Ref<LoadedAsset> LiveHandle(const std::string& url) const;
    /// This memory's handle of the URL, made from another downloader's picture when only that one holds it.
    Engine::Ref<LoadedAsset> MemoryHandle(const std::string& url, bool cacheInMemory);
    /// A refresh is a download of a picture that was answered from memory: its result replaces the copies in
    /// the folder and in memory though no request waits for it any more.
    void StartDownload(const std::string& url, bool cacheInMemory, const std::string& fileName,
                       bool isRefresh);
    Engine::Steps Download(std::string url, bool cacheInMemory, std::string fileName, bool isRefresh);
    /// Whether a download's result is still used.
    bool Wants(const std::string& url, bool isRefresh) const;
    /// What a texture request of the URL answers: the picture goes into memory and to the waiting requests.
    TextureCallback Deliver(const std::string& url, bool cacheInMemory, const std::string& fileName,
                            bool isRefresh);
    /// Nothing for an empty path.
    static Engine::Steps ReadCacheFile(Engine::Weak<ImageDownloader> self, std::string url, std::string path,
                                       TextureCallback deliver);
    /// False when the file does not decode; the file is then deleted.
    bool LoadTexture2DFromCache(const std::string& url, bool cacheInMemory, const std::string& fileName);
    void DoCallback(const std::string& url, const Engine::Ref<LoadedAsset>& handle,
                    std::optional<std::string> error);

    std::string _cachePath;
    Engine::Weak<Engine::ScriptBehaviour> _behaviour;
    int _maxFileCaches;
    int _maxMemoryCache;
    int _removeCount = 0;
    /// A waiting request: the callback that `UnLoad` names it by, and the one to call.
    struct Waiting {
        ImageLoadCallback key;
        ImageLoadCallback call;
    };

    void Request(const std::string& url, bool cacheInMemory, Waiting waiting, bool isAgainLoad,
                 const std::string& fileName);

    std::map<std::string, std::vector<Waiting>> _pendingTasks;
    Engine::Ref<LoadedAssetContainer> _memory = Engine::New<LoadedAssetContainer>();
    std::map<std::string, std::string> _url_md5_dict;
};

} // namespace ZqFrame
