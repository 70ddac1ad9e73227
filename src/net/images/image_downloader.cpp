/*
 * Answers image requests from memory, from files or from the network. `Request` records an
 * accepted request in `_pendingTasks` before it looks for the picture, and the source that
 * delivers ends in `DoCallback`, which takes the URL's entry out and calls its waiters. The same
 * map decides whether a finished download still matters, so bytes must be saved before the waiters
 * are answered. Memory is searched across the downloaders registered with `DownloadService`, and
 * saved bytes also refresh files that other folders already hold. Callbacks of running loads hold
 * the downloader weakly and do nothing once it is gone.
 */
#include "net/images/image_downloader.h"

#include "core/log/log.h"
#include "core/objects/release_list.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "core/utils/cipher/zq_util.h"
#include "core/utils/files/file_utils.h"
#include "lua/lua_exception.h"
#include "net/http/http_request_service.h"
#include "net/images/download_service.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/listeners.h"
#include "web/web_request.h"

#include <algorithm>
#include <filesystem>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr int CacheReadRetries = 2;

/// A caller's file name stays inside the folder: no absolute path and no ".." component.
bool StaysInFolder(const std::string& fileName) {
    // Components are compared whole: "icons/a.png" and "a..b.png" pass, "icons/../../a.png" does
    // not. A backslash is refused outright, since only some platforms split a path at it and the
    // ".." test would otherwise depend on the platform.
    const fs::path path(fileName);
    if (path.is_absolute() || fileName.find('\\') != std::string::npos) {
        return false;
    }
    return std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

// Returns a copy of the references, so callers do not walk the service's own map. Without a
// registered service the list is empty, and work across folders is simply left out.
std::vector<Engine::Ref<ImageDownloader>> AllDownloaders() {
    std::vector<Engine::Ref<ImageDownloader>> all;
    if (const Engine::Ref<DownloadService> service = Services::GetService<DownloadService>()) {
        for (const auto& [path, downloader] : service->Downloaders()) {
            all.push_back(downloader);
        }
    }
    return all;
}

// Takes two digits a byte: "4A6F" gives 0x4A and 0x6F. A single digit left at the end is ignored,
// and `std::stoi` throws on a pair that does not start with a hexadecimal digit.
Engine::Bytes HexToBytes(const std::string& hex) {
    Engine::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

} // namespace

ImageDownloader::ImageDownloader(std::string cachePath, const Engine::Ref<Engine::ScriptBehaviour>& behaviour,
                                 int maxFileCaches, int maxMemoryCache)
    : _cachePath(std::move(cachePath)),
      _behaviour(behaviour),
      _maxFileCaches(maxFileCaches),
      _maxMemoryCache(std::max(maxMemoryCache, 1)) {
    // Trimming reads `_cachePath` and `_maxFileCaches`, so it has to come after the initialisers.
    CheckCachedImages();
}

std::string ImageDownloader::GetUrlMD5(const std::string& url) {
    const auto found = _url_md5_dict.find(url);
    if (found != _url_md5_dict.end()) {
        return found->second;
    }
    // The second digest is taken over the raw bytes of the first, not over its hexadecimal text.
    // Changing either step gives every URL a new name, and files already in the folder would no
    // longer be found.
    const Engine::Bytes inner = HexToBytes(ZqUtil::DecryptMD5Str(url));
    const std::string name =
        ZqUtil::DecryptMD5Str(std::string_view(reinterpret_cast<const char*>(inner.data()), inner.size()));
    _url_md5_dict[url] = name;
    return name;
}

std::string ImageDownloader::GetLocalPath(const std::string& url, const std::string& fileName) {
    // An empty result means a refused name, and callers test for it before they touch the disk. An
    // empty name is no error: it selects the digest of the URL.
    if (!fileName.empty() && !StaysInFolder(fileName)) {
        return {};
    }
    return _cachePath + (fileName.empty() ? GetUrlMD5(url) : fileName);
}

bool ImageDownloader::CheckInCache(const std::string& url, const std::string& fileName) {
    const std::string path = GetLocalPath(url, fileName);
    if (path.empty()) {
        return false;
    }
    std::error_code failure;
    const bool exists = fs::is_regular_file(path, failure);
    // A missing file is a plain miss, not a failure worth a warning.
    const bool isMissing =
        failure == std::errc::no_such_file_or_directory || failure == std::errc::not_a_directory;
    if (failure && !isMissing) {
        Log::Warning("[ImageDownloader]CheckInCache {0} error:{1}",
                     {Engine::Value(url), Engine::Value(failure.message())});
        return false;
    }
    return exists;
}

// Runs on construction and when the service asks, not after a save, so the folder may exceed its
// limit in between. The iterator does not descend: files in subfolders are neither counted nor
// removed.
void ImageDownloader::CheckCachedImages() {
    std::vector<fs::directory_entry> files;
    std::error_code failure;
    // A folder that could not be made holds nothing to trim.
    for (const fs::directory_entry& entry : fs::directory_iterator(_cachePath, failure)) {
        if (entry.is_regular_file()) {
            files.push_back(entry);
        }
    }
    if (static_cast<int>(files.size()) <= _maxFileCaches) {
        return;
    }
    // The file's last write stands for its creation time, which the file system does not keep.
    std::ranges::sort(files, std::greater<>(),
                      [](const fs::directory_entry& entry) { return entry.last_write_time(); });
    // The newest files come first, so those from the limit onwards are the oldest. With a limit of
    // 2 and files written at 10:00, 11:00 and 12:00, the order is 12:00, 11:00, 10:00, and index
    // 2, the one of 10:00, goes. A file that cannot be removed is passed over.
    for (std::size_t index = static_cast<std::size_t>(_maxFileCaches); index < files.size(); ++index) {
        std::error_code ignored;
        fs::remove(files[index].path(), ignored);
    }
}

Engine::Ref<LoadedAsset> ImageDownloader::LiveHandle(const std::string& url) const {
    for (const Engine::Ref<LoadedAsset>& handle : _memory->GetAllAsset()) {
        // A handle whose picture is gone counts as a miss, so the request goes on to the next
        // source instead of being answered with nothing.
        if (handle->AssetName == url && handle->GetAssetObject()) {
            return handle;
        }
    }
    return nullptr;
}

Engine::Ref<LoadedAsset> ImageDownloader::MemoryHandle(const std::string& url, bool cacheInMemory) {
    if (Engine::Ref<LoadedAsset> own = LiveHandle(url)) {
        return own;
    }
    // Another folder's downloader holds the picture: this one keeps a handle of its own to it, so that the
    // owner form retains a handle of this memory.
    for (const Engine::Ref<ImageDownloader>& other : AllDownloaders()) {
        // The list includes this downloader too, which does no harm, as its own search has just
        // failed. `AddToCache` may evict another entry of this memory to make room.
        if (const Engine::Ref<LoadedAsset> held = other->LiveHandle(url)) {
            return AddToCache(url, held->GetAssetObject(), cacheInMemory);
        }
    }
    return nullptr;
}

void ImageDownloader::LoadFromCacheOrDownload(const std::string& url, bool cacheInMemory,
                                              const ImageLoadCallback& callback, bool isAgainLoad,
                                              const std::string& fileName) {
    // The same callback serves as key and as call, so `UnLoad` finds the request by the callback
    // the caller passed.
    Request(url, cacheInMemory, {callback, callback}, isAgainLoad, fileName);
}

void ImageDownloader::Request(const std::string& url, bool cacheInMemory, Waiting waiting, bool isAgainLoad,
                              const std::string& fileName) {
    if (url.empty()) {
        return;
    }
    if (!fileName.empty() && !StaysInFolder(fileName)) {
        if (waiting.call) {
            waiting.call(url, nullptr, "file name leaves the cache folder: " + fileName);
        }
        return;
    }
    // Read before the push below, which creates the entry. It tells whether an earlier request has
    // already started a load for this URL.
    const bool wasPending = _pendingTasks.contains(url);
    // The request must be listed before any source is tried, because `DoCallback` reaches only
    // what is in the map.
    _pendingTasks[url].push_back(std::move(waiting));
    // A hit answers everyone waiting for the URL, including earlier requests whose download is
    // still running. That download then finds no entry and its result is dropped, unless it is a
    // refresh.
    if (const Engine::Ref<LoadedAsset> handle = MemoryHandle(url, cacheInMemory)) {
        if (!wasPending) {
            Log::Info("[ImageDownloader]InMemory url={0} Tasks.Count={1}",
                      {Engine::Value(url), Engine::Value(static_cast<int>(_pendingTasks.size()))});
        }
        DoCallback(url, handle, std::nullopt);
        if (!wasPending && isAgainLoad) {
            Log::Info("[ImageDownloader]AgainLoad Download url={0} Tasks.Count={1}",
                      {Engine::Value(url), Engine::Value(static_cast<int>(_pendingTasks.size()))});
            // `DoCallback` has just erased the entry, so the download is marked as a refresh;
            // otherwise `Wants` would reject its result.
            StartDownload(url, cacheInMemory, fileName, true);
        }
        return;
    }
    // A load is already under way and will answer this request as well. Its own `cacheInMemory`,
    // `isAgainLoad` and `fileName` then have no effect.
    if (wasPending) {
        return;
    }
    // The order of the tests matters: a forced reload skips the folder, and the file is read only
    // when it exists. A file that fails to decode returns false here and leads to the download,
    // with the request still waiting.
    if (isAgainLoad || !CheckInCache(url, fileName) ||
        !LoadTexture2DFromCache(url, cacheInMemory, fileName)) {
        StartDownload(url, cacheInMemory, fileName, false);
    }
}

bool ImageDownloader::LoadTexture2DFromCache(const std::string& url, bool cacheInMemory,
                                             const std::string& fileName) {
    const std::string path = GetLocalPath(url, fileName);
    const std::optional<Engine::Bytes> data = FileUtils::getDataFromFile(path);
    const Engine::Ref<Engine::Texture2D> texture = Engine::New<Engine::Texture2D>(1, 1);
    if (!data || !texture->LoadImage(*data)) {
        // A damaged file would be served for ever: it goes, and the image is fetched again.
        std::error_code ignored;
        fs::remove(path, ignored);
        return false;
    }
    // `DoCallback` logs an error when nobody waits, hence the test. Without a waiter the picture
    // is not put into memory either, yet the result is true because the file did decode.
    if (_pendingTasks.contains(url)) {
        DoCallback(url, AddToCache(url, texture, cacheInMemory), std::nullopt);
    }
    return true;
}

void ImageDownloader::StartDownload(const std::string& url, bool cacheInMemory, const std::string& fileName,
                                    bool isRefresh) {
    // The host is held weakly because the service that usually plays this part owns the
    // downloader; a strong reference back would keep both alive. A destroyed host starts nothing.
    if (const Engine::Ref<Engine::ScriptBehaviour> host = _behaviour.Lock()) {
        host->StartRoutine(Download(url, cacheInMemory, fileName, isRefresh));
    }
}

bool ImageDownloader::Wants(const std::string& url, bool isRefresh) const {
    // A refresh has no waiters by design, since they were answered from memory before it began. An
    // ordinary download without an entry was withdrawn or answered from elsewhere.
    return isRefresh || _pendingTasks.contains(url);
}

// Builds the callback for both downloads and cached files read through the request service. It
// copies its arguments and holds the downloader weakly, since it may run many frames later.
TextureCallback ImageDownloader::Deliver(const std::string& url, bool cacheInMemory,
                                         const std::string& fileName, bool isRefresh) {
    const Engine::Weak<ImageDownloader> self(this);
    return TextureCallback(
        [self, url, cacheInMemory, fileName, isRefresh](Engine::Ref<Engine::Texture2D> texture) {
            const Engine::Ref<ImageDownloader> downloader = self.Lock();
            if (!downloader || !downloader->Wants(url, isRefresh)) {
                return;
            }
            // For an ordinary load this is true, as `Wants` has just required it. For a refresh it
            // is true only if a new request for the URL began waiting meanwhile, and that request
            // is then answered with the fresh picture.
            const bool isPending = downloader->_pendingTasks.contains(url);
            // Bytes that are no picture would otherwise leave the URL waiting for good.
            if (!texture) {
                // The download's bytes were kept before they were known to be no picture.
                std::error_code ignored;
                fs::remove(downloader->GetLocalPath(url, fileName), ignored);
                if (isPending) {
                    downloader->DoCallback(url, nullptr, "The image of " + url + " is neither PNG nor JPEG.");
                }
                return;
            }
            // Old entries are removed until none is left, because `LiveHandle` returns the first
            // match and might otherwise go on serving the old picture.
            if (isRefresh) {
                // The fresh picture replaces the old one, whose holders keep it.
                while (downloader->_memory->Contains(url)) {
                    downloader->_memory->RemoveLoadedAsset(url);
                }
            }
            // The handle goes into memory before the waiters are called: the owner form looks it
            // up there from inside its callback.
            const Engine::Ref<LoadedAsset> handle = downloader->AddToCache(url, texture, cacheInMemory);
            if (isPending) {
                downloader->DoCallback(url, handle, std::nullopt);
            }
        });
}

Engine::Steps ImageDownloader::LoadFromCache(std::string url, bool cacheInMemory, std::string fileName) {
    // Everything of this downloader is taken now: the routine may first run after the downloader is gone.
    const std::string path = GetLocalPath(url, fileName);
    if (path.empty()) {
        // Answers at once instead of from the routine. The empty path passed next makes the
        // routine end without a request, so the caller still gets valid steps to run.
        DoCallback(url, nullptr, "file name leaves the cache folder: " + fileName);
        return ReadCacheFile({}, std::move(url), path, {});
    }
    // Built in a statement of its own, because the return below moves `url` away.
    TextureCallback deliver = Deliver(url, cacheInMemory, fileName, false);
    return ReadCacheFile(Engine::Weak<ImageDownloader>(this), std::move(url), path, std::move(deliver));
}

Engine::Steps ImageDownloader::ReadCacheFile(Engine::Weak<ImageDownloader> self, std::string url,
                                             std::string path, TextureCallback deliver) {
    if (path.empty()) {
        co_return;
    }
    // The path is absolute: its own first "/" is the URL's third.
    const std::string fileUrl = "file:///" + path.substr(path.starts_with('/') ? 1 : 0);
    co_yield HttpRequestService::GetRequestTexture(
        fileUrl, deliver, CacheReadRetries, TextCallback([self, url, path](std::string error) {
            const Engine::Ref<ImageDownloader> downloader = self.Lock();
            if (!downloader) {
                return;
            }
            Log::Info("[ImageDownloader]LoadFromCache fail url={0}, error={1}",
                      {Engine::Value(path), Engine::Value(error)});
            downloader->DoCallback(url, nullptr, error);
        }),
        DownloadTimeOut, {}, 0);
}

// The strings are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait.
Engine::Steps ImageDownloader::Download(std::string url, bool cacheInMemory, std::string fileName,
                                        bool isRefresh) {
    const Engine::Weak<ImageDownloader> self(this);
    co_yield HttpRequestService::GetRequestTexture(
        url, Deliver(url, cacheInMemory, fileName, isRefresh), HTTP_RETRY_CNT,
        TextCallback([self, url](std::string error) {
            const Engine::Ref<ImageDownloader> downloader = self.Lock();
            // A refresh that fails usually has nobody waiting. It ends quietly here, and the
            // picture it was meant to replace stays in memory.
            if (downloader && downloader->_pendingTasks.contains(url)) {
                downloader->DoCallback(url, nullptr, error);
            }
        }),
        DownloadTimeOut,
        WebRequestCallback([self, url, fileName, isRefresh](Engine::Ref<Engine::WebRequest> request) {
            const Engine::Ref<ImageDownloader> downloader = self.Lock();
            // Runs before the texture callback, while the URL's entry still exists; after
            // `DoCallback` has erased it, `Wants` would refuse an ordinary download and no file
            // would be written. The body of a failed response is not stored.
            if (downloader && request && request->Error().empty() && downloader->Wants(url, isRefresh)) {
                downloader->SaveImageData(url, request->DownloadedData(), fileName);
            }
        }),
        0);
}

void ImageDownloader::DoCallback(const std::string& url, const Engine::Ref<LoadedAsset>& handle,
                                 std::optional<std::string> error) {
    const auto found = _pendingTasks.find(url);
    if (found == _pendingTasks.end()) {
        Log::Error(Engine::Format("[ImageDownloader]Error:{0} @DoCallback url={1} Tasks.Count={2}",
                                  error.value_or(""), url, static_cast<int>(_pendingTasks.size())));
        return;
    }
    // The list is moved out and its entry erased before any callback runs. A callback may
    // therefore request the same URL again: that opens a new entry and does not alter the list
    // being walked.
    const std::vector<Waiting> callbacks = std::move(found->second);
    _pendingTasks.erase(found);
    // This reference keeps the picture alive for the whole loop, even if a callback causes its
    // handle to be evicted from memory.
    const Engine::Ref<Engine::EngineObject> picture = handle ? handle->GetAssetObject() : nullptr;
    // One failing callback does not keep the picture from the rest.
    for (const Waiting& waiting : callbacks) {
        if (!waiting.call) {
            continue;
        }
        try {
            waiting.call(url, picture, error);
        } catch (const Engine::Error& failure) {
            Engine::LuaException::Show(failure);
            Log::Error(Engine::Format("[ImageDownloader]callback of {0} failed: {1}", url,
                                      std::string(failure.what())));
        }
    }
}

void ImageDownloader::SaveImageData(const std::string& url, const Engine::Bytes& data,
                                    const std::string& fileName) {
    if (data.empty()) {
        Log::Warning("[ImageDownloader]SaveImageData data is nill...");
        return;
    }
    const std::string path = GetLocalPath(url, fileName);
    if (path.empty()) {
        return;
    }
    try {
        // A caller's name may contain subfolders, as in "icons/a.png", and these have to exist
        // before the write. An exception here or in the write goes to the outer handler, so the
        // other folders are then left as they were.
        fs::create_directories(fs::path(path).parent_path());
        FileUtils::WriteAllBytes(path, data);
        for (const Engine::Ref<ImageDownloader>& other : AllDownloaders()) {
            // Only folders that already hold the file are updated; the others do not gain a copy.
            if (other->_cachePath == _cachePath || !other->CheckInCache(url, fileName)) {
                continue;
            }
            try {
                FileUtils::WriteAllBytes(other->GetLocalPath(url, fileName), data);
                if (other->Contains(url)) {
                    Remove(url);
                }
            } catch (const std::exception& failure) {
                // Caught inside the loop, so one folder that cannot be written does not stop the
                // update of the rest.
                Log::Warning("[ImageDownloader]UpdateImageData {0} error:{1}",
                             {Engine::Value(url), Engine::Value(std::string(failure.what()))});
            }
        }
    } catch (const std::exception& failure) {
        Log::Warning("[ImageDownloader]SaveImageData {0} error:{1}",
                     {Engine::Value(url), Engine::Value(std::string(failure.what()))});
    }
}

// Adds without looking at the memory limit; `AddToCache` is the form that makes room first.
Engine::Ref<LoadedAsset> ImageDownloader::Add(const std::string& url,
                                              const Engine::Ref<Engine::EngineObject>& obj, bool cacheable) {
    return _memory->NewLoaedAsset(_cachePath, url, cacheable, obj);
}

Engine::Ref<LoadedAsset> ImageDownloader::AddToCache(const std::string& url,
                                                     const Engine::Ref<Engine::EngineObject>& obj,
                                                     bool cacheable) {
    // The constructor raises the limit to at least 1, so memory holds an entry whenever this
    // branch is taken and the remainder never divides by zero.
    if (_memory->Count() >= _maxMemoryCache) {
        // The counter moves the evicted index along: with a limit of 3 and a full memory,
        // successive additions remove index 0, 1, 2 and then 0 again. The choice ignores how
        // recently a picture was used.
        _memory->RemoveLoadedAsset(_removeCount % _memory->Count());
        ++_removeCount;
    }
    return Add(url, obj, cacheable);
}

Engine::Ref<Engine::EngineObject> ImageDownloader::GetValue(const std::string& url) {
    const Engine::Ref<LoadedAsset> handle = _memory->Contains(url) ? _memory->GetLoaedAsset(url) : nullptr;
    return handle ? handle->GetAssetObject() : nullptr;
}

void ImageDownloader::LoadFromCacheOrDownloadToBehaviour(const std::string& url, bool cacheInMemory,
                                                         const ImageLoadCallback& callback, bool isAgainLoad,
                                                         const std::string& fileName,
                                                         const Engine::Ref<ZqBehaviour>& behaviour) {
    const Engine::Weak<ImageDownloader> self(this);
    // The owner is held weakly, so a pending download does not prolong its life.
    const Engine::Weak<ZqBehaviour> owner(behaviour);
    // The caller's callback stays the name of the request, so that `UnLoad` with it withdraws the request.
    Request(
        url, cacheInMemory,
        {callback, ImageLoadCallback([self, owner, callback](std::string answered,
                                                             Engine::Ref<Engine::EngineObject> obj,
                                                             std::optional<std::string> error) {
             const Engine::Ref<ImageDownloader> downloader = self.Lock();
             // The callback receives only the picture, so its handle is looked up again by URL. If
             // an earlier waiter's callback caused its eviction, nothing is retained, but the
             // caller still gets the picture.
             const Engine::Ref<LoadedAsset> handle =
                 obj && downloader ? downloader->LiveHandle(answered) : nullptr;
             if (handle) {
                 Engine::Ref<IReleaseList> holder = owner.Lock();
                 if (!holder) {
                     Log::Info(
                         "[ImageDownloader]LoadFromCacheOrDownloadToBehaviour ERROR: behaviour is null url:" +
                         answered);
                     // The owner is gone or was never given: the system manager's release list
                     // takes the handle instead, so the retain always has a holder.
                     holder = SystemManager::getInstance();
                 }
                 // Retained before the caller's callback runs, so the owner already holds the
                 // picture when the caller starts to use it.
                 ExtendReleaseList::addToReleaseListAndRetain(holder, handle);
                 if (error) {
                     Log::Info("[ImageDownloader]LoadFromCacheOrDownloadToBehaviour ERROR: " + *error +
                               " url:" + answered);
                 }
             } else if (!obj) {
                 Log::Info("[ImageDownloader]LoadFromCacheOrDownloadToBehaviour obj is null. ERROR: " +
                           error.value_or("") + " url:" + answered);
             }
             if (callback) {
                 callback(answered, obj, error);
             }
         })},
        isAgainLoad, fileName);
}

void ImageDownloader::PreDownloadFromHttp(const std::string& url, const std::string& fileName,
                                          const ImagePreloadCallback& callback) {
    // Existence is enough here: the file is not decoded, so a damaged one still counts as present
    // until a later load tries to read it.
    if (CheckInCache(url, fileName)) {
        if (callback) {
            callback(url, std::nullopt);
        }
        return;
    }
    // The request is known by the wrapper made here, not by the caller's callback, so only
    // `UnLoad` with the URL alone can withdraw it.
    LoadFromCacheOrDownload(
        url, true,
        ImageLoadCallback([callback](std::string answered, Engine::Ref<Engine::EngineObject> obj,
                                     std::optional<std::string> error) {
            Log::ColorInfo("[ImageDownloader]PreDownloadFromHttp callback " + error.value_or("") +
                               " url:" + answered + " obj:" + (obj ? obj->ToString() : std::string()),
                           LogColor::Red);
            if (callback) {
                callback(answered, error);
            }
        }),
        false, fileName);
}

void ImageDownloader::UnLoad(const std::string& url, const ImageLoadCallback& callback) {
    const auto found = _pendingTasks.find(url);
    if (found == _pendingTasks.end()) {
        return;
    }
    // Matches the key, not the callback that is called, which is what lets the owner form be
    // withdrawn. The URL's entry remains even when its list becomes empty: the running download is
    // still saved, and a later request joins it.
    Engine::RemoveListener(found->second, callback, &Waiting::key);
}

void ImageDownloader::UnLoad(const std::string& url) {
    // With the entry gone, a new request for the URL starts a load of its own even if the old one
    // is still running. The first to finish answers it, and the other finds nobody waiting.
    _pendingTasks.erase(url);
}

void ImageDownloader::Destroy() {
    // Cleared first, so a result that still arrives finds no one to call.
    _pendingTasks.clear();
    if (!_memory->IsDisposed()) {
        _memory->Dispose();
    }
    if (const Engine::Ref<Engine::ScriptBehaviour> host = _behaviour.Lock()) {
        // This also ends refreshes, which `Wants` would let through with nobody waiting. It stops
        // all routines of the host, including those of other downloaders that share it.
        host->StopAllRoutines();
    }
}

} // namespace ZqFrame
