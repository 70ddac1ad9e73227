/*
 * Keeps the handles of one bundle in a plain list and searches it by asset name. A handle made or
 * found here goes on to the shared asset cache, which refreshes its visit time and may evict other
 * handles to make room. The list and the cache hold a handle independently: eviction from the
 * cache leaves it in this list, and removal from this list leaves it in the cache.
 */
#include "assets/handles/loaded_asset_container.h"

#include "runtime/console.h"
#include "runtime/text.h"

namespace ZqFrame {

AssetCache& LoadedAssetContainer::assetCache() {
    // Never destroyed, so handles released while the process shuts down can still reach it.
    static AssetCache& cache = *new AssetCache;
    return cache;
}

Engine::Ref<LoadedAsset> LoadedAssetContainer::GetLoaedAsset(const std::string& pathInBundle) {
    Engine::Ref<LoadedAsset> found;
    for (const auto& handle : _loadedAssetList) {
        if (handle->AssetName == pathInBundle) {
            found = handle;
            break;
        }
    }
    // The second pass runs only when no name matches exactly, so an earlier handle that differs in
    // case cannot win over the exact one.
    if (!found) {
        for (const auto& handle : _loadedAssetList) {
            if (Engine::EqualsIgnoringCase(handle->AssetName, pathInBundle)) {
                Engine::Console::LogError("[Not match case at GetLoaedAsset] assetName:" + pathInBundle +
                                          " --- " + handle->AssetName);
                found = handle;
                break;
            }
        }
    }
    if (found) {
        assetCache().AddAssetToCache(found);
    }
    return found;
}

// Does not look for an existing handle: a second call with the same name adds a second one, and
// the searches then find the earlier. The cache may replace `obj` with the living asset of a
// recycled handle.
Engine::Ref<LoadedAsset> LoadedAssetContainer::NewLoaedAsset(const std::string& bundlPath,
                                                             const std::string& assetName, bool cacheable,
                                                             const Engine::Ref<Engine::EngineObject>& obj) {
    const auto handle = Engine::New<LoadedAsset>(bundlPath, assetName, cacheable);
    if (obj) {
        handle->SetAsset(obj);
    }
    _loadedAssetList.push_back(handle);
    assetCache().AddAssetToCache(handle);
    return handle;
}

bool LoadedAssetContainer::Contains(const std::string& pathInBundle) const {
    return std::ranges::any_of(_loadedAssetList,
                               [&](const auto& handle) { return handle->AssetName == pathInBundle; });
}

void LoadedAssetContainer::RemoveLoadedAsset(const std::string& pathInBundle) {
    const auto found = std::ranges::find_if(
        _loadedAssetList, [&](const auto& handle) { return handle->AssetName == pathInBundle; });
    if (found != _loadedAssetList.end()) {
        _loadedAssetList.erase(found);
    }
}

void LoadedAssetContainer::RemoveLoadedAsset(int index) {
    if (index >= 0 && index < Count()) {
        _loadedAssetList.erase(_loadedAssetList.begin() + index);
    }
}

// Walks from the newest handle, so erasing never shifts one still to be visited. Only unheld
// handles are counted: with A, B, C, D all unheld and `persistNum` 2, D and C stay while B and A
// are disposed. A handle in the asset cache carries the cache's retain and so counts as held.
void LoadedAssetContainer::UnloadUnusedAsset(int persistNum) {
    int unused = 0;
    for (std::size_t index = _loadedAssetList.size(); index-- > 0;) {
        const Engine::Ref<LoadedAsset> handle = _loadedAssetList[index];
        if (handle->RefCount() != 0 || ++unused <= persistNum) {
            continue;
        }
        _loadedAssetList.erase(_loadedAssetList.begin() + static_cast<std::ptrdiff_t>(index));
        handle->Dispose();
    }
}

void LoadedAssetContainer::Dispose() {
    // Loops over a copy, so a Dispose that leads back to this container cannot invalidate the
    // loop.
    for (const auto& handle : std::vector(_loadedAssetList)) {
        handle->Dispose();
    }
    _loadedAssetList.clear();
    ZqObject::Dispose();
}

std::string LoadedAssetContainer::GetShortBundlePath(int maxLen) const {
    if (static_cast<int>(AssetBundlePath.size()) <= maxLen) {
        return AssetBundlePath;
    }
    // The dots come on top of `maxLen`: a path of 50 bytes with a limit of 40 gives 43.
    return "..." + AssetBundlePath.substr(AssetBundlePath.size() - maxLen);
}

std::string LoadedAssetContainer::ToString() const {
    std::string text = ZqObject::ToString();
    if (!AssetBundlePath.empty()) {
        text += "  Bundle:" + GetShortBundlePath(40);
    }
    return text;
}

Engine::Ref<Engine::EngineObject> LoadedBundleAsset::GetAsset(const std::string& assetName,
                                                              const Engine::Type& type) const {
    for (const auto& object : AssetArr.value_or(std::vector<Engine::Ref<Engine::EngineObject>>{})) {
        // Compares the type itself, so an object of a derived type is passed over, unlike in
        // LoadedAsset::GetAsset.
        if (object && object->Name() == assetName && &object->GetType() == &type) {
            return object;
        }
    }
    return nullptr;
}

} // namespace ZqFrame
