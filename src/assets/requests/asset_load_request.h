#pragma once

#include "assets/operations/asset_bundle_load_operation.h"
#include "core/callbacks/asset_load_callback.h"
#include "runtime/event.h"

#include <string>

namespace ZqFrame {

class LoadedAsset;

/// One pending load of one address through the asset service's queues and channels.
class ZQ_CLASS AssetLoadRequest : public Engine::Object {
public:
    std::string AssetBundlePath;
    std::string AssetName;
    ZQ_NATIVE const Engine::Type* AssetType = &Engine::TypeOf<Engine::EngineObject>();
    Engine::Ref<AssetBundleLoadOperation> mLoadOperation;
    Engine::Ref<AssetBundleLoadOperation> mLoadedOperation;

    void SetUp(std::string bundleName, std::string assetName, const Engine::Type& type);
    ZQ_PROPERTY bool Done() const { return _isDone; }

    /// Attaches a callback that wants `wanted`: the asset is handed on as it is, as the component of that
    /// type on a template, as a component's object or sibling, or as none after a failure. Other kinds are
    /// a mismatch, logged when the callback runs. Answers the callback that was attached.
    AssetLoadCallback AddCallback(const AssetLoadCallback& callback, const Engine::Type& wanted);
    /// Attaches a callback that takes the asset as it is, and answers it. Only an asset's request keeps
    /// callbacks; the others refuse both calls.
    virtual AssetLoadCallback AddObjectCallback(const AssetLoadCallback& callback);
    virtual void RemoveObjectCallback(const AssetLoadCallback& callback);

    virtual void OnLoadSuccessful() {}
    virtual void OnLoadFailed() {}
    virtual void Dispose() {}
    virtual void DoDoneAction() {}
    virtual Engine::Ref<AssetBundleLoadOperation> RequestLoad();
    virtual void RequestUnloadAssetbundle() {}

    /// A callback of `wanted` turned into one that takes any asset.
    static AssetLoadCallback Converting(const AssetLoadCallback& callback, const Engine::Type& wanted);

protected:
    bool _isDone = false;
};

/// The request of an asset load: it fills its handle and runs the callbacks that requesters attached, each
/// once, in the order attached, skipping those whose target was destroyed.
class ZQ_CLASS TSAssetLoadRequestTyped final : public AssetLoadRequest {
public:
    /// Becomes the handle's request.
    void SetUp(std::string bundleName, std::string assetName, const Engine::Type& type,
               const AssetLoadCallback& callback, const Engine::Ref<LoadedAsset>& handle);

    ZQ_PROPERTY Engine::Ref<LoadedAsset> Asset() const { return _asset.Lock(); }
    ZQ_NATIVE int CallbackCount() const { return m_cb.Count(); }

    AssetLoadCallback AddObjectCallback(const AssetLoadCallback& callback) override {
        m_cb.Add(callback);
        return callback;
    }
    void RemoveObjectCallback(const AssetLoadCallback& callback) override { m_cb.Remove(callback); }
    void UnloadAssetbundle();
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    void Dispose() override;
    void DoDoneAction() override;

private:
    Engine::Weak<LoadedAsset> _asset;
    Engine::Event<void(Engine::Ref<Engine::EngineObject>, std::string)> m_cb;
};

} // namespace ZqFrame
