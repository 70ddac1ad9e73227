/*
 * Keeps one pool per template component, keyed by the template's address, and moves instances
 * between the live scene and the manager's own object, where they wait inactive. A request goes
 * through CheckPool, which makes the pool on first use, and then through the pool's Take, which
 * calls back into DoAlloc and OnObjectGet. A return goes through ReleaseObject to OnObjectRelease.
 * The PooledObject component on an instance carries the links and the inPool flag that these steps
 * share. Event handlers may clear a pool in mid-step, so pools are held by shared pointer and
 * checked for disposal after the events.
 */
#include "lua_host/pool/game_object_pool_manager.h"

#include "core/config/build.h"
#include "core/log/diagnostic.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

namespace ZqLua {

using namespace Engine;

namespace {

std::string Describe(const Component& spawner) {
    return spawner.ToString() + " id:" + std::to_string(spawner.sceneObject().InstanceId());
}

} // namespace

void GameObjectPoolManager::DebugInfo(const std::string& msg) {
    const ZqFrame::BuildMode mode = ZqFrame::Build::mode();
    if (mode == ZqFrame::BuildMode::Dev || mode == ZqFrame::BuildMode::Test) {
        ZqFrame::Diagnostic::Log("GameObjectPoolManager:" + msg, true);
    }
}

// OnObjectDestroy resets both fields before it destroys an object, so the pool's own clean-up does
// not set off this warning.
void GameObjectPoolManager::PooledObject::OnTeardown() {
    if (inPool && manager) {
        ZqFrame::Diagnostic::Warn("PooledObject被异常销毁:" + Name(), true);
    }
}

void GameObjectPoolManager::OnFirstFrame() {
    DebugInfo("Start " + Describe(*this) + " TemplateCacheCount:" + std::to_string(TemplateCacheCount));
}

// `res` counts only when the pool is made; for a template that already has a pool, the argument is
// ignored.
GameObjectPoolManager::Pool& GameObjectPoolManager::CheckPool(const Ref<Component>& spawner,
                                                              const Ref<ZqFrame::IRefDisposable>& res) {
    auto found = pools.find(spawner.Stored());
    if (found == pools.end()) {
        DebugInfo("Create Pool " + Describe(*spawner));
        Pool& made = pools[spawner.Stored()];
        made.spawner = spawner;
        made.pool = std::make_shared<OvaneObjectPool<PooledObject>>(
            [this, spawner](OvaneObjectPool<PooledObject>& pool) { return DoAlloc(pool, spawner); },
            [this](Ref<PooledObject>& pooled) { OnObjectGet(pooled); },
            [this](Ref<PooledObject>& pooled) { OnObjectRelease(pooled); },
            [this](Ref<PooledObject>& pooled) { OnObjectDestroy(pooled); }, res);
        found = pools.find(spawner.Stored());
    }
    if (!_cache) {
        _cache = std::make_unique<ZqFrame::LRUCache<Ref<Component>>>(*this);
    }
    // May evict other pools. With TemplateCacheCount 2 and A then B touched, touching C makes
    // three entries, so A drops out and comes back through ReleaseItem to ClearPool. The template
    // just touched is at the front and goes last.
    _cache->Touch(spawner);
    return pools.at(spawner.Stored());
}

Ref<GameObjectPoolManager::PooledObject> GameObjectPoolManager::DoAlloc(OvaneObjectPool<PooledObject>& pool,
                                                                        const Ref<Component>& spawner) {
    const Ref<Component> clone = EngineObject::Instantiate(*spawner).As<Component>();
    SceneObject& object = clone->sceneObject();
    object.SetActive(false);
    object.transform().SetParent(Ref<Transform>(&transform()), false);
    const Ref<PooledObject> pooled = object.AddComponent<PooledObject>();
    pooled->manager = this;
    // A weak link, because the pool holds its free items strongly and a strong link back would
    // keep both alive.
    pooled->pool = pool.weak_from_this();
    pooled->instance = clone;
    if (auto* poolable = dynamic_cast<ZqFrame::IPoolable*>(clone.Stored())) {
        poolable->OnPooledAlloc(spawner);
    }
    Tell(*pooled, "OnPooledAlloc", Value(spawner));
    // Tracked only now: an object whose own event cleared the pool is not the pool's to destroy.
    if (!pool.IsDisposed()) {
        pooled->inPool = true;
        pool.Track(pooled, true);
    }
    return pooled;
}

void GameObjectPoolManager::Tell(const PooledObject& pooled, const char* message, const Value& argument) {
    if (sendMessage) {
        pooled.sceneObject().SendMessage(message, argument);
    }
}

// An item destroyed while it was free arrives here as null; Take then drops it and tries the next
// one.
void GameObjectPoolManager::OnObjectGet(Ref<PooledObject>& pooled) {
    if (!pooled) {
        return;
    }
    if (const auto pool = pooled->pool.lock()) {
        pool->Track(pooled, false);
    }
    // The flag is cleared before the events run, so a handler that returns the object at once is
    // not taken for a second return.
    pooled->inPool = false;
    pooled->sceneObject().SetActive(true);
    if (auto* poolable = dynamic_cast<ZqFrame::IPoolable*>(pooled->instance.Stored())) {
        poolable->OnPooledGet();
    }
    Tell(*pooled, "OnPooledGet");
}

void GameObjectPoolManager::OnObjectRelease(Ref<PooledObject>& pooled) {
    if (auto* poolable = dynamic_cast<ZqFrame::IPoolable*>(pooled->instance.Stored())) {
        poolable->OnPooledRelease();
    }
    Tell(*pooled, "OnPooledRelease");
    SceneObject& object = pooled->sceneObject();
    const auto pool = pooled->pool.lock();
    if (!pool || pool->IsDisposed()) {
        // The pool was cleared by the object's own release; it has nowhere to go back to.
        EngineObject::Destroy(Ref<EngineObject>(&object));
        return;
    }
    // Moving the object under the manager takes it out of its last parent, whose destruction would
    // otherwise destroy it too.
    object.SetActive(false);
    object.transform().SetParent(Ref<Transform>(&transform()), false);
    pooled->inPool = true;
    pool->Track(pooled, true);
}

void GameObjectPoolManager::OnObjectDestroy(Ref<PooledObject>& pooled) {
    if (!pooled) {
        return;
    }
    ZqFrame::Diagnostic::Level_Assert(pooled->manager.Get() == this);
    pooled->manager = nullptr;
    pooled->inPool = false;
    EngineObject::Destroy(Ref<EngineObject>(&pooled->sceneObject()));
}

Ref<Component> GameObjectPoolManager::GetObject(const Ref<Component>& spawner,
                                                const Ref<ZqFrame::IRefDisposable>& res) {
    // Held, since the instance's own events may clear the pool.
    const auto pool = CheckPool(spawner, res).pool;
    return pool->Take()->instance;
}

// Filling a pool ahead of time also goes through CheckPool, so it counts as a use of the template
// in the eviction order.
void GameObjectPoolManager::AllocPool(const Ref<Component>& spawner, const Ref<ZqFrame::IRefDisposable>& res,
                                      int count) {
    const auto pool = CheckPool(spawner, res).pool;
    pool->Alloc(count);
}

void GameObjectPoolManager::ReleaseObject(const Ref<SceneObject>& go) {
    ReleaseObjectInternal(go ? go->GetComponent<PooledObject>() : nullptr);
}

// A null object, one without the component and one that belongs to another manager all end in the
// same exception. An object whose pool is gone is destroyed instead of kept.
void GameObjectPoolManager::ReleaseObjectInternal(const Ref<PooledObject>& pooled) {
    if (!pooled || pooled->manager.Get() != this) {
        throw InvalidOperationError("game object is not a PooledObject");
    }
    const auto pool = pooled->pool.lock();
    if (!pool || pool->IsDisposed()) {
        EngineObject::Destroy(Ref<EngineObject>(&pooled->sceneObject()));
        return;
    }
    // A second return of an object that is already free would put it on the stack twice.
    if (pooled->inPool) {
        return;
    }
    pool->Release(pooled);
}

// The local copy keeps the pool alive until Dispose returns, even if a handler drops the other
// owners.
void GameObjectPoolManager::DisposePool(Pool& pool) {
    const auto held = pool.pool;
    held->Dispose();
}

void GameObjectPoolManager::ClearPool(const Ref<Component>& spawner) {
    DebugInfo("ClearPool " + Describe(*spawner));
    // Remove does not call the handler, so this cannot loop back into ClearPool. On an eviction
    // the cache has already dropped the entry, and nothing is found here.
    if (_cache) {
        _cache->Remove(spawner);
    }
    const auto found = pools.find(spawner.Stored());
    if (found == pools.end()) {
        return;
    }
    DebugInfo("ClearPool.Dispose " + Describe(*spawner));
    // Taken out first: what disposing sets off may reach the pools again.
    auto taken = pools.extract(found);
    DisposePool(taken.mapped());
}

void GameObjectPoolManager::ClearAll() {
    // The map is emptied before the first pool is disposed, so handlers that make or clear pools
    // do not disturb this loop.
    for (auto& [spawner, pool] : std::exchange(pools, {})) {
        DisposePool(pool);
    }
    if (_cache) {
        _cache->Clear();
    }
}

void GameObjectPoolManager::DestroyPooledParent(const Ref<SceneObject>& go, bool immediate) {
    if (!go) {
        ZqFrame::Diagnostic::Log("GameObjectPoolManager go is null", true);
        return;
    }
    bool wentBack = false;
    // Releasing a child moves it out from under `go`, so it survives the destruction below. If
    // `go` is itself a pooled object in use, it is released as well and wentBack stops it from
    // being destroyed.
    for (const Ref<PooledObject>& pooled : go->GetComponentsInChildren<PooledObject>(true)) {
        const Ref<GameObjectPoolManager> manager = pooled->manager.Lock();
        if (pooled->inPool || !manager) {
            continue;
        }
        wentBack |= &pooled->sceneObject() == go.Stored();
        manager->ReleaseObject(Ref<SceneObject>(&pooled->sceneObject()));
    }
    if (wentBack) {
        return;
    }
    if (immediate) {
        EngineObject::DestroyImmediate(go);
    } else {
        EngineObject::Destroy(go);
    }
}

} // namespace ZqLua
