#pragma once

#include "core/objects/release_list.h"
#include "core/objects/zq_object.h"

namespace ZqFrame {

class LoadedAsset;

/// Keeps counted objects alive after their users let go, up to a capacity; the oldest go first.
class ZQ_CLASS ObjectCache : public ZqObject, public IReleaseList {
public:
    /// `capacity` is at least 1.
    explicit ObjectCache(int capacity);

    ZQ_PROPERTY const std::optional<ReleaseList>& AutoReleaseList() const override { return _list; }
    ZQ_PROPERTY void SetAutoReleaseList(std::optional<ReleaseList> list) override { _list = std::move(list); }
    ZQ_NATIVE std::optional<ReleaseList>& EditReleaseList() override { return _list; }
    ZQ_PROPERTY int Capacity() const { return _capacity; }
    ZQ_PROPERTY void SetCapacity(int capacity) { _capacity = capacity; }

    /// Retains it, after making room.
    virtual void AddToCache(const Engine::Ref<IRefDisposable>& obj);
    virtual void removeFromCache(const Engine::Ref<IRefDisposable>& obj);
    virtual void CheckCapacity();
    virtual bool isCacheFull();
    virtual int findOldestIndex() { return 0; }

protected:
    bool Holds(const IRefDisposable& obj) const;
    int Count() const { return _list ? static_cast<int>(_list->size()) : 0; }

    std::optional<ReleaseList> _list;
    int _capacity;
};

/// The cache of asset handles: ordered by their last visit, within a count and a memory budget. Evicted
/// handles wait in a recycle list, from which a new handle of the same address takes the asset back while
/// it still lives.
class ZQ_CLASS AssetCache final : public ObjectCache {
public:
    AssetCache();

    std::vector<Engine::Ref<LoadedAsset>> recyceList;
    ZQ_PROPERTY int MemCapacity() const { return _memCapacity; }
    ZQ_PROPERTY void SetMemCapacity(int bytes) { _memCapacity = bytes; }
    ZQ_PROPERTY int PersistUnusedCount() const { return _persistUnusedCount; }
    ZQ_PROPERTY void SetPersistUnusedCount(int count) { _persistUnusedCount = count; }

    /// Every handle passes here when it is made or found: it is revived from the recycle list, its visit time
    /// is refreshed and a cacheable one is held.
    void AddAssetToCache(const Engine::Ref<LoadedAsset>& asset);
    void AddToCache(const Engine::Ref<IRefDisposable>& obj) override;
    void CheckCapacity() override;
    bool isCacheFull() override;
    int findOldestIndex() override;
    int getTotalAssetMem() const;
    /// Lets go of every handle that nobody else holds, and asks the engine to unload unused assets.
    void ClearCache();

private:
    void PruneRecycled(bool keepSome);

    int _memCapacity = 0x6400000;
    int _persistUnusedCount = 10;
    int removeCountSinceLastGC = 0;
};

} // namespace ZqFrame
