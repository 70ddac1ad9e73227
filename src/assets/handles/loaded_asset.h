#pragma once

#include "assets/database/zq_asset_desc.h"
#include "reflect/type_of.h"
#include "scene/engine_object.h"

#include <optional>

namespace ZqFrame {

class AssetLoadRequest;

/// The one shared handle of an address (bundle path, asset name). Load calls answer it at once; it holds the
/// asset once loaded. Holders count it; when the count comes down to 0 it is disposed and lets go of the
/// asset, keeping only a weak reference through which the asset cache may revive it.
class ZQ_CLASS LoadedAsset final : public ZqObject {
public:
    LoadedAsset() = default;
    LoadedAsset(std::string bundlePath, std::string name, bool cache);

    bool isAlive = true;
    bool cacheable = false;
    float visitTime = 0;
    int MemorySize = 0;
    Engine::Weak<Engine::EngineObject> assetWeakRef;
    std::string AssetName;
    std::string BundlePath;
    Engine::Ref<AssetLoadRequest> LoadRequest;

    ZQ_PROPERTY bool IsLoaded() const { return static_cast<bool>(_asset); }
    ZQ_PROPERTY const Engine::Ref<Engine::EngineObject>& Asset() const { return _asset; }
    ZQ_PROPERTY void SetAsset(Engine::Ref<Engine::EngineObject> asset) { _asset = std::move(asset); }

    /// The asset when it is of the type, else none.
    Engine::Ref<Engine::EngineObject> GetAsset(const Engine::Type& type) const;
    Engine::Ref<Engine::EngineObject> GetAssetObject() const { return _asset ? _asset : nullptr; }
    template <class T>
    Engine::Ref<T> GetAsset() const {
        return GetAsset(Engine::TypeOf<T>()).template As<T>();
    }

    /// Withdraws a callback from the pending request.
    void
    CancelCallback(const Engine::Delegate<void(Engine::Ref<Engine::EngineObject>, std::string)>& callback);
    void Reset() { isAlive = true; }

    /// Looked up in the packaged database until found.
    ZQ_PROPERTY std::optional<ZqAssetDesc> AssetDesc();

    /// "RefName(2K)@dir/name".
    std::string GetInfo();
    std::string ToString() const override;
    /// Disposes its request and lets go of the asset. Twice is harmless.
    void Dispose() override;

private:
    Engine::Ref<Engine::EngineObject> _asset;
    std::optional<ZqAssetDesc> _assetDesc;
};

} // namespace ZqFrame
