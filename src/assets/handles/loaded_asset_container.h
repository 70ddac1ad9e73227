#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/handles/object_cache.h"

namespace ZqFrame {

/// The handles of one bundle, in the order they were made. Every handle made or found passes through the
/// shared asset cache.
class ZQ_CLASS LoadedAssetContainer final : public ZqObject {
public:
    LoadedAssetContainer() = default;
    explicit LoadedAssetContainer(std::string bundlePath) : AssetBundlePath(std::move(bundlePath)) {}

    std::string AssetBundlePath;

    ZQ_PROPERTY static AssetCache& assetCache();

    /// Exactly, else ignoring case with an error line.
    Engine::Ref<LoadedAsset> GetLoaedAsset(const std::string& pathInBundle);
    Engine::Ref<LoadedAsset> NewLoaedAsset(const std::string& bundlPath, const std::string& assetName,
                                           bool cacheable, const Engine::Ref<Engine::EngineObject>& obj);
    bool Contains(const std::string& pathInBundle) const;
    void RemoveLoadedAsset(const std::string& pathInBundle);
    void RemoveLoadedAsset(int index);
    /// Disposes the handles nobody holds, but for the `persistNum` newest of them.
    void UnloadUnusedAsset(int persistNum);
    int Count() const { return static_cast<int>(_loadedAssetList.size()); }
    ZQ_PROPERTY const std::vector<Engine::Ref<LoadedAsset>>& GetAllAsset() const { return _loadedAssetList; }
    /// Disposes every handle, held or not; the container stays usable.
    void Dispose() override;
    std::string GetShortBundlePath(int maxLen) const;
    std::string ToString() const override;

    static void ClearAssetCache() { assetCache().ClearCache(); }
    static void ReduceAssetCache() {}

private:
    std::vector<Engine::Ref<LoadedAsset>> _loadedAssetList;
};

/// All objects of one bundle.
class ZQ_CLASS LoadedBundleAsset final : public Engine::Object {
public:
    explicit LoadedBundleAsset(std::string bundle) : AssetBundle(std::move(bundle)) {}

    std::string AssetBundle;
    std::optional<std::vector<Engine::Ref<Engine::EngineObject>>> AssetArr;

    ZQ_PROPERTY bool IsLoaded() const { return AssetArr.has_value(); }
    /// Of exactly the type.
    Engine::Ref<Engine::EngineObject> GetAsset(const std::string& assetName, const Engine::Type& type) const;
    void Dispose() { AssetArr.reset(); }
};

} // namespace ZqFrame
