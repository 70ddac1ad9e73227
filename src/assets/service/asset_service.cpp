/*
 * Queues asset loads, runs them through a fixed number of channels and gives callers of one
 * address the same handle out of a per-bundle container. A load call looks for a loaded handle,
 * then a pending request, then a waiting background request before it queues a request, so callers
 * share work. Tick drives a state machine that pumps the channels while Loading and holds new
 * starts back during level loads and unloading. Synchronous loads skip the queues and fill the
 * handle directly. The address index must change together with the normal queue and the channels,
 * or later loads miss or join the wrong request.
 */
#include "assets/service/asset_service.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "bundle/resources.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <memory>

namespace ZqFrame {
namespace {

using Engine::Ref;

constexpr int ShortPathLength = 40;

// Both names must match exactly. A null request matches nothing, so lists with empty places can be
// searched too.
bool Matches(const Ref<AssetLoadRequest>& request, const std::string& bundlePath,
             const std::string& assetName) {
    return request && request->AssetBundlePath == bundlePath && request->AssetName == assetName;
}

// Types are compared by identity, not by inheritance: a request for EngineObject does not count as
// one for Texture2D. A request that is not a TSAssetLoadRequestTyped fails at the cast, before its
// type is read.
bool IsTypedRequestOf(const Ref<AssetLoadRequest>& request, const Engine::Type& type) {
    return request.As<TSAssetLoadRequestTyped>() && request->AssetType == &type;
}

/// The `Services` shortcuts to the asset service.
[[maybe_unused]] const bool answersTheShortcuts =
    (ServiceShortcuts::hooks.assetService = [] { return Services::GetService<IAssetService>(); },
     ServiceShortcuts::hooks.unloadAllAssets =
         [] {
             // When the registered service is not an AssetService the cast gives null and the
             // shortcut does nothing.
             if (const Ref<AssetService> service = Services::GetAssetService().As<AssetService>()) {
                 service->UnloadAll();
             }
         },
     true);

} // namespace

Engine::Steps AssetService::BindService() {
    co_yield InitializeAssetService();
    // Registered after the initialisation steps have been yielded, so that a lookup does not find
    // the service before they have run.
    Services::AddService<IAssetService>(Ref<IAssetService>(this));
}

// Loading is the state in which Tick pumps the queues, so requests queued while the state is None
// wait until this has run.
void AssetService::OnFirstFrame() {
    BaseLoader::OnFirstFrame();
    _CurentUpdate = State::Loading;
}

// True means the load must stop. The callback runs at once, before the load call returns, so a
// caller must be ready for it while it has no handle yet.
bool AssetService::IsRefused(const std::string& bundlePath, const std::string& assetName,
                             const AssetLoadCallback& callback) {
    if (!bundlePath.empty() && !assetName.empty()) {
        return false;
    }
    Diagnostic::Error(Engine::Format(" load asset bundle path {0} error {1}", bundlePath, assetName), true);
    callback.CallIfSet(nullptr, "path empty");
    return true;
}

// Creates the container on first use, so one bundle path keeps one container until its entry is
// erased. The index operator inserts a null entry for a new path, which is filled before anyone
// sees it; code that merely asks should use find, as GetLoadedAsset does.
Ref<LoadedAssetContainer> AssetService::ContainerOf(const std::string& bundlePath) {
    Ref<LoadedAssetContainer>& container = _BundleAssetContainerDict[bundlePath];
    if (!container) {
        container = Engine::New<LoadedAssetContainer>(bundlePath);
    }
    return container;
}

// True means the asset is there and nothing needs queueing. The callback does not run here but in
// the next RunDelayedCallbacks, so the caller has its handle before the callback comes.
bool AssetService::CheckLoadedAsset(const Ref<LoadedAsset>& handle, const Engine::Type& type,
                                    const AssetLoadCallback& callback) {
    if (!handle->IsLoaded()) {
        return false;
    }
    if (callback) {
        // A handle revived from the cache has no request yet; the callback needs one to wait in.
        RequestOf(handle, type, {})->AddCallback(callback, type);
        // The handle is listed once however many callbacks wait on its request. Two loads of a
        // loaded asset before the next run put two callbacks on one request and one entry here, so
        // the done action is triggered once.
        if (std::ranges::find(_callbackDelyEexList, handle) == _callbackDelyEexList.end()) {
            _callbackDelyEexList.push_back(handle);
        }
    }
    return true;
}

// When the handle already has a request, type and callback are not looked at. Callers therefore
// add their callback themselves in that case, as CheckLoadedAsset and Queue do.
Ref<AssetLoadRequest> AssetService::RequestOf(const Ref<LoadedAsset>& handle, const Engine::Type& type,
                                              const AssetLoadCallback& callback) {
    if (handle->LoadRequest) {
        return handle->LoadRequest;
    }
    const auto request = Engine::New<TSAssetLoadRequestTyped>();
    request->SetUp(handle->BundlePath, handle->AssetName, type, callback, handle);
    return request;
}

// Joins a caller to a request that exists already. A type clash is logged but does not refuse the
// caller: with Texture2D requested first and Sprite second, the error appears, the callback is
// still added with Sprite, and the request keeps its first type.
void AssetService::Attach(const Ref<AssetLoadRequest>& request, const Engine::Type& type,
                          const AssetLoadCallback& callback, std::string_view mismatch, bool namesAddress) {
    if (!IsTypedRequestOf(request, type)) {
        const std::string address =
            namesAddress ? "path:" + request->AssetBundlePath + " name:" + request->AssetName : "";
        Diagnostic::Error(std::string(mismatch) + address, true);
    }
    request->AddCallback(callback, type);
}

// The line break keeps the two parts apart: without it, "a" with "bc" and "ab" with "c" would both
// give "abc". A whole-bundle request has an empty asset name, so its key ends in the line break.
std::string AssetService::AddressOf(const std::string& bundlePath, const std::string& assetName) {
    return bundlePath + '\n' + assetName;
}

// Knows requests in the normal queue and in the channels. Background requests that still wait are
// not in the index, so Queue searches their list separately.
Ref<AssetLoadRequest> AssetService::FindPending(const std::string& bundlePath,
                                                const std::string& assetName) const {
    const auto found = _pendingByAddress.find(AddressOf(bundlePath, assetName));
    return found == _pendingByAddress.end() ? nullptr : found->second;
}

// Queue and index change together here. A second request for the same address takes over the index
// entry, which can happen with LoadAssetBundle because it does not look for a pending request
// first; FreeChannel allows for this.
void AssetService::Enqueue(const Ref<AssetLoadRequest>& request) {
    _LoadingQueue.push_back(request);
    _pendingByAddress[AddressOf(request->AssetBundlePath, request->AssetName)] = request;
}

// Empties the slot and the index before the caller reports success or failure. A callback that
// loads the same address again then starts afresh instead of joining a request that is already
// over. The slot must not be empty on entry.
Ref<AssetLoadRequest> AssetService::FreeChannel(Ref<AssetLoadRequest>& slot) {
    Ref<AssetLoadRequest> request = std::move(slot);
    slot = nullptr;
    const auto found = _pendingByAddress.find(AddressOf(request->AssetBundlePath, request->AssetName));
    // The entry may belong to a newer request for the same address by now; erasing it would keep
    // later loads from joining that one.
    if (found != _pendingByAddress.end() && found->second == request) {
        _pendingByAddress.erase(found);
    }
    return request;
}

Ref<LoadedAsset> AssetService::LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                         const Engine::Type& type, const AssetLoadCallback& callback,
                                         bool cacheable) {
    return Queue(bundlePath, assetName, type, callback, cacheable, Priority::Normal);
}

// Background loads pass false for cacheable, and they wait in a list of their own that a limited
// number of channels serve.
Ref<LoadedAsset> AssetService::LoadAssetBackground(const std::string& bundlePath,
                                                   const std::string& assetName, const Engine::Type& type,
                                                   const AssetLoadCallback& callback) {
    return Queue(bundlePath, assetName, type, callback, false, Priority::Low);
}

// Works through the cases from cheapest to dearest: refused, loaded, pending, waiting in the
// background list, and last a request of its own. In the cases after the refusal the caller gets
// the address's handle at once, loaded or not.
Ref<LoadedAsset> AssetService::Queue(const std::string& bundlePath, const std::string& assetName,
                                     const Engine::Type& type, const AssetLoadCallback& callback,
                                     bool cacheable, Priority priority) {
    if (IsRefused(bundlePath, assetName, callback)) {
        return nullptr;
    }
    const Ref<LoadedAsset> handle = HandleOf(bundlePath, assetName, cacheable, true);
    if (CheckLoadedAsset(handle, type, callback)) {
        return handle;
    }
    const bool low = priority == Priority::Low;
    // The two texts differ by a blank: the normal load names a clash with a pending request with one.
    constexpr std::string_view PendingMismatch = " load asset type error.... ";
    constexpr std::string_view Mismatch = " load asset type error....  ";
    if (const Ref<AssetLoadRequest> pending = FindPending(bundlePath, assetName)) {
        Attach(pending, type, callback, low ? Mismatch : PendingMismatch);
        return handle;
    }
    // Waiting background requests are not in the address index, so this is a linear search through
    // the list.
    const auto waiting = std::ranges::find_if(
        _lowPriorityLoadingLst, [&](const auto& request) { return Matches(request, bundlePath, assetName); });
    if (waiting != _lowPriorityLoadingLst.end()) {
        const Ref<AssetLoadRequest> request = *waiting;
        // A normal load names no address when it takes a waiting background request along.
        Attach(request, type, callback, low ? Mismatch : PendingMismatch, low);
        if (!low) {
            // A normal load takes a waiting background request along into the normal queue.
            _lowPriorityLoadingLst.erase(waiting);
            Enqueue(request);
        }
        return handle;
    }
    // The handle can still carry a request that none of the lookups found, since
    // UnloadAssetService clears the queues without touching the handles. It is used again,
    // together with the callbacks it holds.
    Ref<AssetLoadRequest> request = handle->LoadRequest;
    if (request) {
        Attach(request, type, callback, Mismatch);
    } else {
        request = RequestOf(handle, type, callback);
    }
    // A background request goes into the list without an index entry; Pump adds the entry when a
    // channel takes it.
    if (low) {
        _lowPriorityLoadingLst.push_back(request);
    } else {
        Enqueue(request);
    }
    return handle;
}

// Finds or creates the one handle of an address. Queued loads revive an existing handle with
// Reset, synchronous ones leave it as it is. The cacheable flag takes effect for a new handle
// alone; an existing one keeps what it was created with.
Ref<LoadedAsset> AssetService::HandleOf(const std::string& bundlePath, const std::string& assetName,
                                        bool cacheable, bool revive) {
    const Ref<LoadedAssetContainer> container = ContainerOf(bundlePath);
    Ref<LoadedAsset> handle = container->GetLoaedAsset(assetName);
    if (!handle) {
        return container->NewLoaedAsset(bundlePath, assetName, cacheable, nullptr);
    }
    if (revive) {
        handle->Reset();
    }
    return handle;
}

// Loads within the call and uses neither queue nor channel. The handle comes back even when the
// bundle yields no object, so callers check IsLoaded(); null is returned for an empty path or
// name.
Ref<LoadedAsset> AssetService::LoadAssetSync(const std::string& bundlePath, const std::string& assetName,
                                             const Engine::Type& type, bool cacheable) {
    if (IsRefused(bundlePath, assetName, {})) {
        return nullptr;
    }
    const Ref<LoadedAsset> handle = HandleOf(bundlePath, assetName, cacheable, false);
    if (handle->IsLoaded()) {
        return handle;
    }
    // This request enters no queue. SetUp gets the handle, and the object is put into the handle
    // directly below.
    const auto request = Engine::New<TSAssetLoadRequestTyped>();
    request->SetUp(bundlePath, assetName, type, {}, handle);
    handle->SetAsset(AssetBundleManager::LoadAssetSync(bundlePath, assetName, type));
    return handle;
}

// Files an object that was loaded elsewhere under an address, so later loads of that address find
// it. If the address is already loaded, its object stays, the given one is not taken over, and the
// existing handle is returned with a warning.
Ref<LoadedAsset> AssetService::AddOtherLoadedAsset(const Ref<Engine::EngineObject>& object,
                                                   const std::string& bundlePath,
                                                   const std::string& assetName, const Engine::Type& type) {
    const Ref<LoadedAsset> handle = HandleOf(bundlePath, assetName, false, false);
    if (handle->IsLoaded()) {
        Diagnostic::Warn(Engine::Format(" bundlePath :{0}  exist loaed asset", bundlePath), true);
        return handle;
    }
    const auto request = Engine::New<TSAssetLoadRequestTyped>();
    request->SetUp(bundlePath, assetName, type, {}, handle);
    handle->SetAsset(object);
    return handle;
}

Ref<AssetBundleLoadRequest> AssetService::LoadAssetBundle(const std::string& bundlePath,
                                                          const AssetBundleLoadCallback& callback) {
    // The result is not needed, but the entry is: UnloadUnusedAssetOrBundle and UnloadAll reach
    // bundles through this dictionary and would pass over one without a container.
    ContainerOf(bundlePath);
    const Ref<AssetBundleLoadRequest> request = AssetBundleLoadRequest::Get();
    // The empty asset name marks a request for the bundle as a whole. Each call queues a request
    // of its own, even when one for the same bundle is pending.
    request->SetUp(bundlePath, "");
    if (callback) {
        request->AddCB(callback);
    }
    Enqueue(request);
    return request;
}

Ref<LoadedAsset> AssetService::LoadAssetObject(const std::string& bundlePath, const std::string& assetName,
                                               const AssetLoadCallback& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), callback, false);
}

// The type argument and the callback's type have to agree, since Untyped turns the callback into
// the general form that the request stores. The other typed forms follow the same pattern.
Ref<LoadedAsset> AssetService::LoadAssetGameObject(const std::string& bundlePath,
                                                   const std::string& assetName,
                                                   const AssetLoadCallbackOf<Engine::SceneObject>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::SceneObject>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadTextAsset(const std::string& bundlePath, const std::string& assetName,
                                             const AssetLoadCallbackOf<Engine::TextAsset>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::TextAsset>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadTexture2DAsset(const std::string& bundlePath, const std::string& assetName,
                                                  const AssetLoadCallbackOf<Engine::Texture2D>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::Texture2D>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadMeshAsset(const std::string& bundlePath, const std::string& assetName,
                                             const AssetLoadCallbackOf<Engine::Mesh>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::Mesh>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadSpriteAsset(const std::string& bundlePath, const std::string& assetName,
                                               const AssetLoadCallbackOf<Engine::Sprite>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(), Untyped(callback), false);
}

Ref<LoadedAsset>
AssetService::LoadSpriteAtlasAsset(const std::string& bundlePath, const std::string& assetName,
                                   const AssetLoadCallbackOf<Engine::SpriteAtlas>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::SpriteAtlas>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadSpriteAssetSync(const std::string& bundlePath,
                                                   const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(), false);
}

Ref<LoadedAsset> AssetService::LoadSpriteAtlasAssetSync(const std::string& bundlePath,
                                                        const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::SpriteAtlas>(), false);
}

Ref<LoadedAsset> AssetService::LoadAudioAsset(const std::string& bundlePath, const std::string& assetName,
                                              const AssetLoadCallbackOf<Engine::AudioClip>& callback) {
    return LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::AudioClip>(), Untyped(callback), false);
}

Ref<LoadedAsset> AssetService::LoadTexture2DAssetSync(const std::string& bundlePath,
                                                      const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::Texture2D>(), false);
}

Ref<LoadedAsset> AssetService::LoadMeshAssetSync(const std::string& bundlePath,
                                                 const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::Mesh>(), false);
}

Ref<LoadedAsset> AssetService::LoadAudioAssetSync(const std::string& bundlePath,
                                                  const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::AudioClip>(), false);
}

Ref<LoadedAsset> AssetService::LoadAssetObjectBackGround(const std::string& bundlePath,
                                                         const std::string& assetName,
                                                         const AssetLoadCallback& callback) {
    return LoadAssetBackground(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), callback);
}

Ref<LoadedAsset> AssetService::LoadObjectAssetSync(const std::string& bundlePath,
                                                   const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), false);
}

Ref<LoadedAsset> AssetService::LoadGameObjectAssetSync(const std::string& bundlePath,
                                                       const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::SceneObject>(), false);
}

Ref<LoadedAsset> AssetService::LoadTextAssetSync(const std::string& bundlePath,
                                                 const std::string& assetName) {
    return LoadAssetSync(bundlePath, assetName, Engine::TypeOf<Engine::TextAsset>(), false);
}

// Accepts EngineObject and the seven types listed, compared by identity, so a type derived from
// one of them is not accepted. Anything else throws before a handle or a request is made.
Ref<LoadedAsset> AssetService::LoadTypedAssetObject(const std::string& bundlePath,
                                                    const std::string& assetName, const Engine::Type& type,
                                                    const AssetLoadCallback& callback) {
    if (&type == &Engine::TypeOf<Engine::EngineObject>()) {
        return LoadAssetObject(bundlePath, assetName, callback);
    }
    const std::array<const Engine::Type*, 7> supported = {
        &Engine::TypeOf<Engine::SceneObject>(), &Engine::TypeOf<Engine::TextAsset>(),
        &Engine::TypeOf<Engine::Texture2D>(),   &Engine::TypeOf<Engine::Sprite>(),
        &Engine::TypeOf<Engine::Mesh>(),        &Engine::TypeOf<Engine::AudioClip>(),
        &Engine::TypeOf<Engine::SpriteAtlas>()};
    if (std::ranges::find(supported, &type) != supported.end()) {
        return LoadAsset(bundlePath, assetName, type, callback, false);
    }
    throw Engine::InvalidOperationError("LoadTypedAssetObject does not support the type " + type.FullName());
}

void AssetService::LoadAssetObjects(Ref<Engine::LuaTable> table,
                                    Engine::Delegate<void(Ref<Engine::LuaTable>)> callback) {
    Engine::Console::Log("AssetService ready load objects ...");
    OvaneRoutine::StartRoutine(*this, LoadAssetObjectsImpl(std::move(table), std::move(callback)));
}

// Not a coroutine itself: it checks the table and returns the steps of LoadObjects. A key or value
// that is not text therefore throws straight out of LoadAssetObjects, before a routine is started.
// A null table counts as an empty one.
Engine::Steps AssetService::LoadAssetObjectsImpl(Ref<Engine::LuaTable> table,
                                                 Engine::Delegate<void(Ref<Engine::LuaTable>)> callback) {
    Engine::OrderedMap<std::string, std::string> addresses;
    if (table) {
        for (const auto& [key, value] : table->Entries()) {
            if (!key.IsString() || !value.IsString()) {
                throw Engine::ArgumentError("LoadAssetObjects takes a table of texts");
            }
            addresses[key.ToString()] = value.ToString();
        }
    }
    // The lambda holds its own reference to the table, which must last until the loads are over,
    // possibly many frames later.
    return LoadObjects(std::move(addresses),
                       [table, callback](Engine::OrderedMap<std::string, Ref<LoadedAsset>> loaded) {
                           for (const auto& [field, handle] : loaded) {
                               // The handle replaces the address text under the same key. A field
                               // whose load failed is not in the result and so keeps its text,
                               // which lets the script tell the two apart.
                               table->Set(field, handle);
                           }
                           callback.CallIfSet(table);
                       });
}

void AssetService::LoadAssetObjects(
    Engine::OrderedMap<std::string, std::string> table,
    Engine::Delegate<void(Engine::OrderedMap<std::string, Ref<LoadedAsset>>)> callback) {
    Engine::Console::Log("AssetService ready load objects ...");
    OvaneRoutine::StartRoutine(*this, LoadObjects(std::move(table), std::move(callback)));
}

// Loads the entries one after another; the next starts when the one before has succeeded or
// failed. Both arguments are taken by value because the routine lives on across frames, after the
// caller's own objects may be gone. Failed entries are left out of the map given to the callback.
Engine::Steps AssetService::LoadObjects(
    Engine::OrderedMap<std::string, std::string> table,
    Engine::Delegate<void(Engine::OrderedMap<std::string, Ref<LoadedAsset>>)> callback) {
    Engine::Console::Log(Engine::Format("AssetService start load objects[{0}] ...", table.size()));
    Engine::OrderedMap<std::string, Ref<LoadedAsset>> loaded;
    for (const auto& [field, address] : table) {
        Engine::Console::Log("start load " + field + "...");
        // The first bar divides the address. For "ui/icons|star" it is at 8, so the bundle is
        // characters 0 to 7 and the asset starts at 9; a further bar would belong to the asset
        // name.
        const std::size_t bar = address.find('|');
        if (bar == std::string::npos) {
            Engine::Console::LogError("load " + field + ": the address " + address + " has no \"|\"");
            continue;
        }
        // The request may outlive this routine, so its callback shares the flag rather than pointing into it.
        const auto isOver = std::make_shared<bool>(false);
        const Ref<LoadedAsset> handle =
            LoadAssetObject(address.substr(0, bar), address.substr(bar + 1),
                            [isOver](Ref<Engine::EngineObject>, std::string) { *isOver = true; });
        // Waits even for an asset that is already loaded, because its callback is delayed as well.
        // A refused load returns a null handle and skips the wait.
        while (handle && !*isOver) {
            co_yield Engine::NextFrame;
        }
        // The flag says that the load has ended, not that it went well, so the handle is asked as
        // well.
        if (!handle || !handle->IsLoaded()) {
            // A load that failed must not hold up the others.
            Engine::Console::LogError("load " + field + " failed: " + address);
            continue;
        }
        loaded[field] = handle;
        Engine::Console::Log("load " + field + "：" + handle->Asset()->ToString());
    }
    Engine::Console::Log("LoadAssetObjectsImpl over!");
    callback.CallIfSet(std::move(loaded));
}

void AssetService::UnloadAssetBundle(const std::string& bundlePath) {
    // Used for the queue and for the channels; a free channel is a null request, hence the test.
    const auto isOfBundle = [&](const Ref<AssetLoadRequest>& request) {
        return request && request->AssetBundlePath == bundlePath;
    };
    if (std::ranges::any_of(_LoadingQueue, isOfBundle) ||
        std::ranges::any_of(_channelConcurrency, isOfBundle)) {
        Diagnostic::Error(Engine::Format(" assetbundle{0} in loading can not unload ", bundlePath), true);
    }
    AssetBundleManager::UnloadAssetBundle(bundlePath);
}

// Goes straight to the manager, without the look at queue and channels that UnloadAssetBundle
// takes.
void AssetService::UnLoadAssetBundle(const std::string& path) {
    AssetBundleManager::UnloadAssetBundle(path);
}

// Disposes the container but leaves it in the dictionary and does not unload the bundle. Later
// loads of this path use the same container again.
void AssetService::UnLoadBundleAllAsset(const std::string& bundlePath) {
    if (const auto found = _BundleAssetContainerDict.find(bundlePath);
        found != _BundleAssetContainerDict.end()) {
        found->second->Dispose();
    }
}

void AssetService::UnloadUnusedLoadedAsset() {
    // Walks a copy of the dictionary, so an entry added or erased while a container unloads does
    // not disturb the loop. The two unload methods below do the same.
    for (const auto& [path, container] : ContainerMap(_BundleAssetContainerDict)) {
        container->UnloadUnusedAsset(0);
    }
}

// The order matters: unused assets are disposed first, then dead handles are taken out, and a
// bundle is unloaded once its container has no handle left. One surviving handle is enough to keep
// the bundle.
void AssetService::UnloadUnusedAssetOrBundle() {
    UnloadUnusedLoadedAsset();
    std::vector<std::string> emptied;
    for (const auto& [path, container] : ContainerMap(_BundleAssetContainerDict)) {
        // Goes from the last index down, because a removal shifts the handles behind it. With
        // three handles, taking out index 2 leaves 0 and 1 where they were.
        for (int index = container->Count() - 1; index >= 0; --index) {
            const Ref<LoadedAsset> handle = container->GetAllAsset()[index];
            // A handle that a load has revived since its disposal (a load call resets it; a synchronous
            // load or the asset cache gives it its object back) serves that load and stays the address's one
            // handle. The unused ones among them were disposed again just above.
            if (handle->IsDisposed() && !handle->isAlive && !handle->IsLoaded()) {
                // Cleared before the removal so that code still holding this handle does not keep
                // the object or the request alive through it.
                handle->assetWeakRef = nullptr;
                handle->SetAsset(nullptr);
                handle->LoadRequest = nullptr;
                container->RemoveLoadedAsset(index);
            }
        }
        if (container->Count() == 0) {
            container->Dispose();
            UnloadAssetBundle(path);
            emptied.push_back(path);
        }
    }
    // Once the entry is gone, ContainerOf makes a new container the next time this path is loaded.
    for (const std::string& path : emptied) {
        _BundleAssetContainerDict.erase(path);
    }
}

// Each container is disposed before its bundle is unloaded. Handles held elsewhere are no longer
// found through the service afterwards, so a new load of the same address makes a new handle.
// Queues and channels are not touched.
void AssetService::UnloadAll() {
    for (const auto& [path, container] : ContainerMap(_BundleAssetContainerDict)) {
        container->Dispose();
        UnloadAssetBundle(path);
    }
    _BundleAssetContainerDict.clear();
}

// Drops what has not started yet, and the delayed callbacks with it. Requests that sit in a
// channel stay there.
void AssetService::UnloadAssetService() {
    _lowPriorityLoadingLst.clear();
    _LoadingQueue.clear();
    _pendingByAddress.clear();
    // The index was emptied as a whole, so the requests still in channels are entered again;
    // without that, a new load of such an address would start a second request instead of joining.
    for (const auto& request : _channelConcurrency) {
        if (request) {
            _pendingByAddress[AddressOf(request->AssetBundlePath, request->AssetName)] = request;
        }
    }
    _callbackDelyEexList.clear();
    _callbackDelyEexCopyList.clear();
}

void AssetService::UnloadAssetBundleManager() {
    AssetBundleManager::UnloadAllAssetBundle();
    AssetBundleManager::UnloadAssetBundleMananger();
}

// The cache belongs to the container class, not to one container, so this reaches across bundles.
void AssetService::ClearCacheAssets() {
    LoadedAssetContainer::ClearAssetCache();
}

// Looks up without creating a container or reviving the handle. Despite the name, the handle may
// still be waiting for its object; null means that the address has no handle.
Ref<LoadedAsset> AssetService::GetLoadedAsset(const std::string& bundlePath, const std::string& assetName) {
    const auto found = _BundleAssetContainerDict.find(bundlePath);
    return found == _BundleAssetContainerDict.end() ? nullptr : found->second->GetLoaedAsset(assetName);
}

bool AssetService::CheckAssetBundleExist(const std::string& bundlePath) {
    return AssetBundleManager::CheckAssetBundleExist(bundlePath);
}

// Counts waiting requests, busy channels and a level load. The Unloading state and delayed
// callbacks alone do not make it true.
bool AssetService::Loading() const {
    return !_LoadingQueue.empty() || !_lowPriorityLoadingLst.empty() ||
           std::ranges::any_of(_channelConcurrency,
                               [](const auto& request) { return static_cast<bool>(request); }) ||
           _CurentUpdate == State::LevelLoading;
}

int AssetService::BusyChannelCount() const {
    return static_cast<int>(std::ranges::count_if(
        _channelConcurrency, [](const auto& request) { return static_cast<bool>(request); }));
}

int AssetService::LowPriorityChannelCount() const {
    int count = 0;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // The flag keeps its last value after a channel is freed, so it counts only together with
        // an occupied slot.
        count += _channelConcurrency[channel] && _isLowPriority[channel] ? 1 : 0;
    }
    return count;
}

// New requests start in the Loading state alone; in the other states they stay queued until the
// state returns to Loading. Delayed callbacks run whatever the state, since their assets are
// already loaded.
void AssetService::Tick() {
    switch (_CurentUpdate) {
    case State::None:
        break;
    case State::Loading:
        Pump();
        break;
    case State::LevelLoading:
        // A missing routine counts as finished, so the service cannot stay stuck in this state.
        if (!_OvaneCoro || !_OvaneCoro->EngineRoutine() || _OvaneCoro->EngineRoutine()->IsDone()) {
            _OvaneCoro = nullptr;
            _CurentUpdate = State::Loading;
        }
        break;
    case State::Unloading:
        StepUnloading();
        break;
    }
    RunDelayedCallbacks();
}

// Runs the callbacks collected since the last run, so an asset found loaded after Tick need not
// wait for the next Tick.
void AssetService::LateTick() {
    RunDelayedCallbacks();
}

// Takes each channel through one step: fill it if free, then either start its request or check the
// running one. A request starts in the pass that fills the slot but is seen as done in a later
// pass at the earliest, and a freed slot is filled again in the next pass.
void AssetService::Pump() {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        Ref<AssetLoadRequest>& slot = _channelConcurrency[channel];
        // The normal queue has first choice of a free slot. The _loadConcurrency switch holds back
        // this queue and not the background list.
        if (!slot && _loadConcurrency && !_LoadingQueue.empty()) {
            slot = std::move(_LoadingQueue.front());
            _LoadingQueue.pop_front();
            _isLowPriority[channel] = false;
        }
        // Background requests may use the lowest channels alone: with _lowPriorityChannelNumber at
        // 2, that is channels 0 and 1, and then only if the normal queue left the slot free.
        if (!slot && channel < _lowPriorityChannelNumber && !_lowPriorityLoadingLst.empty()) {
            slot = std::move(_lowPriorityLoadingLst.front());
            _lowPriorityLoadingLst.pop_front();
            _isLowPriority[channel] = true;
            // In a channel it is pending like any other, so a normal load of the address joins it.
            _pendingByAddress[AddressOf(slot->AssetBundlePath, slot->AssetName)] = slot;
        }
        if (!slot) {
            continue;
        }
        if (slot->mLoadOperation) {
            if (slot->mLoadOperation->IsDone()) {
                FreeChannel(slot)->OnLoadSuccessful();
            }
            continue;
        }
        // No operation means that the load could not start. The channel is freed at once, so a
        // failed request does not block it.
        if (Ref<AssetBundleLoadOperation> operation = slot->RequestLoad()) {
            slot->mLoadOperation = std::move(operation);
        } else {
            FreeChannel(slot)->OnLoadFailed();
        }
    }
}

void AssetService::RunDelayedCallbacks() {
    _callbackDelyEexCopyList.insert(_callbackDelyEexCopyList.end(), _callbackDelyEexList.begin(),
                                    _callbackDelyEexList.end());
    _callbackDelyEexList.clear();
    // The list is taken out before the loop, so a callback that asks for another loaded asset adds
    // to the member list for the next run instead of changing the one being walked.
    for (const Ref<LoadedAsset>& handle : std::exchange(_callbackDelyEexCopyList, {})) {
        // A handle may have been unloaded since it was listed; it is then passed over and its
        // callbacks are not run here.
        if (handle->IsLoaded() && handle->LoadRequest) {
            handle->LoadRequest->DoDoneAction();
        }
    }
}

// Finishes what is done without filling slots again, which is how the channels run empty before an
// unload. True means that at least one operation is still running; slots without an operation do
// not count.
bool AssetService::FinishDoneChannels() {
    bool isRunning = false;
    for (Ref<AssetLoadRequest>& slot : _channelConcurrency) {
        if (!slot || !slot->mLoadOperation) {
            continue;
        }
        if (slot->mLoadOperation->IsDone()) {
            FreeChannel(slot)->OnLoadSuccessful();
        } else {
            isRunning = true;
        }
    }
    return isRunning;
}

// Ends when no started operation is left. While the state is Unloading or LevelLoading Tick does
// not pump, so no new ones are added from the queues meanwhile.
Engine::Steps AssetService::UnloadPreparation() {
    while (FinishDoneChannels()) {
        co_yield Engine::NextFrame;
    }
}

// Accepted in the Loading state alone; otherwise a warning is logged and the request is dropped,
// not remembered for later.
void AssetService::RequestUnloadOvaneUnusedAsset() {
    if (_CurentUpdate != State::Loading) {
        Diagnostic::Warn(" current loading state can not unload asset.... ", true);
        return;
    }
    _CurentUpdate = State::Unloading;
    _unloadPrepareCoro = Routine::StartRoutine(UnloadPreparation());
    _assetUnloading = true;
}

// Spreads the unload over several Ticks: first the preparation, one step per Tick, until the
// channels are empty, then the engine's unload is started, then it is polled. Pumping resumes when
// that operation is done.
void AssetService::StepUnloading() {
    if (_unloadPrepareCoro && !_unloadPrepareCoro->IsFinished()) {
        _unloadPrepareCoro->Run();
        return;
    }
    if (!_unloadAssetOperation) {
        _unloadAssetOperation = Engine::Resources::UnloadUnusedAssets();
        return;
    }
    if (_unloadAssetOperation->IsDone()) {
        _unloadAssetOperation = nullptr;
        _unloadPrepareCoro = nullptr;
        _CurentUpdate = State::Loading;
        _assetUnloading = false;
    }
}

// A second level load is turned down while one is running. The routine is stored before the state
// changes, because Tick ends the LevelLoading state as soon as it finds no running routine.
void AssetService::loadLevel(const std::string& bundlePath, const std::string& levelName) {
    if (_CurentUpdate == State::LevelLoading) {
        Diagnostic::Error(" current in level loading... ", true);
        return;
    }
    _OvaneCoro = OvaneRoutine::StartRoutine(*this, LoadLevel(bundlePath, levelName, false, false));
    _CurentUpdate = State::LevelLoading;
}

// Takes over from an asset unload that may be under way. StepUnloading is not called while a level
// loads, so a started engine unload is awaited here, the unload fields are reset here, and the
// channels are then drained by a fresh preparation.
Engine::Steps AssetService::PrapareLevelload() {
    if (_unloadPrepareCoro && !_unloadPrepareCoro->IsFinished()) {
        Diagnostic::Warn(" current in Unload Ovane UnusedAsset... ", true);
    }
    if (_unloadAssetOperation && !_unloadAssetOperation->IsDone()) {
        co_yield _unloadAssetOperation;
    }
    _unloadPrepareCoro = nullptr;
    _unloadAssetOperation = nullptr;
    _assetUnloading = false;
    co_yield UnloadPreparation();
}

// Lists the bundles and their asset names as text. The number in the first line counts the
// dictionary's entries, whereas the bracketed index runs over the containers that are shown, so a
// null entry would make the two differ.
std::string AssetService::ToStructString() const {
    std::string text = "AssetService:" + std::to_string(_BundleAssetContainerDict.size()) + "\n\n";
    int bundleIndex = 0;
    for (const auto& [path, container] : _BundleAssetContainerDict) {
        if (!container) {
            continue;
        }
        text += "[" + std::to_string(bundleIndex++) +
                "]Bundle:" + container->GetShortBundlePath(ShortPathLength) + "\n";
        int assetIndex = 0;
        for (const auto& handle : container->GetAllAsset()) {
            text += " " + std::to_string(assetIndex++) + ")" + handle->AssetName + "\n";
        }
        text += "\n";
    }
    return text + "\n";
}

} // namespace ZqFrame
