/*
 * Opens zip archives as bundles and turns their entries into assets, found by name and type. A
 * load picks candidate entries, reuses an entry's assets while all of them are alive, and
 * otherwise decodes and builds them and gives them to the asset store. Entries hold only weak
 * references, so the store decides how long assets live. Building resolves references through
 * `Resolver`, which loads further assets and so comes back into the same path. Faults are logged
 * and give null or an empty result, except during `Verify`, where they are thrown.
 */
#include "bundle/bundle.h"

#include "bundle/asset_store.h"
#include "bundle/resources.h"
#include "bundle/zip_archive.h"
#include "host/files.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"

#include <filesystem>

namespace Engine {
namespace {

constexpr int MaxReferenceDepth = 32;

/// Set while the packer verifies: a fault then throws instead of being logged.
bool isVerifying = false;
int referenceDepth = 0;

std::shared_ptr<const ZipArchive> ReadArchive(const std::string& address, std::uint32_t crc) {
    Bytes content = Files::Read(Files::Resolve(address));
    // An expected CRC of 0 turns the check off: both sides of the comparison are then 0.
    if (const std::uint32_t actual = crc != 0 ? Crc32(content) : 0; actual != crc) {
        throw FormatError("its CRC is " + std::to_string(actual) + ", not the expected " +
                          std::to_string(crc));
    }
    return std::make_shared<const ZipArchive>(std::move(content));
}

/// Runs `work` now, on whatever thread; the answer gives its result, or throws its error, later.
template <class Work>
auto Prepare(Work work) -> std::function<decltype(work())()> {
    // Only the message of a failure is carried over, so the later throw is a `FormatError`
    // whatever was caught.
    try {
        return [result = work()] { return result; };
    } catch (const std::exception& error) {
        return [message = std::string(error.what())]() -> decltype(work()) { throw FormatError(message); };
    }
}

AssetBuilder Decode(const ZipArchive& archive, std::size_t entry, const AssetFormat& format) {
    // Reading and decoding happen here at once, which is why capturing by reference is enough.
    // Their failure shows only when the builder is called, inside the `try` of `Build`.
    return [decoded = Prepare([&] { return format.decode(archive.Read(entry)); })](AssetResolver& resolver) {
        return decoded()(resolver);
    };
}

bool IsScene(std::string_view path) {
    return path.ends_with(".scene");
}

// A template also answers for the components on its root, so asking for an `AudioSource` can give
// one from a ".template" file.
Ref<EngineObject> ViewAs(const Ref<EngineObject>& asset, const Type& type) {
    if (asset->GetType().IsA(type)) {
        return asset;
    }
    const Ref<SceneObject> root = asset.As<SceneObject>();
    return root ? root->GetComponent(type) : nullptr;
}

} // namespace

class Bundle::Resolver final : public AssetResolver {
public:
    explicit Resolver(Bundle& home) : _home(home) {}

    Ref<EngineObject> Resolve(std::string_view address, const Type& type) override {
        const ScopedValue deeper(referenceDepth, referenceDepth + 1);
        // The first reference runs at depth 1, so 32 nested ones pass and the 33rd throws.
        if (referenceDepth > MaxReferenceDepth) {
            throw FormatError("the chain of references is too long");
        }

        const std::size_t bar = address.find('|');
        // "sounds|door#open" gives the bundle "sounds" and the names "door" and "open". Without a
        // bar, `npos + 1` wraps to 0, so the whole address is the asset's name in the home bundle.
        const std::vector<std::string> names = Split(address.substr(bar + 1), "#");
        if (const Ref<Bundle> bundle =
                FindBundle(bar == std::string_view::npos ? "" : address.substr(0, bar))) {
            for (const Ref<EngineObject>& asset : bundle.Stored()->LoadAssetWithSubAssets(names[0], type)) {
                if (names.size() == 1 || asset->Name() == names[1]) {
                    return asset;
                }
            }
        }
        const std::string complaint = "there is no " + type.Name() + " at \"" + std::string(address) + "\"";
        if (isVerifying) {
            throw FormatError(complaint);
        }
        Console::LogWarning("In bundle " + _home.Name() + ": " + complaint + ".");
        return nullptr;
    }

private:
    Ref<Bundle> FindBundle(std::string_view name) {
        if (name.empty() || name == _home.Name()) {
            return _home;
        }
        // Noted once for each name, whether or not that bundle is open, since `Verify` returns
        // this list.
        if (IndexOf(_home._referredBundles, name) < 0) {
            _home._referredBundles.emplace_back(name);
        }
        return Resources::FindOpenBundle(name);
    }

    Bundle& _home;
};

Bundle::Bundle(std::shared_ptr<const ZipArchive> archive) : _archive(std::move(archive)) {
    const int nameEntry = IndexOf(_archive->EntryNames(), NameEntry);
    if (nameEntry < 0) {
        throw FormatError("it is not a bundle");
    }
    SetName(std::string(AsText(_archive->Read(nameEntry))));

    for (const std::string& path : _archive->EntryNames()) {
        const std::size_t index = _entries.size();
        // The name entry gets a place too, because an index into `_entries` must also be the
        // entry's index in the archive.
        _entries.push_back({.path = path, .format = &AssetFormat::Of(path)});
        if (path == NameEntry) {
            continue;
        }
        const std::filesystem::path lower = ToLower(path);
        // "UI/Door.png" is found as "ui/door.png", "ui/door", "door.png" and "door". For a file
        // without a folder some of these are equal, and the check below keeps its index from being
        // listed twice.
        for (const auto& name : {lower, lower.parent_path() / lower.stem(), lower.filename(), lower.stem()}) {
            std::vector<std::size_t>& entries = _entriesByName[name];
            // An asset named by its whole path comes before those that merely share its file name.
            if (IndexOf(entries, index) < 0) {
                entries.insert(lower.has_parent_path() ? entries.end() : entries.begin(), index);
            }
        }
    }
}

Ref<Bundle> Bundle::Open(const std::string& address,
                         const std::function<std::shared_ptr<const ZipArchive>()>& read) {
    // `read` is called inside the `try`, so a file that cannot be read is logged like one that is
    // not a bundle.
    try {
        const Ref<Bundle> bundle = Own(new Bundle(read()));
        AssetStore::Get().openBundles.push_back(bundle);
        return bundle;
    } catch (const std::exception& error) {
        Console::LogError("The bundle " + address + " cannot be opened: " + error.what());
        return nullptr;
    }
}

Ref<Bundle> Bundle::LoadFromFile(const std::string& address, std::uint32_t crc) {
    return Open(address, [&] { return ReadArchive(address, crc); });
}

Ref<BundleRequest> Bundle::LoadFromFileAsync(const std::string& address, std::uint32_t crc) {
    const Ref<BundleRequest> request = New<BundleRequest>();
    const auto read = std::make_shared<std::function<std::shared_ptr<const ZipArchive>()>>();
    // `Prepare` holds back an error from the reading until `Open` calls `*read`, which logs it.
    // The request then completes with a null bundle.
    Jobs::Run([=] { *read = Prepare([&] { return ReadArchive(address, crc); }); },
              [=] {
                  request->_result = Open(address, *read);
                  request->Complete();
              });
    return request;
}

Ref<Bundle> Bundle::LoadFromMemory(Bytes content) {
    // The lambda moves the content away and can be called only once, as `Open` does.
    return Open("in memory", [&] { return std::make_shared<const ZipArchive>(std::move(content)); });
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> names = _archive->EntryNames();
    std::erase(names, NameEntry);
    return names;
}

std::vector<std::size_t> Bundle::Candidates(std::string_view name, const Type& type) const {
    const auto found = _entriesByName.find(ToLower(name));
    if (found == _entriesByName.end()) {
        return {};
    }
    std::vector<std::size_t> entries = found->second;
    // The order of preference is kept. A format that can give the type does not promise that this
    // file holds it.
    std::erase_if(entries, [&](std::size_t entry) { return !_entries[entry].format->CanGive(type); });
    return entries;
}

std::vector<std::size_t> Bundle::AllCandidates(const Type& type) const {
    std::vector<std::size_t> entries;
    for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
        if (_entries[entry].path != NameEntry && _entries[entry].format->CanGive(type)) {
            entries.push_back(entry);
        }
    }
    return entries;
}

Ref<EngineObject> Bundle::LoadAsset(std::string_view name, const Type& type) {
    const Assets assets = LoadAssetWithSubAssets(name, type);
    return assets.empty() ? nullptr : assets.front();
}

// Goes on to the next candidate when one fails or has no match. A candidate that loaded without a
// match still stays in the store.
Bundle::Assets Bundle::LoadAssetWithSubAssets(std::string_view name, const Type& type) {
    for (const std::size_t entry : Candidates(name, type)) {
        if (Assets assets = Collect({entry}, type); !assets.empty()) {
            return assets;
        }
    }
    return {};
}

Bundle::Assets Bundle::LoadAllAssets(const Type& type) {
    return Collect(AllCandidates(type), type);
}

// Gathers the matches of all candidates, while `LoadAsset` stops at the first candidate that has
// one.
Ref<AssetRequest> Bundle::LoadAssetAsync(std::string_view name, const Type& type) {
    return LoadAsync(Candidates(name, type), type);
}

Ref<AssetRequest> Bundle::LoadAllAssetsAsync(const Type& type) {
    return LoadAsync(AllCandidates(type), type);
}

Ref<AssetRequest> Bundle::LoadAsync(std::vector<std::size_t> entries, const Type& type) {
    struct Job {
        std::vector<std::size_t> entries;
        /// Null for an entry that was loaded when the request was made.
        std::vector<const AssetFormat*> formats;
        std::vector<AssetBuilder> builders;
    };
    const auto job = std::make_shared<Job>(Job{.entries = std::move(entries)});
    for (const std::size_t entry : job->entries) {
        // Looked up before the job starts, so that the decoding step works on the shared job and
        // the archive and does not touch the bundle's entries.
        job->formats.push_back(AlreadyLoaded(entry).empty() ? _entries[entry].format : nullptr);
    }

    const Ref<AssetRequest> request = New<AssetRequest>();
    const auto decode = [job, archive = _archive] {
        for (std::size_t i = 0; i < job->entries.size(); ++i) {
            // An empty builder keeps the positions in line with `entries`. Should the assets be
            // gone by the time of collecting, `Build` decodes the entry itself.
            job->builders.push_back(job->formats[i] ? Decode(*archive, job->entries[i], *job->formats[i])
                                                    : AssetBuilder());
        }
    };
    // The captured reference keeps the bundle object in being until the request is done. After
    // `Unload(true)` the results stay empty, but the request still completes, so nobody waits
    // forever.
    Jobs::Run(decode, [this, keepAlive = Ref<Bundle>(this), job, request, &type] {
        if (!_discardsRequests) {
            request->_results = Collect(job->entries, type, job->builders);
        }
        request->Complete();
    });
    return request;
}

Bundle::Assets Bundle::Collect(const std::vector<std::size_t>& entries, const Type& type,
                               std::span<const AssetBuilder> builders) {
    Assets matches;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (const Ref<EngineObject>& asset :
             AssetsOf(entries[i], i < builders.size() ? builders[i] : AssetBuilder())) {
            if (Ref<EngineObject> match = ViewAs(asset, type)) {
                matches.push_back(std::move(match));
            }
        }
    }
    return matches;
}

// Gives all of a file's assets or none: a single destroyed one makes the whole file load again. An
// entry that was never loaded also gives an empty list, so empty means that it has to be built.
Bundle::Assets Bundle::AlreadyLoaded(std::size_t entry) const {
    const auto& loaded = _entries[entry].loaded;
    const bool isWhole =
        std::ranges::all_of(loaded, [](const Weak<EngineObject>& asset) { return asset != nullptr; });
    return isWhole ? Assets(loaded.begin(), loaded.end()) : Assets();
}

Bundle::Assets Bundle::AssetsOf(std::size_t entry, const AssetBuilder& builder) {
    Assets assets = AlreadyLoaded(entry);
    if (assets.empty()) {
        assets = Build(entry, builder);
        // A failed build leaves this list empty, so the next load tries again.
        _entries[entry].loaded.assign(assets.begin(), assets.end());
        AssetStore::Get().Keep(assets);
    }
    return assets;
}

Bundle::Assets Bundle::Build(std::size_t index, const AssetBuilder& builder) {
    // The reference stays valid through nested builds, because `_entries` grows only in the
    // constructor.
    Entry& entry = _entries[index];
    try {
        // If A refers to B and B back to A, the inner build of A stops here and gives nothing. B's
        // reference becomes null, and both files still load. While verifying, the error goes up
        // instead, and each file on the way puts its own path before the message.
        if (entry.isBuilding) {
            throw FormatError("it refers back to itself");
        }
        const ScopedValue building(entry.isBuilding, true);
        Resolver resolver(*this);
        const Assets assets = (builder ? builder : Decode(*_archive, index, *entry.format))(resolver);
        for (const Ref<EngineObject>& asset : assets) {
            if (asset->Name().empty()) {
                asset->SetName(std::filesystem::path(entry.path).stem());
            }
        }
        return assets;
    } catch (const std::exception& error) {
        const std::string complaint = Name() + "/" + entry.path + ": " + error.what();
        if (isVerifying) {
            throw FormatError(complaint);
        }
        Console::LogError("An asset cannot be loaded: " + complaint);
        return {};
    }
}

std::optional<std::size_t> Bundle::FindScene(std::string_view name) const {
    // Scenes are registered under `void`, so this type is what selects them.
    const std::vector<std::size_t> entries = Candidates(name, TypeOf<void>());
    return entries.empty() ? std::nullopt : std::optional(entries.front());
}

Ref<SceneObject> Bundle::ReadScene(std::string_view name) {
    const std::optional<std::size_t> entry = FindScene(name);
    // Calls `Build` directly, so each reading makes new objects that neither the entry nor the
    // store remembers.
    const Assets contents = entry ? Build(*entry, {}) : Assets();
    return contents.empty() ? nullptr : contents.front().As<SceneObject>();
}

// Builds every entry and throws at the first fault. Otherwise it returns the names of the other
// bundles that were referred to.
std::vector<std::string> Bundle::Verify() {
    const ScopedValue verifying(isVerifying, true);
    for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
        if (IsScene(_entries[entry].path)) {
            Build(entry, {});
        } else {
            AssetsOf(entry);
        }
    }
    return _referredBundles;
}

// With false, loaded assets outlive the bundle and stay in the store until it finds them unused.
void Bundle::Unload(bool destroyLoadedAssets) {
    if (destroyLoadedAssets) {
        _discardsRequests = true;
        for (Entry& entry : _entries) {
            // The list is taken out of the entry first, so the entry already counts as not loaded
            // while its assets are destroyed.
            for (const Weak<EngineObject>& asset : std::exchange(entry.loaded, {})) {
                DestroyImmediate(asset);
            }
        }
    }
    DestroyImmediate(this);
}

void Bundle::DestroyNow() {
    // The open list holds a strong reference, which has to be dropped here as well.
    RemoveFirst(AssetStore::Get().openBundles, Ref<Bundle>(this));
    MarkDestroyed();
}

} // namespace Engine
