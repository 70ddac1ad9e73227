/*
 * Answers which description applies to a bundle name, from four maps: internal, external,
 * additional and cloud. Load has to run before LoadExternal, because the external manifest is
 * accepted only by comparison with the internal version. Additional and cloud entries are copied
 * in from folder objects through ChangeFolder, which also tells the bundle manager to drop its
 * loaded state for those names. Cloud bundles can also be picked up from disk on request, and a
 * running count triggers the removal of the least recently accessed ones.
 */
#include "assets/database/zq_asset_database.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "host/application.h"
#include "host/files.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

// Four fifths of the limit, with the division first: a limit of 103 would give 20 * 4 = 80.
// Trimming below the limit leaves room, so that not every further call has to scan and delete.
constexpr int TrimmedCacheFileCount = ZqAssetDatabase::MAX_CACHE_FILE_COUNT / 5 * 4;

Engine::Ref<ZqAssetbundleDesc> Find(const BundleDescMap& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

Engine::Ref<ZqAssetbundleAdditionDesc> Find(const ZqAssetDatabase::AdditionMap& map,
                                            const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

/// Nanoseconds since the epoch of the file's last access.
std::int64_t LastAccess(const fs::path& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        // A file that cannot be queried counts as oldest and so comes first in line for removal.
        return 0;
    }
    // The cast comes before the multiplication so that the product is computed in 64 bits.
    return static_cast<std::int64_t>(status.st_atim.tv_sec) * 1'000'000'000 + status.st_atim.tv_nsec;
}

// Failures are swallowed, so callers carry on even if some files remain.
void DeleteFolder(const std::string& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace

ZqAssetDatabase& ZqAssetDatabase::Instance() {
    // The reference is allocated and never freed, so the database is not destroyed at exit and
    // stays usable from destructors of other static objects.
    static const Engine::Ref<ZqAssetDatabase>& instance = *new Engine::Ref(Engine::New<ZqAssetDatabase>());
    return *instance;
}

void ZqAssetDatabase::Reset() {
    _resourceVersion = 0;
    _assetDatabaseDict.clear();
    _assetDatabaseDictExternal.clear();
    _assetDatabaseDictAdditional.clear();
    _assetDatabaseDictCloud.clear();
    // A negative count means "not counted yet" and makes the next cache check scan the disk again.
    cacheFileCount = -1;
}

void ZqAssetDatabase::Load(const std::string& fileStr) {
    Diagnostic::Log("Start loading internal AssetDatabase.manifest", true);
    CreateDict(fileStr, _assetDatabaseDict, false);
}

// Only the internal manifest sets the resource version here; LoadExternal has set it already for
// an external one. The platform entry is added after Read, because Read clears the map first, and
// it replaces a manifest entry of the same name.
void ZqAssetDatabase::CreateDict(std::string_view text, BundleDescMap& dict, bool external) {
    const int version = ManifestReader::Read(text, dict);
    if (!external) {
        _resourceVersion = version;
    }
    const auto platform = Engine::New<ZqAssetbundleDesc>();
    platform->Name = ZqPlugins::GameEnvironment::PlatformFolder();
    platform->CRC = external ? 1 : 0;
    dict[platform->Name] = platform;
    Diagnostic::Log("Loading Success", true);
}

void ZqAssetDatabase::LoadExternal() {
    const std::string path = ZqPlugins::GameEnvironment::AssetConfigPath();
    Diagnostic::Log("Start loading external AssetDatabase.manifest:" + path, true);
    if (!fs::is_regular_file(path)) {
        Diagnostic::Log("External AssetDatabase.manifest not exist", true);
        // Without a manifest nothing describes the downloaded bundles, so their folder is emptied
        // out as well.
        DeleteFolder(AssetBundleManager::EXTERNAL_FOLDER());
        return;
    }
    std::string text;
    try {
        text = std::string(Engine::AsText(Engine::Files::Read(path)));
    } catch (const std::exception& error) {
        Diagnostic::Error(error.what(), true);
    }
    const int version = ManifestReader::ParseVersion(Engine::Split(text, "\n").front());
    Diagnostic::Log("external ResourceVersion:" + std::to_string(version), true);
    // The external set must be newer and share the internal base version. If the splitter were
    // 1000 and the internal version 3005, then 3012 would be accepted, 3005 refused as not newer,
    // and 4001 refused for its base of 4 instead of 3.
    if (version > _resourceVersion && ToBaseVersion(version) == ToBaseVersion(_resourceVersion)) {
        _resourceVersion = version;
        CreateDict(text, _assetDatabaseDictExternal, true);
        return;
    }
    // A refused set is deleted together with its manifest, so the next start does not weigh it
    // again.
    DeleteFolder(AssetBundleManager::EXTERNAL_FOLDER());
    std::error_code ignored;
    fs::remove(path, ignored);
}

int ZqAssetDatabase::ToBaseVersion(int resVer) {
    return resVer / ZqFrameConfig::Instance()->BaseVersionSpliter();
}

Engine::Ref<ZqAssetbundleDesc> ZqAssetDatabase::GetAssetbundleDesc(const std::string& assetbundle,
                                                                   BundleLocation location) {
    switch (location) {
    case BundleLocation::Auto:
        return GetAssetbundleDescAuto(assetbundle);
    case BundleLocation::Internal:
        return Find(_assetDatabaseDict, assetbundle);
    case BundleLocation::External:
        return Find(_assetDatabaseDictExternal, assetbundle);
    // An additional entry hides a cloud entry of the same name even when it has no description.
    // Unlike Auto, this case does not follow the default path, so such an entry answers null.
    case BundleLocation::Additional: {
        const auto additional = Find(_assetDatabaseDictAdditional, assetbundle);
        const auto entry = additional ? additional : Find(_assetDatabaseDictCloud, assetbundle);
        return entry ? entry->bundleDesc : nullptr;
    }
    }
    return nullptr;
}

// Tries additional, cloud, external and internal in that order. An entry that has only a default
// redirects the rest of the search: if "hero" has no description and defaults to "dummy", then
// "dummy" is looked up in the external and then the internal map. Without a default the original
// name is searched there.
Engine::Ref<ZqAssetbundleDesc> ZqAssetDatabase::GetAssetbundleDescAuto(const std::string& assetbundle) {
    std::string name = assetbundle;
    auto entry = Find(_assetDatabaseDictAdditional, name);
    if (!entry) {
        entry = Find(_assetDatabaseDictCloud, name);
    }
    if (entry && entry->bundleDesc) {
        return entry->bundleDesc;
    }
    if (entry && !entry->defaultBundlePath.empty()) {
        name = entry->defaultBundlePath;
    }
    if (const auto external = Find(_assetDatabaseDictExternal, name)) {
        return external;
    }
    return Find(_assetDatabaseDict, name);
}

// An answer of 0 does not prove that the bundle is unknown, since the internal platform entry also
// carries 0.
std::uint32_t ZqAssetDatabase::GetAssetBundleCRC(const std::string& assetbundle, BundleLocation location) {
    const auto desc = GetAssetbundleDesc(assetbundle, location);
    return desc ? desc->CRC : 0;
}

std::string ZqAssetDatabase::GetAssetBundleHash(const std::string& assetbundle, BundleLocation location) {
    const auto desc = GetAssetbundleDesc(assetbundle, location);
    return desc ? desc->Hash : std::string(ZqAssetbundleDesc::ZeroHash);
}

std::optional<ZqAssetDesc> ZqAssetDatabase::GetAssetDesc(const std::string& assetbundle,
                                                         const std::string& assetName,
                                                         BundleLocation location) {
    // The location only decides whether the bundle is known. The asset entry itself is taken from
    // the internal manifest, so a bundle absent there gives no result.
    if (assetName.empty() || !GetAssetbundleDesc(assetbundle, location)) {
        return std::nullopt;
    }
    const auto packaged = Find(_assetDatabaseDict, assetbundle);
    if (!packaged) {
        return std::nullopt;
    }
    // The exact spelling gets a full pass of its own, so with both "Icon" and "icon" listed, a
    // request for "icon" finds its own entry whatever the order.
    for (const ZqAssetDesc& asset : packaged->Assets) {
        if (asset.AssetName == assetName) {
            return asset;
        }
    }
    for (const ZqAssetDesc& asset : packaged->Assets) {
        if (Engine::EqualsIgnoringCase(asset.AssetName, assetName)) {
            return asset;
        }
    }
    return std::nullopt;
}

Engine::Ref<ZqAssetbundleAdditionDesc>
ZqAssetDatabase::GetAdditionAssetbundleDesc(const std::string& assetbundle) const {
    return Find(_assetDatabaseDictAdditional, assetbundle);
}

// A miss in memory falls back to disk, where a bundle "hero" is expected as "hero/hero" under the
// cloud root with its manifest beside it. Both files must be there before the folder is loaded and
// attached. The result can still be null when that manifest does not list the bundle; the next
// call then checks the disk again.
Engine::Ref<ZqAssetbundleAdditionDesc>
ZqAssetDatabase::GetCloudAssetbundleDesc(const std::string& assetbundle) {
    if (const auto entry = Find(_assetDatabaseDictCloud, assetbundle)) {
        return entry;
    }
    // Refusing the name here gives a null answer; the constructor further down would throw for it.
    if (!ManifestReader::IsSafeName(assetbundle)) {
        return nullptr;
    }
    const std::string root = GetCloudAssetBundleRootPath();
    const std::string folder = AdditionalBundles::CombinePath(root, assetbundle);
    const std::string file = AdditionalBundles::CombinePath(folder, assetbundle);
    const std::string manifest =
        AdditionalBundles::CombinePath(folder, ZqPlugins::GameEnvironment::Instance()->assetConfigFile);
    if (!fs::is_regular_file(file) || !fs::is_regular_file(manifest)) {
        return nullptr;
    }
    Engine::Console::Log("ZqAssetDatabase GetAdditionAssetbundleDesc add ab from local: " + file);
    const auto bundles = Engine::New<AdditionalBundles>(root, assetbundle);
    bundles->Load();
    AttachCloudBundles(bundles);
    return Find(_assetDatabaseDictCloud, assetbundle);
}

// Applies one change to every name of the folder. Attach keeps an entry that is already present
// and logs an error, Update adds or overwrites, and Detach removes by name. Clones go into the
// map, so reconfiguring the folder object later has no effect until Update is called. Update does
// not remove names the folder has since lost.
void ZqAssetDatabase::ChangeFolder(AdditionMap& map, const AdditionalBundles& folder, Change change,
                                   const ChangeTexts& texts) {
    std::vector<std::string> names;
    for (const auto& [name, desc] : folder.dictOfDesc()) {
        names.push_back(name);
        switch (change) {
        case Change::Attach:
            if (map.contains(name)) {
                Diagnostic::Error(std::string(texts.present) + name, true);
            } else {
                map[name] = desc->Clone();
            }
            break;
        case Change::Update:
            map[name] = desc->Clone();
            break;
        case Change::Detach:
            if (map.erase(name) == 0) {
                Diagnostic::Warn(std::string(texts.absent) + name, true);
            }
            break;
        }
    }
    // Runs after the map is final and covers all names of the folder, including those whose entry
    // did not change.
    AssetBundleManager::ClearLoadedState(names);
}

void ZqAssetDatabase::AttachAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictAdditional, *additionalBundles, Change::Attach, AdditionalTexts);
}
void ZqAssetDatabase::AttachCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictCloud, *additionalBundles, Change::Attach, CloudTexts);
}
void ZqAssetDatabase::DetachAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictAdditional, *additionalBundles, Change::Detach, AdditionalTexts);
}
void ZqAssetDatabase::DetachCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictCloud, *additionalBundles, Change::Detach, CloudTexts);
}
void ZqAssetDatabase::UpdateAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictAdditional, *additionalBundles, Change::Update, AdditionalTexts);
}
void ZqAssetDatabase::UpdateCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles) {
    ChangeFolder(_assetDatabaseDictCloud, *additionalBundles, Change::Update, CloudTexts);
}

std::vector<fs::path> ZqAssetDatabase::CloudManifestsByAccess() const {
    const std::string manifestName = ZqPlugins::GameEnvironment::Instance()->assetConfigFile;
    std::vector<std::pair<std::int64_t, fs::path>> found;
    std::error_code error;
    // With the error code, a cloud folder that does not exist gives an empty listing instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(GetCloudAssetBundleRootPath(), error)) {
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(manifestName)) {
            found.emplace_back(LastAccess(entry.path()), entry.path());
        }
    }
    std::ranges::stable_sort(found, {}, &std::pair<std::int64_t, fs::path>::first);
    std::vector<fs::path> paths;
    for (auto& [time, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

// Counts one more bundle on each call and scans the disk only for the first count or when the
// limit is reached. With a limit of 100, the call that brings the count to 100 removes up to 100 -
// 80 = 20 folders, those with the oldest manifest access first, and sets the count to 80.
void ZqAssetDatabase::ClearLocalStorageCloudDescCache() {
    const std::string root = GetCloudAssetBundleRootPath();
    fs::create_directories(root);
    std::vector<fs::path> manifests;
    bool listed = false;
    if (cacheFileCount < 0) {
        manifests = CloudManifestsByAccess();
        listed = true;
        cacheFileCount = static_cast<int>(manifests.size());
        Engine::Console::Log(fs::absolute(root).string() + "目录下ab包的数量为：" +
                             std::to_string(cacheFileCount));
    }
    ++cacheFileCount;
    if (cacheFileCount < MAX_CACHE_FILE_COUNT) {
        return;
    }
    if (!listed) {
        manifests = CloudManifestsByAccess();
    }
    const std::size_t excess =
        std::min<std::size_t>(cacheFileCount - TrimmedCacheFileCount, manifests.size());
    // Both sides are made canonical, so that different spellings of one folder, such as a trailing
    // slash or a link, compare equal.
    const fs::path rootFolder = fs::weakly_canonical(root);
    for (std::size_t index = 0; index < excess; ++index) {
        const fs::path folder = fs::weakly_canonical(manifests[index].parent_path());
        // A manifest that lies in the root itself must not take the whole cloud folder with it.
        if (folder != rootFolder) {
            DeleteFolder(folder.string());
        }
    }
    cacheFileCount = TrimmedCacheFileCount;
    // Has to follow the deletion, since it finds stale entries by their missing folders.
    ClearMemoryCloudDescCache();
}

void ZqAssetDatabase::ClearMemoryCloudDescCache() {
    const std::string root = GetCloudAssetBundleRootPath();
    // Names are gathered first and erased afterwards, so the map is not changed while it is being
    // iterated.
    std::vector<std::string> gone;
    for (const auto& [name, desc] : _assetDatabaseDictCloud) {
        if (!fs::is_directory(AdditionalBundles::CombinePath(root, name))) {
            gone.push_back(name);
        }
    }
    for (const std::string& name : gone) {
        _assetDatabaseDictCloud.erase(name);
    }
}

std::string ZqAssetDatabase::GetCloudAssetBundleRootPath() {
    return Engine::Application::PersistentDataPath() + "/" +
           ZqFrameConfig::Instance()->CloudAssetBundleFolder() + "/";
}

} // namespace ZqFrame
