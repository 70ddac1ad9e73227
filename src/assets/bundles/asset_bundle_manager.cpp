/*
 * Finds asset bundles among additional, cloud, downloaded and packaged copies, reads them in the
 * background or at once, and counts their users. A request chooses its copy through the location
 * query and starts a read; Tick moves finished reads to the loaded table or the error table and
 * then advances the waiting operations. The tables are static and shared, keyed by bundle name
 * after variant remapping. Initialize has to supply the package's manifest before dependencies can
 * be looked up, and Tick has to keep running for background reads to arrive.
 */
#include "assets/bundles/asset_bundle_manager.h"

#include "assets/database/zq_asset_database.h"
#include "assets/operations/asset_bundle_load_operation.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/services/fetch.h"
#include "core/services/prompts.h"
#include "host/application.h"
#include "platform_bridge/native/native.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "scene/routine.h"
#include "scene/scene_manager.h"

#include <filesystem>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ManifestAssetName = "AssetBundleManifest";
// In seconds, counted before the repair question appears.
constexpr float RepairTipDelay = 2.0f;
constexpr std::string_view RepairQuestion =
    "Resources may be damaged, which may affect the normal game experience. "
    "Do you want to restart the game and repair it.";
// Must not be empty: LoadLevelSync takes an empty error to mean that the bundle is still on its
// way.
constexpr std::string_view NullBundleError = " assetbundle null... ";

// The text test comes first, so that a URL such as the packaged jar address is never put to the
// file system.
bool IsPlainFile(const std::string& path) {
    return path.find("://") == std::string::npos && fs::is_regular_file(path);
}

ZqAssetDatabase& Database() {
    return ZqAssetDatabase::Instance();
}

/// Whether a manifest of the package or of the downloads lists the bundle. With no manifest read, nothing
/// can be said, and it counts as listed.
bool IsListed(const std::string& bundle) {
    bool hasManifest = false;
    for (const Engine::Ref<Engine::BundleManifest>& manifest :
         {AssetBundleManager::AssetBundleManifestObject(),
          AssetBundleManager::AssetBundleManifestObjectExternal()}) {
        if (!manifest) {
            continue;
        }
        hasManifest = true;
        // One manifest that lists the bundle is enough, so a bundle that came only with the
        // downloads counts too.
        if (std::ranges::count(manifest->GetAllBundles(), bundle) > 0) {
            return true;
        }
    }
    return !hasManifest;
}

/// Whether there is a copy of the bundle to read: one that a manifest lists, or one that the location
/// decision finds outside the package (an additional or cloud folder, a download, a file named by its path).
bool HasCopy(const std::string& bundle) {
    if (IsListed(bundle)) {
        return true;
    }
    BundleLocation location = BundleLocation::Auto;
    const std::string path = AssetBundleManager::GetAssetBundleUrl(bundle, location);
    // Both tests are needed. A bundle named by its own file path is reported as Internal like a
    // packaged one, and only its path tells the two apart.
    return location != BundleLocation::Internal ||
           path != AssetBundleManager::GetInPkgAssetBundlePath(bundle);
}

} // namespace

// As in jar URLs, the exclamation mark leads from the archive file to the entries inside it.
std::string AssetBundleFileLoader::GetFilesRelativePath() {
    return Engine::Application::DataPath() + "!assets";
}

// Ends in a slash so that callers can append a name directly. The root path and the folder name
// are joined with nothing between them.
std::string AssetBundleManager::EXTERNAL_FOLDER() {
    return ZqPlugins::GameEnvironment::AssetRootPath() + ZqFrameConfig::Instance()->AssetBundlesFolder() +
           "/";
}

// The address is taken by value because a coroutine runs on after its caller's statement has
// ended; a reference could outlive its string.
Engine::Steps AssetBundleManager::InitAssetDatabase(std::string url) {
    co_yield Fetch::Text(
        url, [](std::string text) { Database().Load(text); }, 2,
        [](std::string error) {
            Diagnostic::Error("AssetBundleManager InitAssetDatabase Error:" + error, true);
        },
        12);
}

// Blocks until the manifest is read. Null means that the bundle could not be opened or that it
// yielded no manifest, and both callers then turn to a background read.
Engine::Ref<Engine::BundleManifest>
AssetBundleManager::ReadManifestNow(const std::string& manifestAssetBundleName) {
    BundleLocation location = BundleLocation::Auto;
    const std::string path = GetAssetBundleUrl(manifestAssetBundleName, location);
    // The bundle manifest is the one bundle that is read without its CRC.
    const Engine::Ref<Engine::Bundle> bundle = Engine::Bundle::LoadFromFile(path);
    if (!bundle) {
        return nullptr;
    }
    Engine::Console::Log("[AssetBundleManager] load AssetBundleManifest LoadAsset");
    const auto manifest = bundle->Load<Engine::BundleManifest>(ManifestAssetName);
    // Comes after the asset has been taken out, and passes false because the manifest is still to
    // be returned and used.
    bundle->Unload(false);
    return manifest;
}

// Passes true so that the name is not remapped and no dependencies are sought, both of which would
// be out of place while the manifest itself is being fetched. Adding the operation to the list is
// what makes Tick advance it.
Engine::Ref<AssetBundleLoadManifestOperation> AssetBundleManager::StartManifestRead(const std::string& name,
                                                                                    bool external) {
    LoadAssetBundle(name, true);
    const auto operation = Engine::New<AssetBundleLoadManifestOperation>(
        name, std::string(ManifestAssetName), Engine::TypeOf<Engine::BundleManifest>(), external);
    AddOperation(operation);
    return operation;
}

// Returns null when the manifest was read at once and is ready. Otherwise the caller gets an
// operation and must wait for it before loading bundles that have dependencies. Calling again
// reads the manifest anew but reuses the existing host object.
Engine::Ref<AssetBundleLoadManifestOperation>
AssetBundleManager::Initialize(const std::string& manifestAssetBundleName) {
    if (!_instance) {
        const auto host = Engine::New<Engine::SceneObject>("AssetBundleManager");
        // Keeps the host alive across scene changes, since the manager has to outlast any one
        // scene.
        Engine::EngineObject::DontDestroyOnLoad(host);
        _instance = host->AddComponent<AssetBundleManager>();
    }
    if (const auto manifest = ReadManifestNow(manifestAssetBundleName)) {
        m_AssetBundleManifest = manifest;
        return nullptr;
    }
    return StartManifestRead(manifestAssetBundleName, false);
}

// Null has two meanings here: there is no downloaded manifest, or it has already been read. In the
// first case the package's manifest goes on serving downloaded bundles as well. An operation is
// returned only if the immediate read failed.
Engine::Ref<AssetBundleLoadManifestOperation>
AssetBundleManager::LoadManifestExternal(const std::string& manifestAssetBundleName) {
    // Comes first because the location query below asks the database about the downloaded copies.
    Database().LoadExternal();
    BundleLocation location = BundleLocation::Auto;
    GetAssetBundleUrl(manifestAssetBundleName, location);
    if (location != BundleLocation::External) {
        return nullptr;
    }
    if (const auto manifest = ReadManifestNow(manifestAssetBundleName)) {
        m_AssetBundleManifestExternal = manifest;
        return nullptr;
    }
    Engine::Console::Log("[AssetBundleManager] load AssetBundleManifest AssetBundleLoadManifestOperation");
    return StartManifestRead(manifestAssetBundleName, true);
}

std::string AssetBundleManager::GetInPkgAssetBundlePath(const std::string& assetBundleName) {
    return "jar:file://" + AssetBundleFileLoader::AssetbundleFilesRootPath + assetBundleName;
}

// Tries additional bundles, then cloud ones, then listed downloads, then a name that is itself a
// file path, then unlisted files in the download folder, and finally the package. The location is
// purely an output, set on every return. This is more than a lookup: a listed download that is
// absent from disk is counted and reported to listeners, so repeated calls can repeat the report.
std::string AssetBundleManager::GetAssetBundleUrl(const std::string& assetBundleName,
                                                  BundleLocation& location) {
    ZqAssetDatabase& database = Database();
    if (const auto additional = database.GetAdditionAssetbundleDesc(assetBundleName)) {
        // An entry without a description is logged and passed over, so the search goes on with the
        // next source.
        if (additional->bundleDesc) {
            location = BundleLocation::Additional;
            return AdditionalBundles::CombinePath(additional->bundleBaseUrl, assetBundleName);
        }
        Diagnostic::Error("descAdditional.bundleDesc is null:" + assetBundleName, true);
    }
    if (const auto cloud = database.GetCloudAssetbundleDesc(assetBundleName)) {
        if (cloud->bundleDesc) {
            // Cloud bundles share the Additional mark, so the dependency lookup treats them the
            // same way and returns an empty list.
            location = BundleLocation::Additional;
            return AdditionalBundles::CombinePath(cloud->bundleBaseUrl, assetBundleName);
        }
        Diagnostic::Error("descCloud.bundleDesc is null:" + assetBundleName, true);
    }

    const std::string packaged = GetInPkgAssetBundlePath(assetBundleName);
    location = BundleLocation::Internal;
    if (const auto external = database.GetAssetbundleDesc(assetBundleName, BundleLocation::External)) {
        const auto internal = database.GetAssetbundleDesc(assetBundleName, BundleLocation::Internal);
        // Equal checksums mean that the update did not change this bundle, so the packaged copy
        // serves. With 5 on both sides the package is used; with 5 inside and 7 downloaded, the
        // search goes on to the downloaded file.
        if (internal && internal->CRC == external->CRC) {
            return packaged;
        }
        const std::string path =
            EXTERNAL_FOLDER() + ZqPlugins::GameEnvironment::PlatformFolder() + "/" + assetBundleName;
        if (fs::is_regular_file(path)) {
            location = BundleLocation::External;
            return path;
        }
        Diagnostic::Log(path, true);
        // The location is still Internal at this point, so the fallback to the package is also
        // checked against the package's CRC.
        HandleBundleMissLogic(assetBundleName);
        return packaged;
    }
    // Returned with Internal as its location, although it lies outside the package. HasCopy relies
    // on comparing paths for this reason.
    if (IsPlainFile(assetBundleName)) {
        return assetBundleName;
    }
    // Covers downloads that the database does not list. They are looked for directly in the
    // folder, without the platform subfolder used above.
    if (ManifestReader::IsSafeName(assetBundleName) &&
        fs::is_regular_file(EXTERNAL_FOLDER() + assetBundleName)) {
        location = BundleLocation::External;
        return EXTERNAL_FOLDER() + assetBundleName;
    }
    return packaged;
}

// Returns the name after remapping, and later lookups must use that one because the tables are
// keyed by it. A manifest keeps its own name, as its variants cannot be resolved before it is
// there.
std::string AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName,
                                                bool isLoadingAssetBundleManifest) {
    const std::string name =
        isLoadingAssetBundleManifest ? assetBundleName : RemapVariantName(assetBundleName);
    const bool wasLoaded = LoadAssetBundleInternal(name, isLoadingAssetBundleManifest);
    // A bundle already loaded has had its dependencies counted by LoadAssetBundleInternal. One
    // that is new or still being read has not, so they are requested here. Three requests for A,
    // the first two made during its read, thus leave a count of 3 on both A and its dependency B.
    if (!isLoadingAssetBundleManifest && !wasLoaded) {
        LoadDependencies(name);
    }
    return name;
}

// Gives the default path only where an additional entry exists but has no description; otherwise
// the name comes back unchanged.
std::string AssetBundleManager::GetRealBundleName(const std::string& assetBundleName) {
    const auto additional = Database().GetAdditionAssetbundleDesc(assetBundleName);
    return additional && !additional->bundleDesc ? additional->defaultBundlePath : assetBundleName;
}

// Returns true only if the bundle was already in the loaded table. False means that a read was
// started or joined, and its outcome appears later through Tick.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName,
                                                 bool isLoadingAssetBundleManifest) {
    if (const auto loaded = m_LoadedAssetBundles.find(assetBundleName);
        loaded != m_LoadedAssetBundles.end()) {
        ++loaded->second->m_ReferencedCount;
        if (const auto dependencies = m_Dependencies.find(assetBundleName);
            dependencies != m_Dependencies.end()) {
            for (const std::string& dependency : dependencies->second) {
                if (const auto found = m_LoadedAssetBundles.find(dependency);
                    found != m_LoadedAssetBundles.end()) {
                    // A dependency's count follows that of its user: on the bundle once loaded, on
                    // the pending read until then. One that is in neither table is passed over.
                    ++found->second->m_ReferencedCount;
                } else if (m_DownloadingWWWsReqCount.contains(dependency)) {
                    ++m_DownloadingWWWsReqCount[dependency];
                }
            }
        }
        return true;
    }
    // A second request joins the running read instead of opening the file again. Its count is
    // handed to the bundle when the read ends.
    if (m_DownloadingWWWs.contains(assetBundleName)) {
        ++m_DownloadingWWWsReqCount[assetBundleName];
        return false;
    }
    // A new read starts afresh: an old failure must not hide it.
    m_DownloadingErrors.erase(assetBundleName);
    BundleLocation location = BundleLocation::Auto;
    // The location query raises this counter when it finds a listed download missing, so comparing
    // it afterwards shows whether this call made such a report.
    const int missingBefore = _bundleMissingTimes;
    const std::string path = GetAssetBundleUrl(assetBundleName, location);
    // The CRC is asked for the very location just chosen, because the packaged and the downloaded
    // copy of one bundle can have different checksums.
    const std::uint32_t crc =
        isLoadingAssetBundleManifest ? 0 : Database().GetAssetBundleCRC(assetBundleName, location);
    m_DownloadingWWWs[assetBundleName] = Engine::Bundle::LoadFromFileAsync(path, crc);
    // The dependency query may reuse the answer, unless asking again is what reports a missing file.
    if (_bundleMissingTimes == missingBefore) {
        m_ReadLocations[assetBundleName] = location;
    }
    m_DownloadingWWWsReqCount[assetBundleName] = 1;
    return false;
}

// Does not recurse, as the list comes from the manifest's GetAllDependencies. A missing manifest
// is treated like an empty list, so the bundle's own read goes on.
void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    const auto dependencies = GetAssetBundleDependencies(assetBundleName);
    for (const std::string& dependency : dependencies.value_or(std::vector<std::string>{})) {
        LoadAssetBundleInternal(dependency, false);
    }
}

// No value means that there is no manifest yet; an empty list means that nothing else is needed.
// The result is also recorded in m_Dependencies, which decides when a bundle counts as ready and
// whose counts are lowered on unloading.
std::optional<std::vector<std::string>>
AssetBundleManager::GetAssetBundleDependencies(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) {
        Engine::Console::LogError(
            "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return std::nullopt;
    }
    BundleLocation location = BundleLocation::Auto;
    // Reuses the location found when the read began, which avoids a second query and its possible
    // side effects.
    if (const auto read = m_ReadLocations.find(assetBundleName); read != m_ReadLocations.end()) {
        location = read->second;
    } else {
        GetAssetBundleUrl(assetBundleName, location);
    }
    // Additional and cloud bundles are not looked up in either manifest.
    if (location == BundleLocation::Additional) {
        return std::vector<std::string>{};
    }
    // The downloaded manifest applies only to bundles that come from the downloads, since the
    // update may have changed what they depend on. If it was never read, the package's manifest
    // stands in.
    const auto& manifest = location == BundleLocation::External && m_AssetBundleManifestExternal
                               ? m_AssetBundleManifestExternal
                               : m_AssetBundleManifest;
    std::vector<std::string> dependencies;
    for (const std::string& dependency : manifest->GetAllDependencies(assetBundleName)) {
        if (!dependency.empty()) {
            dependencies.push_back(RemapVariantName(dependency));
        }
    }
    if (dependencies.empty()) {
        // Removes a list recorded earlier, for example from another copy of the bundle. Left in
        // place, it would make the bundle wait for dependencies it no longer has.
        m_Dependencies.erase(assetBundleName);
    } else {
        m_Dependencies[assetBundleName] = dependencies;
    }
    return dependencies;
}

// Blocks while reading. The location is handed back so that the caller can tell a damaged download
// from a package fault when the result is null.
Engine::Ref<Engine::Bundle> AssetBundleManager::ReadNow(const std::string& assetBundleName,
                                                        BundleLocation& location) {
    location = BundleLocation::Auto;
    const std::string path = GetAssetBundleUrl(assetBundleName, location);
    return Engine::Bundle::LoadFromFile(path, Database().GetAssetBundleCRC(assetBundleName, location));
}

// Loads the dependencies first and the bundle last. A failure does not stop the rest: if the first
// of two dependencies fails, the second and the bundle itself are still read, and the result is
// false.
bool AssetBundleManager::LoadAssetBundleSync(const std::string& assetBundleName) {
    bool isLoaded = true;
    for (const std::string& dependency :
         GetAssetBundleDependencies(assetBundleName).value_or(std::vector<std::string>{})) {
        // The call stands to the left of the && so that it runs even after an earlier failure; the
        // other way round it would be skipped.
        isLoaded = LoadAssetBundleInternalSync(dependency) && isLoaded;
    }
    return LoadAssetBundleInternalSync(assetBundleName) && isLoaded;
}

bool AssetBundleManager::LoadAssetBundleInternalSync(const std::string& assetBundleName) {
    if (const auto loaded = m_LoadedAssetBundles.find(assetBundleName);
        loaded != m_LoadedAssetBundles.end()) {
        ++loaded->second->m_ReferencedCount;
        return true;
    }
    int count = 1;
    if (const auto pending = m_DownloadingWWWs.find(assetBundleName); pending != m_DownloadingWWWs.end()) {
        // The background read is overtaken: its requests are counted on the bundle read here.
        count = m_DownloadingWWWsReqCount[assetBundleName] + 1;
        DropRead(assetBundleName);
    }
    m_DownloadingErrors.erase(assetBundleName);
    BundleLocation location = BundleLocation::Auto;
    const Engine::Ref<Engine::Bundle> bundle = ReadNow(assetBundleName, location);
    if (!bundle) {
        RecordError(assetBundleName, std::string(NullBundleError));
        // Only a damaged download leads to the repair, which drops the update and restarts. A
        // packaged bundle that fails to open is just recorded as an error.
        if (IsDownloadedCopy(assetBundleName, location)) {
            RepairDamagedDownload(assetBundleName);
        }
        return false;
    }
    const auto entry = Engine::New<LoadedAssetBundle>(bundle);
    entry->m_ReferencedCount = count;
    m_LoadedAssetBundles[assetBundleName] = entry;
    return true;
}

// Asks the database alone; the file itself is not looked for on disk.
bool AssetBundleManager::CheckAssetBundleExist(const std::string& assetBundleName) {
    return Database().GetAssetbundleDescAuto(assetBundleName) != nullptr;
}

void AssetBundleManager::RecordError(const std::string& assetBundleName, const std::string& error) {
    // Keeps the first error for a name. A later one is ignored until a new read erases the entry.
    m_DownloadingErrors.try_emplace(assetBundleName, error);
}

// A recorded error takes precedence over a loaded bundle of the same name. The error text is
// written only in that case, so null with the text untouched means that the bundle is not there
// yet. Callers should therefore pass in an empty string.
Engine::Ref<LoadedAssetBundle>
AssetBundleManager::GetLoadedAssetBundleInternal(const std::string& assetBundleName, std::string& error) {
    if (const auto failed = m_DownloadingErrors.find(assetBundleName); failed != m_DownloadingErrors.end()) {
        error = failed->second;
        return nullptr;
    }
    const auto loaded = m_LoadedAssetBundles.find(assetBundleName);
    return loaded == m_LoadedAssetBundles.end() ? nullptr : loaded->second;
}

// Hands out a bundle only when its recorded dependencies are loaded too. Until then the result is
// null, and if a dependency failed, the error is that dependency's.
Engine::Ref<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                        std::string& error) {
    const Engine::Ref<LoadedAssetBundle> bundle = GetLoadedAssetBundleInternal(assetBundleName, error);
    if (!bundle) {
        return nullptr;
    }
    if (const auto dependencies = m_Dependencies.find(assetBundleName);
        dependencies != m_Dependencies.end()) {
        for (const std::string& dependency : dependencies->second) {
            if (!GetLoadedAssetBundleInternal(dependency, error)) {
                return nullptr;
            }
        }
    }
    return bundle;
}

bool AssetBundleManager::IsLoading(const std::string& assetBundleName) {
    return m_DownloadingWWWs.contains(assetBundleName);
}

bool AssetBundleManager::HasError(const std::string& assetBundleName) {
    return m_DownloadingErrors.contains(assetBundleName);
}

// Restarts reads that were forgotten while someone was still waiting. Dropped means being in none
// of the three tables: not loaded, not being read and not failed. A failed read is left alone, so
// waiting code sees its error instead of starting it again and again.
void AssetBundleManager::AskAgainIfDropped(const std::string& assetBundleName) {
    const auto isDropped = [](const std::string& name) {
        return !m_LoadedAssetBundles.contains(name) && !m_DownloadingWWWs.contains(name) &&
               !m_DownloadingErrors.contains(name);
    };
    if (isDropped(assetBundleName)) {
        LoadAssetBundle(assetBundleName);
        // LoadAssetBundle has already requested the dependencies along with the bundle.
        return;
    }
    if (const auto dependencies = m_Dependencies.find(assetBundleName);
        dependencies != m_Dependencies.end()) {
        // Walks over a copy, because starting a read can call the listeners for missing bundles,
        // and they may clear this very list.
        for (const std::string& dependency : std::vector(dependencies->second)) {
            if (isDropped(dependency)) {
                LoadAssetBundleInternal(dependency, false);
            }
        }
    }
}

// Advances the manager by one step. Finished reads are settled before the operations are updated,
// so an operation can use a bundle in the same step in which it arrived.
void AssetBundleManager::Tick() {
    m_keysToRemove.clear();
    std::vector<std::pair<std::string, Engine::Ref<Engine::BundleRequest>>> done;
    for (const auto& [name, read] : m_DownloadingWWWs) {
        if (read->IsDone()) {
            done.emplace_back(name, read);
        }
    }
    // The location query of a retry can attach a cloud folder or tell the scripts of a missing bundle, and
    // either may forget or restart reads; each finished read is therefore looked up again afterwards.
    std::optional<std::string> damagedDownload;
    for (const auto& [name, read] : done) {
        Engine::Ref<Engine::Bundle> bundle = read->Result();
        if (!bundle) {
            Diagnostic::Log(
                Engine::Format(" load assetbundle {0} is null ... ;   progress :{1}", name, read->Progress()),
                true);
            BundleLocation location = BundleLocation::Auto;
            const std::string path = GetAssetBundleUrl(name, location);
            // A bundle inside the package has a jar address and gets no second try.
            if (IsPlainFile(path)) {
                // One more try, for a file that was being replaced; the CRC still holds.
                bundle = Engine::Bundle::LoadFromFile(path, Database().GetAssetBundleCRC(name, location));
            }
            if (!bundle && IsDownloadedCopy(name, location)) {
                damagedDownload = name;
            }
        }
        const auto pending = m_DownloadingWWWs.find(name);
        // The read must still be the one registered under this name; otherwise it was dropped or
        // replaced during the location query, and its result must not overwrite the newer state.
        if (pending == m_DownloadingWWWs.end() || pending->second != read) {
            // Only a bundle opened by the retry is closed here. The read's own bundle is left to
            // CloseDroppedReads, as DropRead has put the read on its list.
            if (bundle && bundle != read->Result()) {
                bundle->Unload(false);
            }
            continue;
        }
        if (bundle) {
            const auto entry = Engine::New<LoadedAssetBundle>(bundle);
            // Requests gathered during the read become the bundle's references, so three requests
            // start it at 3.
            entry->m_ReferencedCount = m_DownloadingWWWsReqCount[name];
            m_LoadedAssetBundles[name] = entry;
        } else {
            RecordError(name, std::string(NullBundleError));
        }
        m_keysToRemove.push_back(name);
    }
    for (const std::string& name : m_keysToRemove) {
        m_DownloadingWWWs.erase(name);
        m_DownloadingWWWsReqCount.erase(name);
        m_ReadLocations.erase(name);
    }
    // Waits until the tables are settled, because the repair restarts the application. If several
    // downloads were damaged, only the last name is kept, which is enough as the repair runs just
    // once.
    if (damagedDownload) {
        RepairDamagedDownload(*damagedDownload);
    }
    CloseDroppedReads();
    for (std::size_t index = 0; index < m_InProgressOperations.size();) {
        // This reference keeps the operation alive while Update runs, and an index stays usable
        // should the list grow meanwhile.
        const Engine::Ref<AssetBundleLoadOperation> operation = m_InProgressOperations[index];
        if (operation->Update()) {
            ++index;
        } else {
            // The index is not advanced here, since the next operation moves into the freed place.
            // Update returning false is what marks an operation as finished.
            m_InProgressOperations.erase(m_InProgressOperations.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void AssetBundleManager::AddOperation(Engine::Ref<AssetBundleLoadOperation> operation) {
    m_InProgressOperations.push_back(std::move(operation));
}

// Lowers the counts of the bundle and its recorded dependencies without closing anything. Closing
// is left to UnloadAllAssetBundle and ClearLoadedBundle.
void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    UnloadAssetBundleInternal(assetBundleName);
    UnloadDependencies(assetBundleName);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    std::string error;
    if (const auto bundle = GetLoadedAssetBundleInternal(assetBundleName, error)) {
        // The count never falls below 1: from 3 it goes to 2, then 1, and stays there. A bundle
        // with a recorded error is not found by the lookup and keeps its count.
        bundle->m_ReferencedCount = std::max(bundle->m_ReferencedCount - 1, 1);
    }
}

void AssetBundleManager::UnloadDependencies(const std::string& assetBundleName) {
    const auto dependencies = m_Dependencies.find(assetBundleName);
    if (dependencies == m_Dependencies.end()) {
        return;
    }
    for (const std::string& dependency : std::vector(dependencies->second)) {
        UnloadAssetBundleInternal(dependency);
    }
}

// Closes the loaded bundles whatever their counts. Reads still under way are not touched, so their
// bundles enter the loaded table afterwards; recorded errors and the manifests stay as well.
void AssetBundleManager::UnloadAllAssetBundle() {
    for (const auto& [name, loaded] : m_LoadedAssetBundles) {
        if (loaded->m_AssetBundle) {
            loaded->m_AssetBundle->Unload(false);
            Diagnostic::Log(Engine::Format("UnloadAssetBundleInternal: {0}", name), true);
        }
    }
    m_LoadedAssetBundles.clear();
    m_Dependencies.clear();
}

// Forgets the named bundles so that the next request reads them anew. Loaded ones are not closed
// here, which is why ClearLoadedBundle unloads its bundle first.
void AssetBundleManager::ClearLoadedState(const std::vector<std::string>& bundles) {
    for (const std::string& name : bundles) {
        m_DownloadingErrors.erase(name);
        m_LoadedAssetBundles.erase(name);
        m_Dependencies.erase(name);
        DropRead(name);
    }
}

void AssetBundleManager::DropRead(const std::string& assetBundleName) {
    if (const auto pending = m_DownloadingWWWs.find(assetBundleName); pending != m_DownloadingWWWs.end()) {
        // A running read cannot be closed yet, so it is kept until its bundle arrives. It has to
        // be stored before the erase, which removes the table's own reference.
        m_DroppedReads.push_back(pending->second);
        m_DownloadingWWWs.erase(pending);
    }
    m_DownloadingWWWsReqCount.erase(assetBundleName);
    m_ReadLocations.erase(assetBundleName);
}

void AssetBundleManager::CloseDroppedReads() {
    // The test also does the closing, which works because it runs exactly once for each read.
    // Unfinished reads stay for the next Tick, and one that ended without a bundle is simply
    // removed.
    std::erase_if(m_DroppedReads, [](const Engine::Ref<Engine::BundleRequest>& read) {
        if (!read->IsDone()) {
            return false;
        }
        if (const Engine::Ref<Engine::Bundle> bundle = read->Result()) {
            bundle->Unload(false);
        }
        return true;
    });
}

// Closes and forgets a single bundle, leaving its dependencies loaded. Blank names are ignored,
// and so is a bundle that is not ready, including one whose dependency is absent or failed.
void AssetBundleManager::ClearLoadedBundle(const std::string& bundleName) {
    if (Engine::Trim(bundleName).empty()) {
        return;
    }
    std::string error;
    const auto loaded = GetLoadedAssetBundle(bundleName, error);
    if (!loaded || !loaded->m_AssetBundle) {
        return;
    }
    Diagnostic::Log("ClearLoadedBundle " + bundleName, true);
    loaded->m_AssetBundle->Unload(false);
    ClearLoadedState({bundleName});
    print();
}

void AssetBundleManager::print() {
    Diagnostic::Log("------------m_LoadedAssetBundles-------------", true);
    for (const auto& [name, loaded] : m_LoadedAssetBundles) {
        Diagnostic::Log(name, true);
    }
    Diagnostic::Log("---------------------------------------------", true);
}

void AssetBundleManager::HandleBundleMissLogic(const std::string& assetBundleName) {
    Diagnostic::Error(Engine::Format("AssetBundleManager: bundle {0} is missing", assetBundleName), true);
    // Raised before the listeners run and regardless of whether there are any, as
    // LoadAssetBundleInternal relies on the change to detect a report.
    ++_bundleMissingTimes;
    if (NotifyMissingBundle) {
        // A listener that fails must not hold up the bundle's load, which would then be retried every frame.
        NotifyMissingBundle.ForEach(
            [&](const auto& listener) { Engine::Guarded([&] { listener(assetBundleName); }); });
        std::string subscribers;
        for (const Engine::Ref<Engine::Callable>& callable : NotifyMissingBundle.Callables()) {
            subscribers += (subscribers.empty() ? "" : ", ") + callable->ToString();
        }
        Diagnostic::Log(
            "AssetBundleManager missing: " + assetBundleName + " NotifyMissingBundle:" + subscribers, true);
    }
}

Engine::Steps AssetBundleManager::DelayShowTip() {
    co_yield Engine::WaitSeconds(RepairTipDelay);
    // Confirming leads to RepairLostBundle, which forgets the update and restarts.
    Prompts::ShowTextDialog({.text = std::string(RepairQuestion),
                             .mode = true,
                             .confirm = Engine::Action(&RepairLostBundle),
                             .isSystemDialog = true,
                             .isBlurBg = true,
                             .onlyConfirm = false});
}

void AssetBundleManager::RepairLostBundle() {
    // The version file goes with the manifest: left alone, it would name the update's version over the
    // package's resources, and the update step would take the game for up to date.
    if (forgetDownloadedUpdate) {
        forgetDownloadedUpdate();
    }
    Native::RestartApplication();
}

// The location alone does not settle it, because files in the download folder that the database
// does not list are also reported as External. Only a listed download counts.
bool AssetBundleManager::IsDownloadedCopy(const std::string& assetBundleName, BundleLocation location) {
    return location == BundleLocation::External &&
           Database().GetAssetbundleDesc(assetBundleName, BundleLocation::External);
}

void AssetBundleManager::RepairDamagedDownload(const std::string& assetBundleName) {
    static bool isRepairing = false;
    // Sets the flag and returns its former value in one step: the first call sees false and goes
    // on, later calls see true and leave. Nothing sets it back, not even Reset, so the repair runs
    // at most once in a process.
    if (std::exchange(isRepairing, true)) {
        return;
    }
    const std::string line = "AssetBundleManager: the downloaded bundle " + assetBundleName +
                             " cannot be opened; the update is dropped and the game restarts on the "
                             "package's copies.";
    Diagnostic::Error(line, true);
    Engine::Console::LogError(line);
    Engine::Guarded([] { RepairLostBundle(); });
}

// The asset arrives through the returned operation, which Tick advances. The operation is given
// the remapped name, since that is the key under which the bundle will appear.
Engine::Ref<AssetBundleLoadAssetOperation>
AssetBundleManager::LoadAssetAsync(const std::string& assetBundleName, const std::string& assetName,
                                   const Engine::Type& type) {
    if (!m_LoadedAssetBundles.contains(assetBundleName) && !m_DownloadingWWWs.contains(assetBundleName)) {
        // Attaches a cloud bundle on its first ask and reports a missing download; a bundle that is loaded or
        // being read has been through it already.
        BundleLocation location = BundleLocation::Auto;
        GetAssetBundleUrl(assetBundleName, location);
    }
    const std::string name = LoadAssetBundle(assetBundleName);
    const auto operation = Engine::New<AssetBundleLoadAssetOperationFull>(name, assetName, type);
    AddOperation(operation);
    return operation;
}

Engine::Ref<AssetBundleLoadAssetOperation>
AssetBundleManager::LoadAllAssetAsync(const std::string& assetBundleName, const std::string& assetName,
                                      const Engine::Type& type) {
    const std::string name = LoadAssetBundle(assetBundleName);
    const auto operation = Engine::New<AssetBundleLoadAllAssetOperation>(name, assetName, type);
    AddOperation(operation);
    return operation;
}

Engine::Ref<AssetBundleLoadOperation> AssetBundleManager::LoadLevelAsync(const std::string& assetBundleName,
                                                                         const std::string& levelName,
                                                                         bool isAdditive) {
    const std::string name = LoadAssetBundle(assetBundleName);
    const auto operation = Engine::New<AssetBundleLoadLevelOperation>(name, levelName, isAdditive);
    AddOperation(operation);
    return operation;
}

// Despite its name it spans several frames, ending when the scene load has been requested or the
// bundle has failed. The strings are taken by value so that they live as long as the coroutine.
Engine::Steps AssetBundleManager::LoadLevelSync(std::string assetBundleName, std::string levelName,
                                                bool isAdditive) {
    // A stage whose scene the game never made is shown without one; that is no fault to report. Where a
    // scene's bundle lies is the location decision's to say, as for every other read.
    const std::string bundle = Engine::ToLower(assetBundleName);
    levelName = Engine::ToLower(levelName);
    if (!HasCopy(bundle)) {
        Diagnostic::Log("No bundle " + bundle + " holds the scene " + levelName +
                            ": the stage is shown without a scene of its own.",
                        true);
        co_return;
    }
    // Called once, before the loop; inside it, the bundle's reference count would rise with every
    // frame of waiting.
    const std::string name = LoadAssetBundle(bundle);
    while (true) {
        // Starts empty on every pass, so any text found after the lookup belongs to this attempt.
        std::string error;
        if (GetLoadedAssetBundle(name, error)) {
            Engine::SceneManager::LoadScene(levelName, isAdditive ? Engine::LoadSceneMode::Additive
                                                                  : Engine::LoadSceneMode::Single);
            co_yield Engine::NextFrame;
            co_return;
        }
        // Without an error the bundle is still being read or has been forgotten; the call below
        // acts only on the second case.
        if (error.empty()) {
            // A read that was forgotten meanwhile would never end the wait, and the service waits on this.
            AskAgainIfDropped(name);
        }
        co_yield Engine::NextFrame;
        if (!error.empty()) {
            Diagnostic::Log("The bundle " + name + " of the scene " + levelName + " could not be read (" +
                                error + "): the stage is shown without a scene of its own.",
                            true);
            co_return;
        }
    }
}

// Never starts a read: the bundle and its recorded dependencies must be loaded already. Otherwise
// the result is null and a line is logged, whether the bundle was never requested, is still being
// read or has failed.
Engine::Ref<Engine::EngineObject> AssetBundleManager::LoadAssetSync(const std::string& assetBundleName,
                                                                    const std::string& assetName,
                                                                    const Engine::Type& type) {
    std::string error;
    const auto loaded = GetLoadedAssetBundle(assetBundleName, error);
    if (!loaded) {
        Diagnostic::Log(
            Engine::Format("asset bundle path {0}  not existed in  AssetBundleManager", assetBundleName),
            true);
        return nullptr;
    }
    return loaded->m_AssetBundle ? loaded->m_AssetBundle->LoadAsset(assetName, type) : nullptr;
}

// Drops the tables, waiting operations and both manifests without calling Unload on any bundle.
// The host object and the listeners stay. Initialize has to run again before dependencies can be
// found.
void AssetBundleManager::Reset() {
    m_LoadedAssetBundles.clear();
    m_DownloadingWWWs.clear();
    m_DownloadingWWWsReqCount.clear();
    m_ReadLocations.clear();
    m_DroppedReads.clear();
    m_DownloadingErrors.clear();
    m_InProgressOperations.clear();
    m_Dependencies.clear();
    m_AssetBundleManifest = nullptr;
    m_AssetBundleManifestExternal = nullptr;
    _bundleMissingTimes = 0;
}

} // namespace ZqFrame
