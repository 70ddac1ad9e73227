/*
 * The contract speaks of bundles by path and of assets by bundle path, name and type. Loads hand
 * back a handle at once and may also report through a callback, so a caller can poll, listen or do
 * both. Scene loads return nothing and are followed through the loading state instead.
 */
#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/requests/asset_bundle_load_request.h"
#include "core/services/service.h"

namespace ZqFrame {

/// The asset service as other services see it.
class ZQ_CLASS IAssetService : public IService {
public:
    // The callback may be empty and the request ignored, as the shader start-up does.
    virtual Engine::Ref<AssetBundleLoadRequest> LoadAssetBundle(const std::string& bundlePath,
                                                                const AssetBundleLoadCallback& callback) = 0;
    virtual void UnloadAssetBundle(const std::string& bundlePath) = 0;
    // The handle can be none, and a handle that is returned may not be loaded yet, so callers test
    // both.
    virtual Engine::Ref<LoadedAsset> LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                               const Engine::Type& type, const AssetLoadCallback& callback,
                                               bool cacheable) = 0;
    virtual Engine::Ref<LoadedAsset> LoadAssetBackground(const std::string& bundlePath,
                                                         const std::string& assetName,
                                                         const Engine::Type& type,
                                                         const AssetLoadCallback& callback) = 0;
    // There is no callback in this form; the returned handle is the only way to learn the result.
    virtual Engine::Ref<LoadedAsset> LoadAssetSync(const std::string& bundlePath,
                                                   const std::string& assetName, const Engine::Type& type,
                                                   bool cacheable) = 0;
    virtual void UnLoadBundleAllAsset(const std::string& bundlePath) = 0;
    // The scene loader passes "scene/town" and "town" for a scene named "town".
    virtual void loadLevel(const std::string& bundlePath, const std::string& levelName) = 0;
    ZQ_PROPERTY virtual bool Loading() const = 0;
    ZQ_PROPERTY virtual void SetLoadConcurrency(bool concurrent) = 0;
    ZQ_PROPERTY virtual bool AssetUnloading() const = 0;
    virtual void UnloadUnusedLoadedAsset() = 0;
    virtual void UnloadUnusedAssetOrBundle() = 0;
    virtual void RequestUnloadOvaneUnusedAsset() = 0;
    virtual Engine::Ref<LoadedAsset> GetLoadedAsset(const std::string& bundlePath,
                                                    const std::string& assetName) = 0;
    virtual void ClearCacheAssets() = 0;
    virtual Engine::Ref<LoadedAsset> AddOtherLoadedAsset(const Engine::Ref<Engine::EngineObject>& object,
                                                         const std::string& bundlePath,
                                                         const std::string& assetName,
                                                         const Engine::Type& type) = 0;
};

} // namespace ZqFrame
