/*
 * Runs loads from bundles as polled operations. Update waits for the bundle entry in
 * AssetBundleManager, starts the engine's request once and returns true only while it wants to be
 * called again; IsDone then follows the request. A download error ends an operation that has no
 * request yet, so a finished operation may have no result. The simulation variants skip all this
 * and answer from objects they already hold.
 */
#include "assets/operations/asset_bundle_load_operation.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "core/log/diagnostic.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "scene/scene_manager.h"

namespace ZqFrame {

// Keeps the address of `type`, so the type object must outlive the operation.
AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName,
                                                                     std::string assetName,
                                                                     const Engine::Type& type)
    : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(&type) {}

// None can mean two things, which `isMissing` tells apart: no entry yet, or an entry that has no
// bundle. A miss with an empty error text means the bundle may still come, so the manager is asked
// again.
Engine::Ref<Engine::Bundle> AssetBundleLoadAssetOperationFull::FindBundle(bool& isMissing) {
    const auto loaded = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    isMissing = !loaded;
    if (!loaded) {
        if (m_DownloadingError.empty()) {
            AssetBundleManager::AskAgainIfDropped(m_AssetBundleName);
        }
        return nullptr;
    }
    m_AssetBundleLoaded = true;
    return loaded->m_AssetBundle;
}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) {
        return false;
    }
    bool isMissing = false;
    const Engine::Ref<Engine::Bundle> bundle = FindBundle(isMissing);
    if (isMissing) {
        // A failed bundle ends the operation; one on its way is waited for.
        return m_DownloadingError.empty();
    }
    // Without an asset name the bundle itself is the goal, and IsDone goes by m_AssetBundleLoaded
    // alone.
    if (m_AssetName.empty()) {
        return false;
    }
    if (!bundle) {
        Diagnostic::Warn(Engine::Format(" load bundle is null ...{0} :{1};loaderr:{2}", m_AssetBundleName,
                                        m_AssetName, m_DownloadingError),
                         true);
        return false;
    }
    m_Request = bundle->LoadAssetAsync(m_AssetName, *m_Type);
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    // An error counts only before a request exists. It is logged on the first poll that sees it,
    // and later polls just answer true.
    if (!m_Request && !m_DownloadingError.empty()) {
        if (!std::exchange(m_IsReported, true)) {
            Diagnostic::Warn(m_DownloadingError, true);
        }
        return true;
    }
    if (m_AssetName.empty()) {
        return m_AssetBundleLoaded;
    }
    if (!m_Request && m_AssetBundleLoaded) {
        // A bundle entry without a bundle holds no asset: the load is over, with nothing.
        return true;
    }
    return m_Request && m_Request->IsDone();
}

Engine::Ref<Engine::EngineObject> AssetBundleLoadAssetOperationFull::GetAsset(const Engine::Type& type) {
    // Asking too early gives none, just as a wrong type does.
    if (!m_Request || !m_Request->IsDone()) {
        return nullptr;
    }
    const Engine::Ref<Engine::EngineObject> asset = m_Request->Result();
    return asset && asset->GetType().IsA(type) ? asset : nullptr;
}

bool AssetBundleLoadManifestOperation::Update() {
    // The base result is ignored: it turns false as soon as the request starts, but this operation
    // needs further calls until the request is done, to hand the manifest to the manager.
    AssetBundleLoadAssetOperationFull::Update();
    if (!m_Request || !m_Request->IsDone()) {
        return m_DownloadingError.empty();
    }
    // A missing asset or one of another type gives none here, and that is still passed on to the
    // manager.
    const auto manifest = GetAsset(Engine::TypeOf<Engine::BundleManifest>()).As<Engine::BundleManifest>();
    if (_external) {
        AssetBundleManager::SetAssetBundleManifestObjectExternal(manifest);
    } else {
        AssetBundleManager::SetAssetBundleManifestObject(manifest);
    }
    return false;
}

bool AssetBundleLoadAllAssetOperation::Update() {
    if (m_Request) {
        return false;
    }
    bool isMissing = false;
    const Engine::Ref<Engine::Bundle> bundle = FindBundle(isMissing);
    if (isMissing) {
        return m_DownloadingError.empty();
    }
    // An entry without a bundle starts no request; IsDone then answers true through
    // m_AssetBundleLoaded, and GetAllAsset gives an empty list.
    if (bundle) {
        m_Request = bundle->LoadAllAssetsAsync(*m_Type);
    }
    return false;
}

bool AssetBundleLoadAllAssetOperation::IsDone() {
    if (m_Request) {
        return m_Request->IsDone();
    }
    if (!m_DownloadingError.empty()) {
        if (!std::exchange(m_IsReported, true)) {
            Engine::Console::LogError(m_DownloadingError);
        }
        return true;
    }
    return m_AssetBundleLoaded;
}

std::vector<Engine::Ref<Engine::EngineObject>> AssetBundleLoadAllAssetOperation::GetAllAsset() {
    if (!m_Request || !m_Request->IsDone()) {
        return {};
    }
    return m_Request->Results();
}

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string assetbundleName,
                                                             std::string levelName, bool isAdditive)
    : m_AssetBundleName(std::move(assetbundleName)),
      m_LevelName(std::move(levelName)),
      m_IsAdditive(isAdditive) {}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) {
        return false;
    }
    if (!AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError)) {
        if (m_DownloadingError.empty()) {
            AssetBundleManager::AskAgainIfDropped(m_AssetBundleName);
        }
        return m_DownloadingError.empty();
    }
    m_Request = Engine::SceneManager::LoadSceneAsync(
        m_LevelName, m_IsAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
    // The error text is what lets IsDone end here; with neither a request nor an error it would
    // answer false forever.
    if (!m_Request) {
        m_DownloadingError = "The scene " + m_LevelName + " is not in the bundle " + m_AssetBundleName;
    }
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    if (m_Request) {
        return m_Request->IsDone();
    }
    if (!m_DownloadingError.empty()) {
        Diagnostic::Warn(m_DownloadingError, true);
        return true;
    }
    return false;
}

Engine::Ref<Engine::EngineObject>
AssetBundleLoadAssetOperationSimulation::GetAsset(const Engine::Type& type) {
    return m_SimulatedObject && m_SimulatedObject->GetType().IsA(type) ? m_SimulatedObject : nullptr;
}

Engine::Ref<Engine::EngineObject> AssetBundleLoadAllAssetSimulation::GetAsset(const Engine::Type& type) {
    // Looks at the first object only: if that one is of another type the answer is none, whatever
    // follows it.
    return !OjbArray.empty() && OjbArray.front() && OjbArray.front()->GetType().IsA(type) ? OjbArray.front()
                                                                                          : nullptr;
}

} // namespace ZqFrame
