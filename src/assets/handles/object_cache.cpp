/*
 * Holds counted objects with one retain each and gives that retain back on eviction. In the asset
 * cache an evicted handle moves from the main list to the recycle list, where AddAssetToCache can
 * take its asset for a new handle of the same address. CheckCapacity runs before an insertion,
 * evicts until there is room, then prunes the recycle list and now and then asks the engine to
 * unload unused assets.
 */
#include "assets/handles/object_cache.h"

#include "assets/handles/loaded_asset.h"
#include "bundle/resources.h"
#include "core/log/log.h"
#include "core/system/zq_application.h"

namespace ZqFrame {
namespace {

constexpr int AssetCacheReserve = 50;
constexpr int AssetCacheCapacity = 40;
constexpr float IdleSeconds = 3.0f;
constexpr int RemovalsBeforeUnload = 10;

/// Whether the handle's asset, held or only weakly reachable, is still there.
bool HasLivingAsset(const LoadedAsset& handle) {
    return handle.IsLoaded() || static_cast<bool>(handle.assetWeakRef);
}

} // namespace

ObjectCache::ObjectCache(int capacity) : _list(ReleaseList()), _capacity(capacity) {
    _list->reserve(capacity);
}

bool ObjectCache::Holds(const IRefDisposable& obj) const {
    return _list && std::ranges::any_of(*_list, [&](const auto& entry) { return entry.Get() == &obj; });
}

void ObjectCache::AddToCache(const Engine::Ref<IRefDisposable>& obj) {
    // An object already held is not retained again, so the single release on eviction balances the
    // count.
    if (!obj || Holds(*obj)) {
        return;
    }
    // Room is made first, so the newcomer cannot be the one evicted.
    CheckCapacity();
    ExtendRefCount::Retain(*obj);
    obj->SetRefName(ToString());
    _list->push_back(obj);
}

void ObjectCache::removeFromCache(const Engine::Ref<IRefDisposable>& obj) {
    if (!obj || !_list) {
        return;
    }
    const auto found =
        std::ranges::find_if(*_list, [&](const auto& entry) { return entry.Get() == obj.Get(); });
    if (found != _list->end()) {
        _list->erase(found);
        ExtendRefCount::Release(*obj);
    }
}

void ObjectCache::CheckCapacity() {
    while (isCacheFull() && Count() > 0) {
        const int index = findOldestIndex();
        // This reference keeps the object alive between leaving the list and being released.
        const Engine::Ref<IRefDisposable> oldest = (*_list)[index];
        _list->erase(_list->begin() + index);
        ExtendRefCount::Release(*oldest);
    }
}

bool ObjectCache::isCacheFull() {
    return Count() >= _capacity;
}

AssetCache::AssetCache() : ObjectCache(AssetCacheReserve) {
    SetCapacity(AssetCacheCapacity);
}

void AssetCache::AddAssetToCache(const Engine::Ref<LoadedAsset>& asset) {
    if (!asset) {
        return;
    }
    const auto recycled = std::ranges::find_if(recyceList, [&](const Engine::Ref<LoadedAsset>& old) {
        return old && old->AssetName == asset->AssetName && old->BundlePath == asset->BundlePath;
    });
    if (recycled != recyceList.end()) {
        // A disposed handle has only its weak reference left; one evicted while still in use may
        // hold its asset directly. The entry is dropped either way, even when its asset is gone.
        if (const Engine::Ref<Engine::EngineObject> living = (*recycled)->assetWeakRef.Lock()) {
            asset->SetAsset(living);
        } else if ((*recycled)->IsLoaded()) {
            asset->SetAsset((*recycled)->Asset());
        }
        recyceList.erase(recycled);
    }
    AddToCache(asset);
}

void AssetCache::AddToCache(const Engine::Ref<IRefDisposable>& obj) {
    const Engine::Ref<LoadedAsset> handle = obj.As<LoadedAsset>();
    if (!handle) {
        return;
    }
    // Refreshed for handles that are not cacheable or are already held too, as eviction goes by
    // this time and not by list position.
    handle->visitTime = ZqApplication::realtimeSinceStartup();
    if (handle->cacheable) {
        ObjectCache::AddToCache(obj);
    }
}

int AssetCache::getTotalAssetMem() const {
    int total = 0;
    for (const auto& entry : _list.value_or(ReleaseList())) {
        if (const auto handle = entry.As<LoadedAsset>()) {
            total += handle->MemorySize;
        }
    }
    return total;
}

bool AssetCache::isCacheFull() {
    // Exactly the memory budget still fits, but reaching the count is full already: at 40 handles
    // one goes before the next comes in.
    return getTotalAssetMem() > _memCapacity || Count() >= Capacity();
}

// Prefers the first handle that only the cache retains and that has been idle for more than 3
// seconds, even if another is older. At time 10, with unheld handles visited at 8, 5 and 2, it
// answers index 1. Failing that, the longest unvisited one goes, even while in use. An empty list
// gives 0, so callers check the count.
int AssetCache::findOldestIndex() {
    const float now = ZqApplication::realtimeSinceStartup();
    for (int index = 0; index < Count(); ++index) {
        const auto handle = (*_list)[index].As<LoadedAsset>();
        if (handle && handle->RefCount() <= 1 && now - handle->visitTime > IdleSeconds) {
            return index;
        }
    }
    int oldest = 0;
    float oldestTime = now;
    for (int index = 0; index < Count(); ++index) {
        const auto handle = (*_list)[index].As<LoadedAsset>();
        if (handle && handle->visitTime < oldestTime) {
            oldestTime = handle->visitTime;
            oldest = index;
        }
    }
    return oldest;
}

void AssetCache::CheckCapacity() {
    if (!isCacheFull()) {
        return;
    }
    for (int index = findOldestIndex(); index >= 0 && index < Count() && (*_list)[index];) {
        const Engine::Ref<LoadedAsset> handle = (*_list)[index].As<LoadedAsset>();
        // Listed before the release: if that disposes the handle, its weak reference can still be
        // found here.
        recyceList.push_back(handle);
        _list->erase(_list->begin() + index);
        ExtendRefCount::Release(*handle);
        if (!isCacheFull()) {
            break;
        }
        index = findOldestIndex();
    }
    PruneRecycled(true);
    // Checked after pruning, so the eleventh disposal since the last unload triggers the next one.
    if (removeCountSinceLastGC > RemovalsBeforeUnload) {
        Log::ColorInfo("Resources.UnloadUnusedAssets removeCountSinceLastGC:" +
                           std::to_string(removeCountSinceLastGC),
                       LogColor::Red);
        removeCountSinceLastGC = 0;
        Engine::Resources::UnloadUnusedAssets();
    }
}

// Drops entries whose asset is gone and leaves those still in use. With `keepSome` the newest 10
// unheld ones stay by default, so of 12 the two oldest are disposed and counted towards the next
// unload.
void AssetCache::PruneRecycled(bool keepSome) {
    int unused = 0;
    for (std::size_t index = recyceList.size(); index-- > 0;) {
        const Engine::Ref<LoadedAsset> handle = recyceList[index];
        if (!handle) {
            continue;
        }
        if (!HasLivingAsset(*handle)) {
            recyceList.erase(recyceList.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (handle->RefCount() != 0) {
            continue;
        }
        if (keepSome && ++unused <= _persistUnusedCount) {
            continue;
        }
        recyceList.erase(recyceList.begin() + static_cast<std::ptrdiff_t>(index));
        handle->Dispose();
        // Dispose has just set this from the asset; clearing it ends the chance of revival through
        // this handle.
        handle->assetWeakRef = nullptr;
        if (keepSome) {
            ++removeCountSinceLastGC;
        }
    }
}

void AssetCache::ClearCache() {
    while (Count() > 0) {
        const Engine::Ref<LoadedAsset> handle = _list->back().As<LoadedAsset>();
        _list->pop_back();
        recyceList.push_back(handle);
        ExtendRefCount::Release(*handle);
    }
    PruneRecycled(false);
    // The host has no collector to run after it: the last release of a handle has already freed it.
    Engine::Resources::UnloadUnusedAssets();
}

} // namespace ZqFrame
