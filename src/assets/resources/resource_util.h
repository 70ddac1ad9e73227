/*
 * Declares static load helpers that give back LoadedAsset handles and differ in who keeps a handle
 * alive: the shared cache, a release list passed in as owner, or the caller. Loads come in
 * callback forms, which report through an AssetLoadCallback, and in Sync forms, whose outcome is
 * read from the handle. Address overloads take one string in place of bundle path and asset name.
 * A second class holds handles under tags, apart from both the cache and the release lists.
 */
#pragma once

#include "assets/handles/object_cache.h"
#include "assets/requests/asset_bundle_load_request.h"
#include "assets/service/asset_service.h"

namespace ZqFrame {

/// Loads assets and ties their handles to an owner: a release list, or a small shared cache of 50.
/// An address is "bundle|asset". Main thread only.
class ZQ_CLASS ResourceUtil {
public:
    // Handed out by reference, so callers work on the one shared cache: an entry removed through
    // it is gone for the other users of the ToCache loads as well.
    ZQ_PROPERTY static ObjectCache& ResourceCache();

    // Two parts are expected, as in "ui/icons|star" for the bundle "ui/icons" and the asset
    // "star". The return type does not promise two, so check the size before indexing when the
    // address comes from data.
    static std::vector<std::string> SplitPathAndName(const std::string& address);

    /// Cacheable loads whose handle the shared cache keeps.
    static Engine::Ref<LoadedAsset>
    LoadAssetToCache(const std::string& bundlePath, const std::string& assetName,
                     const AssetLoadCallback& callback,
                     const Engine::Type& type = Engine::TypeOf<Engine::EngineObject>());
    // The method name settles the asset type, so there is no type argument; LoadAssetToCache falls
    // back to EngineObject when the type is left out.
    static Engine::Ref<LoadedAsset> LoadTextureAssetToCache(const std::string& bundlePath,
                                                            const std::string& assetName,
                                                            const AssetLoadCallback& callback);
    // AssetService keeps one handle per address, whatever the type. Asking for one address as a
    // texture in one place and as a sprite in another is logged as a type error while the first
    // request is pending.
    static Engine::Ref<LoadedAsset> LoadSpriteAssetToCache(const std::string& bundlePath,
                                                           const std::string& assetName,
                                                           const AssetLoadCallback& callback);
    // With no callback, the handle is the whole result. Test it for null and for IsLoaded() before
    // using its object.
    static Engine::Ref<LoadedAsset> LoadAssetToCacheSync(const std::string& bundlePath,
                                                         const std::string& assetName);
    // Takes the handle, not an address, so a caller that means to drop an asset from the cache
    // early has to keep what the load returned.
    static void RemoveAssetFromCache(const Engine::Ref<LoadedAsset>& handle);

    /// Retains the handle once and lists it with the owner, which releases it when it is disposed; without
    /// an owner the caller holds that count.
    static Engine::Ref<LoadedAsset> LoadAssetToReleaseList(const std::string& bundlePath,
                                                           const std::string& assetName,
                                                           const Engine::Type& type,
                                                           const AssetLoadCallback& callback,
                                                           const Engine::Ref<IReleaseList>& owner);
    // The ownership rule of the callback form applies here too: pass the owner where there is one,
    // since with a null owner the count stays until the caller releases it.
    static Engine::Ref<LoadedAsset> LoadAssetToReleaseListSync(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const Engine::Type& type,
                                                               const Engine::Ref<IReleaseList>& owner);

    // Takes no type argument, so it suits callers to whom the kind of asset does not matter;
    // textures, texts, sprites and meshes have typed forms below.
    static Engine::Ref<LoadedAsset> LoadAssetToReleaseListObject(const std::string& bundlePath,
                                                                 const std::string& assetName,
                                                                 const AssetLoadCallback& callback,
                                                                 const Engine::Ref<IReleaseList>& owner);
    // The callback is the untyped one and receives an EngineObject, so the caller casts it.
    // AssetService::LoadAssetGameObject differs in that its callback is typed.
    static Engine::Ref<LoadedAsset> LoadAssetToReleaseListGameObject(const std::string& bundlePath,
                                                                     const std::string& assetName,
                                                                     const AssetLoadCallback& callback,
                                                                     const Engine::Ref<IReleaseList>& owner);
    /// The typed forms: 2D textures, text assets, sprites and meshes, by bundle path and asset name or by
    /// one address.
    static Engine::Ref<LoadedAsset> LoadTexture2DAssetToReleaseList(const std::string& bundlePath,
                                                                    const std::string& assetName,
                                                                    const AssetLoadCallback& callback,
                                                                    const Engine::Ref<IReleaseList>& owner);
    // The number of strings tells the two overloads apart: with one string, the text has to be a
    // whole address such as "ui/icons|star", not a bundle path alone.
    static Engine::Ref<LoadedAsset> LoadTexture2DAssetToReleaseList(const std::string& address,
                                                                    const AssetLoadCallback& callback,
                                                                    const Engine::Ref<IReleaseList>& owner);
    // The callback form has "Asset" twice in its name and the synchronous form has it once, so a
    // text search for one does not find the other.
    static Engine::Ref<LoadedAsset> LoadTextAssetAssetToReleaseList(const std::string& bundlePath,
                                                                    const std::string& assetName,
                                                                    const AssetLoadCallback& callback,
                                                                    const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadTextAssetAssetToReleaseList(const std::string& address,
                                                                    const AssetLoadCallback& callback,
                                                                    const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadSpriteAssetToReleaseList(const std::string& bundlePath,
                                                                 const std::string& assetName,
                                                                 const AssetLoadCallback& callback,
                                                                 const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadSpriteAssetToReleaseList(const std::string& address,
                                                                 const AssetLoadCallback& callback,
                                                                 const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadMeshAssetToReleaseList(const std::string& bundlePath,
                                                               const std::string& assetName,
                                                               const AssetLoadCallback& callback,
                                                               const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadMeshAssetToReleaseList(const std::string& address,
                                                               const AssetLoadCallback& callback,
                                                               const Engine::Ref<IReleaseList>& owner);
    // "Sync" stands before "Object" and "GameObject" in these two names, but comes last in the
    // typed synchronous forms.
    static Engine::Ref<LoadedAsset> LoadAssetToReleaseListSyncObject(const std::string& bundlePath,
                                                                     const std::string& assetName,
                                                                     const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset>
    LoadAssetToReleaseListSyncGameObject(const std::string& bundlePath, const std::string& assetName,
                                         const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset>
    LoadTexture2DAssetToReleaseListSync(const std::string& bundlePath, const std::string& assetName,
                                        const Engine::Ref<IReleaseList>& owner);
    // Both halves of the address have to be filled: AssetService refuses a load whose bundle path
    // or asset name is empty and returns null.
    static Engine::Ref<LoadedAsset>
    LoadTexture2DAssetToReleaseListSync(const std::string& address, const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadTextAssetToReleaseListSync(const std::string& bundlePath,
                                                                   const std::string& assetName,
                                                                   const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadTextAssetToReleaseListSync(const std::string& address,
                                                                   const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadSpriteAssetToReleaseListSync(const std::string& bundlePath,
                                                                     const std::string& assetName,
                                                                     const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadSpriteAssetToReleaseListSync(const std::string& address,
                                                                     const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadMeshAssetToReleaseListSync(const std::string& bundlePath,
                                                                   const std::string& assetName,
                                                                   const Engine::Ref<IReleaseList>& owner);
    static Engine::Ref<LoadedAsset> LoadMeshAssetToReleaseListSync(const std::string& address,
                                                                   const Engine::Ref<IReleaseList>& owner);

    /// The registered asset; an error line when its handle is not loaded.
    static Engine::Ref<Engine::EngineObject> GetAsset(const std::string& bundlePath,
                                                      const std::string& assetName, const Engine::Type& type);
    // Gives the handle where GetAsset gives the object, so a caller can look at the load state
    // before it touches the asset.
    static Engine::Ref<LoadedAsset> GetAssetByPathAndNameObject(const std::string& bundlePath,
                                                                const std::string& assetName);
    static Engine::Ref<LoadedAsset> GetAssetByPathAndNameObject(const std::string& address);
    // The lookup goes by bundle path and asset name, so the result is the same untyped handle
    // whatever T is. A caller that depends on the type has to check the object itself.
    template <class T>
    static Engine::Ref<LoadedAsset> GetAssetByPathAndName(const std::string& bundlePath,
                                                          const std::string& assetName) {
        return GetAssetByPathAndNameObject(bundlePath, assetName);
    }

    /// Also sets the bundle's load count to 10 when it is loaded.
    static bool isAssetBundleLoaded(const std::string& bundlePath);
    static bool isAssetBundleExist(const std::string& bundlePath);
    // The CRC is a full unsigned 32-bit value, as in LoadAsset below. Keep it unsigned on the way
    // here, since a value above 2147483647 does not fit a signed int.
    static bool VerifyAssetBundleCRC(const std::string& bundleName, std::uint32_t expected);

    /// Loads a bundle, then a template or an image from it (the sprite of that name among the image's
    /// sub-assets, else the texture itself); a missing bundle or a CRC that differs calls the download
    /// callback after the callback.
    static void LoadAsset(const std::string& bundleName, const Engine::Ref<IReleaseList>& owner,
                          const Engine::Delegate<void(Engine::Ref<Engine::EngineObject>)>& callback,
                          const std::string& assetName, const std::string& imageName,
                          const std::string& spriteName, const Engine::Action& downloadCallback,
                          std::uint32_t expectedCrc);

private:
    // Gives the concrete class instead of IAssetService, so the helpers can reach members that the
    // interface does not declare.
    static Engine::Ref<AssetService> Service();
    // Takes the type as an argument, which the public address overloads lack because their names
    // fix it.
    static Engine::Ref<LoadedAsset> ByAddress(const std::string& address, const Engine::Type& type,
                                              const AssetLoadCallback& callback,
                                              const Engine::Ref<IReleaseList>& owner);
    // Has no callback parameter, so success or failure can be told from the returned handle alone.
    static Engine::Ref<LoadedAsset> SyncByAddress(const std::string& address, const Engine::Type& type,
                                                  const Engine::Ref<IReleaseList>& owner);
    // Deals with ownership alone and knows neither address nor type. The rule to keep is the one
    // stated at LoadAssetToReleaseList: one count for the load, released by the owner or, without
    // one, by the caller.
    static void Hold(const Engine::Ref<LoadedAsset>& handle, const Engine::Ref<IReleaseList>& owner);
};

/// Keeps handles alive under a tag until the tag is cleared.
class ZQ_CLASS AssetsReferenceService final : public Engine::Object, public IService {
public:
    // One tag can gather many handles, so a group of assets can be let go with a single
    // ClearAssetsRef.
    void AddAssetRef(const std::string& tag, const Engine::Ref<LoadedAsset>& handle);
    // Concerns one tag: a handle that is also listed under another tag is still referenced from
    // there.
    void ClearAssetsRef(const std::string& tag);

private:
    // The vectors hold strong references, which is what keeps the handles alive. A vector does not
    // rule out duplicates, so one handle can stand under a tag more than once.
    std::map<std::string, std::vector<Engine::Ref<LoadedAsset>>> _refAssetsDict;
};

} // namespace ZqFrame
