#pragma once

#include "bundle/bundle.h"
#include "runtime/steps.h"
#include "scene/routine.h"

namespace ZqFrame {

/// A load from a bundle: it waits until the bundle manager has the bundle and its dependencies, starts the
/// engine's load and tells when that is over. As a routine it runs until it is done.
class ZQ_CLASS AssetBundleLoadOperation : public Engine::Enumerator {
public:
    bool MoveNext() override { return !IsDone(); }
    Engine::Value Current() const override { return {}; }
    void Reset() override {}

    /// Called by the bundle manager once a frame: true to be called again.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;
};

/// A load of assets.
class ZQ_CLASS AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    /// None until done, and when the asset is missing or of another type.
    virtual Engine::Ref<Engine::EngineObject> GetAsset(const Engine::Type& type) = 0;
    virtual std::vector<Engine::Ref<Engine::EngineObject>> GetAllAsset() { return {}; }

    template <class T>
    Engine::Ref<T> GetAsset() {
        return GetAsset(Engine::TypeOf<T>()).template As<T>();
    }
};

/// The load of one asset, or of a bundle alone when the asset name is empty. A bundle whose read was dropped
/// meanwhile is asked for again; a failed one ends the operation.
class ZQ_CLASS AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                      const Engine::Type& type);

    bool Update() override;
    bool IsDone() override;
    Engine::Ref<Engine::EngineObject> GetAsset(const Engine::Type& type) override;

    ZQ_PROPERTY const std::string& BundleName() const { return m_AssetBundleName; }
    ZQ_PROPERTY const std::string& AssetName() const { return m_AssetName; }
    ZQ_PROPERTY const std::string& DownloadingError() const { return m_DownloadingError; }

protected:
    /// Looks the bundle up; none while it is not there or failed.
    Engine::Ref<Engine::Bundle> FindBundle(bool& isMissing);

    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    const Engine::Type* m_Type;
    Engine::Ref<Engine::AssetRequest> m_Request;
    bool m_AssetBundleLoaded = false;
    bool m_IsReported = false;
};

/// Loads the bundle manifest, packaged or downloaded, and hands it to the bundle manager.
class ZQ_CLASS AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName, const Engine::Type& type,
                                     bool external)
        : AssetBundleLoadAssetOperationFull(std::move(bundleName), std::move(assetName), type),
          _external(external) {}

    bool Update() override;

private:
    bool _external;
};

/// Loads every asset of a type from a bundle.
class ZQ_CLASS AssetBundleLoadAllAssetOperation final : public AssetBundleLoadAssetOperationFull {
public:
    using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;

    bool Update() override;
    bool IsDone() override;
    std::vector<Engine::Ref<Engine::EngineObject>> GetAllAsset() override;
};

/// Loads a scene from a bundle.
class ZQ_CLASS AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string assetbundleName, std::string levelName, bool isAdditive);

    bool Update() override;
    bool IsDone() override;

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    std::string m_DownloadingError;
    Engine::Ref<Engine::AsyncOperation> m_Request;
};

/// Operations that are done from the start, with an object given beforehand.
class ZQ_CLASS AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(Engine::Ref<Engine::EngineObject> simulatedObject)
        : m_SimulatedObject(std::move(simulatedObject)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    Engine::Ref<Engine::EngineObject> GetAsset(const Engine::Type& type) override;

private:
    Engine::Ref<Engine::EngineObject> m_SimulatedObject;
};

class ZQ_CLASS AssetBundleLoadAllAssetSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAllAssetSimulation(
        std::vector<Engine::Ref<Engine::EngineObject>> simulatedObjects)
        : OjbArray(std::move(simulatedObjects)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    Engine::Ref<Engine::EngineObject> GetAsset(const Engine::Type& type) override;
    std::vector<Engine::Ref<Engine::EngineObject>> GetAllAsset() override { return OjbArray; }

    std::vector<Engine::Ref<Engine::EngineObject>> OjbArray;
};

class ZQ_CLASS AssetBundleLoadLevelSimulationOperation final : public AssetBundleLoadOperation {
public:
    bool Update() override { return false; }
    bool IsDone() override { return true; }
};

} // namespace ZqFrame
