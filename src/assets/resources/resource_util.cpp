/*
 * Front door for loading assets by bundle and asset name, or by one "bundle|asset" address.
 * Asynchronous and synchronous loads go to the `AssetService`, and the handle that comes back is
 * put into the shared cache or counted for an owner's release list through `Hold`. The typed
 * variants only choose the type and end in `LoadAssetToReleaseList` or its synchronous twin.
 * Without a service, loads answer none and their callbacks are not attached.
 * `AssetsReferenceService` instead counts handles by tag, until the tag is cleared.
 */
#include "assets/resources/resource_util.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/zq_asset_database.h"
#include "core/log/diagnostic.h"
#include "core/objects/behaviour_hooks.h"
#include "core/services/services.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "scene/scene_object.h"

namespace ZqFrame {
namespace {

using Engine::Ref;

// Handed to the one `ObjectCache` when it is created, on the first use of `ResourceCache`.
constexpr int CacheCapacity = 50;
// The count that `isAssetBundleLoaded` writes into a bundle it finds.
constexpr int LoadedBundleCount = 10;

/// `ZqBehaviour`'s loads into its own release list.
[[maybe_unused]] const bool loadsForComponents =
    (BehaviourHooks::hooks.loadAsset = ResourceUtil::LoadAssetToReleaseList, true);

} // namespace

// Created on first use and never deleted, so code that runs during static destruction at exit can
// still reach the cache.
ObjectCache& ResourceUtil::ResourceCache() {
    static ObjectCache& cache = *new ObjectCache(CacheCapacity);
    return cache;
}

// Looked up anew on each call, so a service registered or replaced later is picked up. The answer
// is none when nothing is registered or the registered service is not an `AssetService`, so
// callers have to test it.
Ref<AssetService> ResourceUtil::Service() {
    return Services::GetService<IAssetService>().As<AssetService>();
}

// "ui|icon" gives "ui" and "icon". The number of parts is not checked here; callers must do that
// before they index the result.
std::vector<std::string> ResourceUtil::SplitPathAndName(const std::string& address) {
    return Engine::Split(address, "|");
}

// The handle goes into the cache and into no release list, and no count is taken here for the
// caller. A caller that needs the asset for a certain time should use the release list variants,
// which retain it.
Ref<LoadedAsset> ResourceUtil::LoadAssetToCache(const std::string& bundlePath, const std::string& assetName,
                                                const AssetLoadCallback& callback, const Engine::Type& type) {
    const auto service = Service();
    const Ref<LoadedAsset> handle =
        service ? service->LoadAsset(bundlePath, assetName, type, callback, true) : nullptr;
    if (handle) {
        ResourceCache().AddToCache(handle);
    }
    return handle;
}

// Asks for the base type `Texture`, so textures other than 2D ones fit too; the release list
// variants ask for `Texture2D`.
Ref<LoadedAsset> ResourceUtil::LoadTextureAssetToCache(const std::string& bundlePath,
                                                       const std::string& assetName,
                                                       const AssetLoadCallback& callback) {
    return LoadAssetToCache(bundlePath, assetName, callback, Engine::TypeOf<Engine::Texture>());
}

Ref<LoadedAsset> ResourceUtil::LoadSpriteAssetToCache(const std::string& bundlePath,
                                                      const std::string& assetName,
                                                      const AssetLoadCallback& callback) {
    return LoadAssetToCache(bundlePath, assetName, callback, Engine::TypeOf<Engine::Sprite>());
}

// Takes no type and no callback: the service loads the asset as a plain object, and the caller
// reads it from the returned handle.
Ref<LoadedAsset> ResourceUtil::LoadAssetToCacheSync(const std::string& bundlePath,
                                                    const std::string& assetName) {
    const auto service = Service();
    const Ref<LoadedAsset> handle = service ? service->LoadObjectAssetSync(bundlePath, assetName) : nullptr;
    if (handle) {
        ResourceCache().AddToCache(handle);
    }
    return handle;
}

void ResourceUtil::RemoveAssetFromCache(const Ref<LoadedAsset>& handle) {
    ResourceCache().removeFromCache(handle);
}

// Takes one count per call and, when there is an owner, records the handle once for it. The two
// must stay paired: the same handle held twice has two counts and two entries, so releasing once
// per entry balances out. Without an owner the count is still taken, and the caller has to give it
// back. An empty handle changes nothing.
void ResourceUtil::Hold(const Ref<LoadedAsset>& handle, const Engine::Ref<IReleaseList>& owner) {
    if (!handle) {
        return;
    }
    ExtendRefCount::Retain(*handle);
    if (owner) {
        // The list is optional and is made on the first hold, so an owner that never loads
        // anything has none.
        std::optional<ReleaseList>& list = owner->EditReleaseList();
        if (!list) {
            list.emplace();
        }
        list->push_back(handle);
    }
}

// The common end of the asynchronous variants. `Hold` accepts the none that a missing service or a
// refused load leaves behind, so no test is needed in between. The returned handle may still be
// loading; `callback` tells when the asset is there.
Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseList(const std::string& bundlePath,
                                                      const std::string& assetName, const Engine::Type& type,
                                                      const AssetLoadCallback& callback,
                                                      const Engine::Ref<IReleaseList>& owner) {
    const auto service = Service();
    const Ref<LoadedAsset> handle =
        service ? service->LoadAsset(bundlePath, assetName, type, callback, true) : nullptr;
    Hold(handle, owner);
    return handle;
}

// The common end of the synchronous variants. There is no callback: the caller takes the asset
// from the handle, which is counted and recorded just as in the asynchronous form.
Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseListSync(const std::string& bundlePath,
                                                          const std::string& assetName,
                                                          const Engine::Type& type,
                                                          const Engine::Ref<IReleaseList>& owner) {
    const auto service = Service();
    const Ref<LoadedAsset> handle =
        service ? service->LoadAssetSync(bundlePath, assetName, type, false) : nullptr;
    Hold(handle, owner);
    return handle;
}

// An address without a bar has fewer than two parts and loads nothing; the callback is then
// dropped without being called. Parts after the second are ignored, so "ui|icon|x" loads "icon"
// from "ui", whereas `AssetContainer::LoadAsset` refuses it.
Ref<LoadedAsset> ResourceUtil::ByAddress(const std::string& address, const Engine::Type& type,
                                         const AssetLoadCallback& callback,
                                         const Engine::Ref<IReleaseList>& owner) {
    const std::vector<std::string> parts = SplitPathAndName(address);
    if (parts.size() < 2) {
        return nullptr;
    }
    return LoadAssetToReleaseList(parts[0], parts[1], type, callback, owner);
}

// Follows the same address rule as `ByAddress`: fewer than two parts answer none.
Ref<LoadedAsset> ResourceUtil::SyncByAddress(const std::string& address, const Engine::Type& type,
                                             const Engine::Ref<IReleaseList>& owner) {
    const std::vector<std::string> parts = SplitPathAndName(address);
    if (parts.size() < 2) {
        return nullptr;
    }
    return LoadAssetToReleaseListSync(parts[0], parts[1], type, owner);
}

// `EngineObject` is the base of the loadable types, so the asset is taken whatever its kind. The
// callback has to find out itself what it received.
Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseListObject(const std::string& bundlePath,
                                                            const std::string& assetName,
                                                            const AssetLoadCallback& callback,
                                                            const Engine::Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), callback,
                                  owner);
}

// For templates: the callback receives the loaded `SceneObject` itself, not an instance placed in
// a scene.
Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseListGameObject(const std::string& bundlePath,
                                                                const std::string& assetName,
                                                                const AssetLoadCallback& callback,
                                                                const Engine::Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::SceneObject>(), callback,
                                  owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTexture2DAssetToReleaseList(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const AssetLoadCallback& callback,
                                                               const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::Texture2D>(), callback,
                                  owner);
}

// Unlike the form with two names, this one can answer none because of the address alone, and then
// `callback` never runs.
Ref<LoadedAsset> ResourceUtil::LoadTexture2DAssetToReleaseList(const std::string& address,
                                                               const AssetLoadCallback& callback,
                                                               const Ref<IReleaseList>& owner) {
    return ByAddress(address, Engine::TypeOf<Engine::Texture2D>(), callback, owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTextAssetAssetToReleaseList(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const AssetLoadCallback& callback,
                                                               const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::TextAsset>(), callback,
                                  owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTextAssetAssetToReleaseList(const std::string& address,
                                                               const AssetLoadCallback& callback,
                                                               const Ref<IReleaseList>& owner) {
    return ByAddress(address, Engine::TypeOf<Engine::TextAsset>(), callback, owner);
}

// Asks for `Sprite` and not for the texture behind it, so the callback gets an object it can show
// without converting it.
Ref<LoadedAsset> ResourceUtil::LoadSpriteAssetToReleaseList(const std::string& bundlePath,
                                                            const std::string& assetName,
                                                            const AssetLoadCallback& callback,
                                                            const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(), callback, owner);
}

Ref<LoadedAsset> ResourceUtil::LoadSpriteAssetToReleaseList(const std::string& address,
                                                            const AssetLoadCallback& callback,
                                                            const Ref<IReleaseList>& owner) {
    return ByAddress(address, Engine::TypeOf<Engine::Sprite>(), callback, owner);
}

Ref<LoadedAsset> ResourceUtil::LoadMeshAssetToReleaseList(const std::string& bundlePath,
                                                          const std::string& assetName,
                                                          const AssetLoadCallback& callback,
                                                          const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseList(bundlePath, assetName, Engine::TypeOf<Engine::Mesh>(), callback, owner);
}

Ref<LoadedAsset> ResourceUtil::LoadMeshAssetToReleaseList(const std::string& address,
                                                          const AssetLoadCallback& callback,
                                                          const Ref<IReleaseList>& owner) {
    return ByAddress(address, Engine::TypeOf<Engine::Mesh>(), callback, owner);
}

// The untyped form for callers that learn the kind of asset only after loading it.
Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseListSyncObject(const std::string& bundlePath,
                                                                const std::string& assetName,
                                                                const Engine::Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::EngineObject>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadAssetToReleaseListSyncGameObject(const std::string& bundlePath,
                                                                    const std::string& assetName,
                                                                    const Engine::Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::SceneObject>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTexture2DAssetToReleaseListSync(const std::string& bundlePath,
                                                                   const std::string& assetName,
                                                                   const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::Texture2D>(), owner);
}

// A malformed address answers none here as well, so the result has to be tested before it is used.
Ref<LoadedAsset> ResourceUtil::LoadTexture2DAssetToReleaseListSync(const std::string& address,
                                                                   const Ref<IReleaseList>& owner) {
    return SyncByAddress(address, Engine::TypeOf<Engine::Texture2D>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTextAssetToReleaseListSync(const std::string& bundlePath,
                                                              const std::string& assetName,
                                                              const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::TextAsset>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadTextAssetToReleaseListSync(const std::string& address,
                                                              const Ref<IReleaseList>& owner) {
    return SyncByAddress(address, Engine::TypeOf<Engine::TextAsset>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadSpriteAssetToReleaseListSync(const std::string& bundlePath,
                                                                const std::string& assetName,
                                                                const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::Sprite>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadSpriteAssetToReleaseListSync(const std::string& address,
                                                                const Ref<IReleaseList>& owner) {
    return SyncByAddress(address, Engine::TypeOf<Engine::Sprite>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadMeshAssetToReleaseListSync(const std::string& bundlePath,
                                                              const std::string& assetName,
                                                              const Ref<IReleaseList>& owner) {
    return LoadAssetToReleaseListSync(bundlePath, assetName, Engine::TypeOf<Engine::Mesh>(), owner);
}

Ref<LoadedAsset> ResourceUtil::LoadMeshAssetToReleaseListSync(const std::string& address,
                                                              const Ref<IReleaseList>& owner) {
    return SyncByAddress(address, Engine::TypeOf<Engine::Mesh>(), owner);
}

// Reads an asset that is already there and never starts a load. An asset the service has no handle
// for answers none quietly; a handle that is still loading also answers none but logs an error,
// since the caller asked too early.
Ref<Engine::EngineObject> ResourceUtil::GetAsset(const std::string& bundlePath, const std::string& assetName,
                                                 const Engine::Type& type) {
    const Ref<LoadedAsset> handle = GetAssetByPathAndNameObject(bundlePath, assetName);
    if (!handle) {
        return nullptr;
    }
    if (!handle->IsLoaded()) {
        Diagnostic::Error(Engine::Format("{0}|{1}, is not loaded.", bundlePath, assetName), true);
        return nullptr;
    }
    return handle->GetAsset(type);
}

// Only looks the handle up: no count is taken, so a caller that keeps it must retain it or have it
// held by someone else.
Ref<LoadedAsset> ResourceUtil::GetAssetByPathAndNameObject(const std::string& bundlePath,
                                                           const std::string& assetName) {
    const auto service = Service();
    return service ? service->GetLoadedAsset(bundlePath, assetName) : nullptr;
}

// An address with fewer than two parts is answered with none before the service is asked.
Ref<LoadedAsset> ResourceUtil::GetAssetByPathAndNameObject(const std::string& address) {
    const std::vector<std::string> parts = SplitPathAndName(address);
    return parts.size() < 2 ? nullptr : GetAssetByPathAndNameObject(parts[0], parts[1]);
}

// More than a question: finding the bundle also changes its reference count. `error` is required
// by the lookup and not used.
bool ResourceUtil::isAssetBundleLoaded(const std::string& bundlePath) {
    std::string error;
    const auto loaded = AssetBundleManager::GetLoadedAssetBundle(bundlePath, error);
    if (loaded) {
        // The count is set, not raised: 1 becomes 10, and a second call leaves it at 10.
        loaded->m_ReferencedCount = LoadedBundleCount;
    }
    return static_cast<bool>(loaded);
}

// Without a service the answer is false, the same as for a bundle that doesn't exist.
bool ResourceUtil::isAssetBundleExist(const std::string& bundlePath) {
    const auto service = Service();
    return service && service->CheckAssetBundleExist(bundlePath);
}

// Compares the checksum recorded in the asset database with the expected one; the bundle's bytes
// are not read here.
bool ResourceUtil::VerifyAssetBundleCRC(const std::string& bundleName, std::uint32_t expected) {
    const auto desc = ZqAssetDatabase::Instance().GetAssetbundleDescAuto(bundleName);
    // A bundle without a description counts as 0. It therefore fails against an expected 123, with
    // a log entry, but passes against an expected 0.
    const std::uint32_t local = desc ? desc->CRC : 0;
    if (local == expected) {
        return true;
    }
    Diagnostic::Log("ResourceUtil.VerifyAssetBundleCRC CRC校验失败：" + bundleName +
                        "|localCrc: " + std::to_string(local) + " |destCrc: " + std::to_string(expected),
                    true);
    return false;
}

// Loads a bundle and then looks for one object in it, in this order: the template `assetName`, the
// sprite `spriteName` within `imageName`, the texture of `imageName`. `callback` gets the first
// one found, or none. `downloadCallback` runs only when the bundle is absent or its checksum
// differs, not when the object is missing from a good bundle. Without a service neither callback
// runs.
void ResourceUtil::LoadAsset(const std::string& bundleName, const Engine::Ref<IReleaseList>& owner,
                             const Engine::Delegate<void(Ref<Engine::EngineObject>)>& callback,
                             const std::string& assetName, const std::string& imageName,
                             const std::string& spriteName, const Engine::Action& downloadCallback,
                             std::uint32_t expectedCrc) {
    const Ref<AssetService> service = Service();
    if (!service) {
        return;
    }
    // Remembered now, because by the time the bundle is read an owner that has gone looks the same
    // as one never given. Only the latter still takes a count.
    const bool hasOwner = static_cast<bool>(owner);
    // The callback needs the request that `LoadAssetBundle` returns, which doesn't exist yet when
    // the callback is built. Both share this slot, and the assignment fills it.
    const auto request = std::make_shared<Ref<AssetBundleLoadRequest>>();
    *request = service->LoadAssetBundle(bundleName, [=](std::string) {
        const Ref<Engine::Bundle> bundle = (*request)->AB;
        // The bundle is tested first, and an expected checksum of 0 skips the comparison.
        const bool isGood = bundle && (expectedCrc == 0 || VerifyAssetBundleCRC(bundleName, expectedCrc));
        Ref<Engine::EngineObject> result;
        if (isGood) {
            const Ref<LoadedAsset> handle =
                assetName.empty() ? nullptr : service->LoadGameObjectAssetSync(bundleName, assetName);
            if (!handle) {
                Diagnostic::Error(
                    Engine::Format("ResourceUtil.LoadAsset: AssetService.LoadGameObjectAssetSync return "
                                   "null. assetBundlePath = {0}, prefabName = {1}",
                                   bundleName, assetName),
                    true);
            } else {
                // An owner that went while the bundle loaded takes no count: nobody would give it back.
                if (!hasOwner || owner) {
                    Hold(handle, owner);
                }
                result = handle->GetAsset(Engine::TypeOf<Engine::SceneObject>());
            }
            // Reached when there was no template. With sprites "a" and "b" in the image,
            // `spriteName` "b" gives that sprite; "c" matches nothing and falls through to the
            // texture below.
            if (!result && !imageName.empty()) {
                const auto assets = bundle->LoadAssetWithSubAssets(imageName);
                for (const Ref<Engine::EngineObject>& asset : assets) {
                    // Name and exact type are both required, since a texture may bear the same
                    // name as a sprite cut from it.
                    if (!spriteName.empty() && asset->Name() == spriteName &&
                        &asset->GetType() == &Engine::TypeOf<Engine::Sprite>()) {
                        result = asset;
                        break;
                    }
                }
                // Only the first entry is considered, and only if it is exactly a `Texture2D`;
                // otherwise the result stays none.
                if (!result && !assets.empty() &&
                    &assets.front()->GetType() == &Engine::TypeOf<Engine::Texture2D>()) {
                    result = assets.front();
                }
            }
        }
        // Runs on failure too, with none, and before `downloadCallback`, so the requester has its
        // answer before a download is asked for.
        callback.CallIfSet(result);
        Diagnostic::Log(
            Engine::Format("ResourceUtil LoadAsset needDownload: {0}|{1}", !isGood, !downloadCallback), true);
        if (!isGood) {
            downloadCallback.CallIfSet();
        }
    });
}

// Each tag holds a handle at most once, however often it is added, and so takes a single count for
// it. The same handle under two tags has two counts and stays retained until both are cleared.
void AssetsReferenceService::AddAssetRef(const std::string& tag, const Ref<LoadedAsset>& handle) {
    std::vector<Ref<LoadedAsset>>& list = _refAssetsDict[tag];
    if (!handle || std::ranges::find(list, handle) != list.end()) {
        return;
    }
    ExtendRefCount::Retain(*handle);
    list.push_back(handle);
}

// Gives back the one count that `AddAssetRef` took for each handle of the tag. An unknown tag
// changes nothing, and the tag itself stays, with an empty list.
void AssetsReferenceService::ClearAssetsRef(const std::string& tag) {
    const auto found = _refAssetsDict.find(tag);
    if (found == _refAssetsDict.end()) {
        return;
    }
    // The list is emptied before the first release, so clearing the tag again, even from within a
    // release, can't give a count back twice.
    for (const Ref<LoadedAsset>& handle : std::exchange(found->second, {})) {
        ExtendRefCount::Release(*handle);
    }
}

} // namespace ZqFrame
