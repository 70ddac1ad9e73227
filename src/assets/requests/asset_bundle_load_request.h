#pragma once

#include "assets/requests/asset_load_request.h"
#include "bundle/bundle.h"

namespace ZqFrame {

class LoadedBundleAsset;

/// What a bundle load calls back with: the bundle name once the load is over, also when the read failed,
/// or "Error" when no load could be started.
using AssetBundleLoadCallback = Engine::Delegate<void(std::string), struct AssetBundleLoadCallbackTag>;

/// A load of a bundle alone; `AB` is the bundle once it is read, none when the read failed. Requests come
/// from a pool and go back to it when disposed.
class ZQ_CLASS AssetBundleLoadRequest final : public AssetLoadRequest {
public:
    static Engine::Ref<AssetBundleLoadRequest> Get();

    Engine::Ref<Engine::Bundle> AB;

    void SetUp(std::string assetBundleName, std::string assetName);
    void AddCB(const AssetBundleLoadCallback& callback) { _cb.Add(callback); }
    void RemoveCB(const AssetBundleLoadCallback& callback) { _cb.Remove(callback); }

    Engine::Ref<AssetBundleLoadOperation> RequestLoad() override;
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    void Dispose() override;

private:
    void Finish(const std::string& answer);

    static inline std::vector<Engine::Ref<AssetBundleLoadRequest>> _AssetBundleLoadRequestPool;
    Engine::Event<void(std::string), AssetBundleLoadCallbackTag> _cb;
};

/// A load of every object of a bundle into a `LoadedBundleAsset`.
class ZQ_CLASS AssetBundleLoadAllRequest final : public AssetLoadRequest {
public:
    static Engine::Ref<AssetBundleLoadAllRequest> Get();

    void SetUp(std::string assetBundleName, std::string assetName, Engine::Ref<LoadedBundleAsset> loadAssets);
    void AddCB(const AssetBundleLoadCallback& callback) { _cb.Add(callback); }
    void RemoveCB(const AssetBundleLoadCallback& callback) { _cb.Remove(callback); }

    Engine::Ref<AssetBundleLoadOperation> RequestLoad() override;
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    void Dispose() override;

private:
    static inline std::vector<Engine::Ref<AssetBundleLoadAllRequest>> _AssetBundleLoadRequestPool;
    Engine::Event<void(std::string), AssetBundleLoadCallbackTag> _cb;
    Engine::Ref<LoadedBundleAsset> _assetBundleLoadedAsset;
};

} // namespace ZqFrame
