#pragma once

#include "assets/handles/loaded_asset.h"
#include "assets/requests/asset_load_request.h"
#include "assets/resources/prebuild_component.h"
#include "core/objects/zq_behaviour.h"

namespace ZqFrame {

/// An asset that a container names by address.
struct ZQ_DATA AssetItem {
    /// "bundle|asset".
    std::string assetPathName;
    /// Descriptive only.
    std::string AssetType;
};

/// A named group of assets that a container refers to directly.
struct ZQ_DATA TypedAssetList {
    std::string assetName;
    std::vector<Engine::Ref<Engine::EngineObject>> objectList;
};

/// Lists of assets and addresses that designers fill, loaded by name or index into its release list.
class ZQ_CLASS AssetContainer final : public ZqBehaviour, public IPrebuildComponent {
public:
    bool isWeakness = true;
    std::vector<Engine::Ref<Engine::EngineObject>> assetList;
    std::vector<AssetItem> assetBundleList;
    std::vector<TypedAssetList> allTypesAsset;

    ZQ_PROPERTY const std::vector<Engine::Ref<Engine::EngineObject>>& AssetList() const { return assetList; }
    ZQ_PROPERTY const std::vector<AssetItem>& AssetBundleList() const { return assetBundleList; }
    ZQ_PROPERTY const std::vector<TypedAssetList>& AllTypesAsset() const { return allTypesAsset; }

    Engine::Ref<Engine::EngineObject> GetObjectByAssetName(const std::string& name,
                                                           const Engine::Type& type) const;
    Engine::Ref<Engine::EngineObject> GetObjectByIndex(int index, const Engine::Type& type) const;

    /// The callback runs only while this object exists.
    Engine::Ref<LoadedAsset> LoadAssetByAssetName(const std::string& name, const AssetLoadCallback& callback,
                                                  const Engine::Type& type);
    Engine::Ref<LoadedAsset> LoadAssetByIndex(int index, const AssetLoadCallback& callback,
                                              const Engine::Type& type);
    /// Sprites, templates, shaders, 2D textures and materials; other types, and a malformed address, load
    /// nothing.
    Engine::Ref<LoadedAsset> LoadAsset(const AssetItem& item, const AssetLoadCallback& callback,
                                       const Engine::Type& type);

private:
    std::map<std::string, AssetItem> AssetDic;
};

} // namespace ZqFrame
