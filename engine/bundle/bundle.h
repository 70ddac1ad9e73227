#pragma once

#include "bundle/asset_format.h"
#include "scene/routine.h"
#include "scene/scene_object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Bundle;
class ZipArchive;

/// The opening of a bundle on a worker.
class ZQ_CLASS BundleRequest final : public AsyncOperation {
public:
    /// None until it is done, and after a failure.
    ZQ_PROPERTY Ref<Bundle> Result() const { return _result; }

private:
    friend class Bundle;

    Ref<Bundle> _result;
};

/// The loading of assets, which are read and decoded on a worker.
class ZQ_CLASS AssetRequest final : public AsyncOperation {
public:
    /// The first of `Results`, or none.
    ZQ_PROPERTY Ref<EngineObject> Result() const { return _results.empty() ? nullptr : _results.front(); }
    ZQ_PROPERTY const std::vector<Ref<EngineObject>>& Results() const { return _results; }

private:
    friend class Bundle;

    std::vector<Ref<EngineObject>> _results;
};

/// An open bundle file. It stays open until it is unloaded, and while it is, other bundles can refer to it.
///
/// An asset goes by its path in the bundle or by its file name, with or without the extension, in any case.
/// Asking again gives the same object for as long as that is loaded. A missing asset is none; a damaged file
/// is logged by name and gives none.
class ZQ_CLASS Bundle final : public EngineObject {
public:
    /// The entry that holds the bundle's name.
    static constexpr std::string_view NameEntry = ".bundle";

    /// Takes a path or a package address. A `crc` other than 0 must be the file's CRC-32.
    static Ref<Bundle> LoadFromFile(const std::string& address, std::uint32_t crc = 0);
    static Ref<BundleRequest> LoadFromFileAsync(const std::string& address, std::uint32_t crc = 0);
    static Ref<Bundle> LoadFromMemory(Bytes content);

    /// Whether the store of downloaded bundles can be used. A phone fills it in the background at start; here
    /// bundles are read straight from their files, so it is ready from the first frame.
    ZQ_PROPERTY static bool CacheReady() { return true; }

    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const { return !Candidates(name, TypeOf<EngineObject>()).empty(); }

    /// For a component type, the component on the root of the template.
    Ref<EngineObject> LoadAsset(std::string_view name, const Type& type = TypeOf<EngineObject>());
    std::vector<Ref<EngineObject>> LoadAssetWithSubAssets(std::string_view name,
                                                          const Type& type = TypeOf<EngineObject>());
    std::vector<Ref<EngineObject>> LoadAllAssets(const Type& type = TypeOf<EngineObject>());

    Ref<AssetRequest> LoadAssetAsync(std::string_view name, const Type& type = TypeOf<EngineObject>());
    Ref<AssetRequest> LoadAllAssetsAsync(const Type& type = TypeOf<EngineObject>());

    template <class T>
    Ref<T> Load(std::string_view name) {
        return LoadAsset(name, TypeOf<T>()).template As<T>();
    }

    /// Closes it. Requests under way still finish, unless what was loaded is destroyed too.
    void Unload(bool destroyLoadedAssets);

    ZQ_NATIVE bool ContainsScene(std::string_view name) const { return FindScene(name).has_value(); }
    /// New objects on every call: the scene's roots are the children of the answer.
    ZQ_NATIVE Ref<SceneObject> ReadScene(std::string_view name);

    /// For the packer: loads every file, throws at the first fault, and answers the bundles that they refer
    /// to.
    ZQ_NATIVE std::vector<std::string> Verify();

private:
    class Resolver;
    using Assets = std::vector<Ref<EngineObject>>;

    struct Entry {
        std::string path;
        const AssetFormat* format;
        std::vector<Weak<EngineObject>> loaded;
        bool isBuilding = false;
    };

    explicit Bundle(std::shared_ptr<const ZipArchive> archive);
    static Ref<Bundle> Open(const std::string& address,
                            const std::function<std::shared_ptr<const ZipArchive>()>& read);

    void DestroyNow() override;
    std::vector<std::size_t> Candidates(std::string_view name, const Type& type) const;
    std::vector<std::size_t> AllCandidates(const Type& type) const;
    std::optional<std::size_t> FindScene(std::string_view name) const;
    Ref<AssetRequest> LoadAsync(std::vector<std::size_t> entries, const Type& type);

    Assets Collect(const std::vector<std::size_t>& entries, const Type& type,
                   std::span<const AssetBuilder> builders = {});
    Assets AssetsOf(std::size_t entry, const AssetBuilder& builder = {});
    Assets AlreadyLoaded(std::size_t entry) const;
    Assets Build(std::size_t entry, const AssetBuilder& builder);

    std::shared_ptr<const ZipArchive> _archive;
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::vector<std::size_t>> _entriesByName;
    std::vector<std::string> _referredBundles;
    bool _discardsRequests = false;
};

} // namespace Engine
