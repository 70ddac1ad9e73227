#pragma once

#include "assets/bundles/loaded_asset_bundle.h"
#include "assets/database/bundle_location.h"
#include "bundle/asset.h"
#include "core/objects/zq_behaviour.h"
#include "runtime/event.h"

#include <map>
#include <optional>

namespace ZqFrame {

class AssetBundleLoadOperation;
class AssetBundleLoadAssetOperation;
class AssetBundleLoadManifestOperation;

/// The packaged files root of the bundles, set at the asset service's start-up.
class ZQ_CLASS AssetBundleFileLoader {
public:
    static inline std::string AssetbundleFilesRootPath;

    /// "PACKAGE!assets": the package folder as the phone names it.
    static std::string GetFilesRelativePath();
};

/// Every opened bundle: which are loaded and how often they were asked for, which are being read, which
/// failed and what each depends on. It reads bundles where the asset database says, always checking the CRC
/// that the database gives, turns finished reads into loaded bundles once a frame, advances the load
/// operations and reports downloaded bundles whose file is missing.
///
/// A counted release never closes a bundle; bundles close only through `UnloadAllAssetBundle` and
/// `ClearLoadedBundle`. Main thread only.
class ZQ_CLASS AssetBundleManager final : public ZqBehaviour {
public:
    /// Raised with the name of each downloaded bundle whose file is missing.
    static inline Engine::Event<void(std::string)> NotifyMissingBundle;
    /// How a repair forgets the downloaded update, so that the next start plays the package's copies. The
    /// hot update, which knows what an update leaves in the asset root, sets it when the program starts.
    ZQ_NATIVE static inline void (*forgetDownloadedUpdate)() = nullptr;

    ZQ_PROPERTY static const std::string& BaseDownloadingURL() { return m_BaseDownloadingURL; }
    ZQ_PROPERTY static void SetBaseDownloadingURL(std::string url) { m_BaseDownloadingURL = std::move(url); }
    ZQ_PROPERTY static const std::vector<std::string>& Variants() { return m_Variants; }
    ZQ_PROPERTY static void SetVariants(std::vector<std::string> variants) {
        m_Variants = std::move(variants);
    }
    ZQ_PROPERTY static Engine::Ref<Engine::BundleManifest> AssetBundleManifestObject() {
        return m_AssetBundleManifest;
    }
    ZQ_PROPERTY static void SetAssetBundleManifestObject(Engine::Ref<Engine::BundleManifest> manifest) {
        m_AssetBundleManifest = std::move(manifest);
    }
    ZQ_PROPERTY static Engine::Ref<Engine::BundleManifest> AssetBundleManifestObjectExternal() {
        return m_AssetBundleManifestExternal;
    }
    ZQ_PROPERTY static void
    SetAssetBundleManifestObjectExternal(Engine::Ref<Engine::BundleManifest> manifest) {
        m_AssetBundleManifestExternal = std::move(manifest);
    }
    /// The asset root + "AssetBundles/".
    ZQ_PROPERTY static std::string EXTERNAL_FOLDER();
    ZQ_PROPERTY static int BundleMissingTimes() { return _bundleMissingTimes; }

    /// Reads the packaged manifest text from `url`.
    static Engine::Steps InitAssetDatabase(std::string url);
    /// Makes the manager's object and loads the packaged bundle manifest; the caller waits for an operation.
    static Engine::Ref<AssetBundleLoadManifestOperation>
    Initialize(const std::string& manifestAssetBundleName);
    /// Judges the downloaded database and loads its bundle manifest when it has one.
    static Engine::Ref<AssetBundleLoadManifestOperation>
    LoadManifestExternal(const std::string& manifestAssetBundleName);

    /// The path to read and where it is.
    static std::string GetAssetBundleUrl(const std::string& assetBundleName, BundleLocation& location);
    static std::string GetInPkgAssetBundlePath(const std::string& assetBundleName);

    /// Starts or joins the read of a bundle and, the first time, of its dependencies. Answers the name used.
    static std::string LoadAssetBundle(const std::string& assetBundleName,
                                       bool isLoadingAssetBundleManifest = false);
    static std::string RemapVariantName(const std::string& assetBundleName) {
        return GetRealBundleName(assetBundleName);
    }
    static std::string GetRealBundleName(const std::string& assetBundleName);
    static bool LoadAssetBundleInternal(const std::string& assetBundleName,
                                        bool isLoadingAssetBundleManifest);
    static void LoadDependencies(const std::string& assetBundleName);
    static std::optional<std::vector<std::string>>
    GetAssetBundleDependencies(const std::string& assetBundleName);
    /// Reads the bundle and its dependencies at once. False when one of them cannot be read; the failure is
    /// recorded as for a read in the background.
    static bool LoadAssetBundleSync(const std::string& assetBundleName);
    static bool LoadAssetBundleInternalSync(const std::string& assetBundleName);
    static bool CheckAssetBundleExist(const std::string& assetBundleName);

    /// None while it or a dependency is not loaded or failed; `error` then tells a failure.
    static Engine::Ref<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName,
                                                               std::string& error);
    static Engine::Ref<LoadedAssetBundle> GetLoadedAssetBundleInternal(const std::string& assetBundleName,
                                                                       std::string& error);
    /// Whether a read of the bundle is under way.
    ZQ_NATIVE static bool IsLoading(const std::string& assetBundleName);
    ZQ_NATIVE static bool HasError(const std::string& assetBundleName);
    /// Starts the read again of the bundle, or of a dependency, when it was dropped before it was loaded.
    ZQ_NATIVE static void AskAgainIfDropped(const std::string& assetBundleName);

    static void UnloadAssetBundle(const std::string& assetBundleName);
    static void UnloadAssetBundleInternal(const std::string& assetBundleName);
    static void UnloadDependencies(const std::string& assetBundleName);
    static void UnloadAssetBundleSelfOnly(const std::string& assetBundleName) {
        UnloadAssetBundleInternal(assetBundleName);
    }
    static void UnloadAssetbundleDependencies(const std::string& assetBundleName) {
        UnloadDependencies(assetBundleName);
    }
    static void UnloadAllAssetBundle();
    static void UnloadAssetBundleMananger() { m_DownloadingErrors.clear(); }
    static void ClearLoadedState(const std::vector<std::string>& bundles);
    static void ClearLoadedBundle(const std::string& bundleName);
    static void print();

    /// Logs the missing file and raises `NotifyMissingBundle`.
    static void HandleBundleMissLogic(const std::string& assetBundleName);
    /// Deletes the downloaded manifest and its version file, so the next start uses the package's bundles,
    /// and asks the platform to restart the application.
    static void RepairLostBundle();
    /// After two seconds of game time, asks the player whether to repair the resources; confirming repairs
    /// them. Scripts start it when they hear of a missing bundle.
    static Engine::Steps DelayShowTip();

    static Engine::Ref<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                     const std::string& assetName,
                                                                     const Engine::Type& type);
    static Engine::Ref<AssetBundleLoadAssetOperation> LoadAllAssetAsync(const std::string& assetBundleName,
                                                                        const std::string& assetName,
                                                                        const Engine::Type& type);
    static Engine::Ref<AssetBundleLoadOperation>
    LoadLevelAsync(const std::string& assetBundleName, const std::string& levelName, bool isAdditive);
    static Engine::Steps LoadLevelSync(std::string assetBundleName, std::string levelName, bool isAdditive);
    static Engine::Ref<Engine::EngineObject>
    LoadAssetSync(const std::string& assetBundleName, const std::string& assetName, const Engine::Type& type);

    /// The loaded bundles and their counts, for inspection.
    ZQ_NATIVE static const std::map<std::string, Engine::Ref<LoadedAssetBundle>>& LoadedBundles() {
        return m_LoadedAssetBundles;
    }
    /// Forgets every bundle and operation, as at the start of the process.
    ZQ_NATIVE static void Reset();

protected:
    void Tick() override;

private:
    static void AddOperation(Engine::Ref<AssetBundleLoadOperation> operation);
    static Engine::Ref<Engine::Bundle> ReadNow(const std::string& assetBundleName, BundleLocation& location);
    /// Whether a read from `location` was of the copy that a hot update downloaded.
    static bool IsDownloadedCopy(const std::string& assetBundleName, BundleLocation location);
    /// A downloaded copy that cannot be opened would fail the same way at every start: the update is
    /// forgotten and the game restarts on the package's copies, once a process.
    static void RepairDamagedDownload(const std::string& assetBundleName);
    static Engine::Ref<Engine::BundleManifest> ReadManifestNow(const std::string& manifestAssetBundleName);
    static Engine::Ref<AssetBundleLoadManifestOperation> StartManifestRead(const std::string& name,
                                                                           bool external);
    static void RecordError(const std::string& assetBundleName, const std::string& error);
    /// Forgets a pending read; what it opens is closed when it is done, since nobody will ask for it.
    static void DropRead(const std::string& assetBundleName);
    static void CloseDroppedReads();

    static inline std::string m_BaseDownloadingURL;
    static inline std::vector<std::string> m_Variants;
    static inline Engine::Ref<Engine::BundleManifest> m_AssetBundleManifest;
    static inline Engine::Ref<Engine::BundleManifest> m_AssetBundleManifestExternal;
    static inline int _bundleMissingTimes = 0;
    static inline std::map<std::string, Engine::Ref<LoadedAssetBundle>> m_LoadedAssetBundles;
    static inline std::map<std::string, Engine::Ref<Engine::BundleRequest>> m_DownloadingWWWs;
    static inline std::map<std::string, int> m_DownloadingWWWsReqCount;
    /// Where each pending read was started from.
    static inline std::map<std::string, BundleLocation> m_ReadLocations;
    /// Forgotten reads that may still open a bundle.
    static inline std::vector<Engine::Ref<Engine::BundleRequest>> m_DroppedReads;
    static inline std::map<std::string, std::string> m_DownloadingErrors;
    static inline std::vector<Engine::Ref<AssetBundleLoadOperation>> m_InProgressOperations;
    static inline std::map<std::string, std::vector<std::string>> m_Dependencies;
    static inline std::vector<std::string> m_keysToRemove;
    static inline Engine::Weak<AssetBundleManager> _instance;
};

} // namespace ZqFrame
