#pragma once

#include "core/objects/common_pool.h"
#include "core/objects/ref_disposable.h"
#include "lua_host/pool/i_poolable.h"
#include "lua_host/pool/lru_cache.h"
#include "runtime/errors.h"
#include "scene/behaviour.h"

#include <memory>
#include <unordered_map>

namespace ZqLua {

class GameObjectPoolManager;

/// A pool whose items are made and destroyed by steps it is given, and that holds a counted resource while it
/// lives.
template <class T>
class OvaneObjectPool final : public ZqFrame::CommonPool<Engine::Ref<T>>,
                              public std::enable_shared_from_this<OvaneObjectPool<T>> {
public:
    using Base = ZqFrame::CommonPool<Engine::Ref<T>>;
    using Step = std::function<Engine::Ref<T>(OvaneObjectPool&)>;

    OvaneObjectPool(Step alloc, typename Base::ElementAction onGet, typename Base::ElementAction onRelease,
                    typename Base::ElementAction destroy, Engine::Ref<ZqFrame::IRefDisposable> res)
        : Base(std::move(onGet), std::move(onRelease)),
          m_Alloc(std::move(alloc)),
          m_Destroy(std::move(destroy)),
          res(std::move(res)) {
        if (this->res) {
            ZqFrame::ExtendRefCount::Retain(*this->res);
        }
    }

    /// A living item: one that was destroyed while it was free is dropped and not handed out. Throws when a
    /// new one is destroyed as it is made.
    Engine::Ref<T> Take() {
        for (int spares = this->countInactive();; --spares) {
            if (Engine::Ref<T> item = Base::Get()) {
                return item;
            }
            --this->countAll;
            if (spares <= 0) {
                throw Engine::InvalidOperationError("A pooled object was destroyed as it was made.");
            }
        }
    }

    void Clear() override {
        for (Engine::Ref<T>& item : _free) {
            m_Destroy(item);
        }
        _free.clear();
        Base::Clear();
    }

    void Dispose() override {
        Base::Dispose();
        if (const Engine::Ref<ZqFrame::IRefDisposable> held = std::exchange(res, nullptr)) {
            ZqFrame::ExtendRefCount::Release(*held);
        }
    }

    /// What the pool holds free, for `Clear`.
    void Track(const Engine::Ref<T>& item, bool isFree) {
        if (isFree) {
            _free.push_back(item);
        } else {
            std::erase(_free, item);
        }
    }

protected:
    Engine::Ref<T> AllocObject() override { return m_Alloc(*this); }
    void Discard(Engine::Ref<T>& item) override { m_Destroy(item); }

private:
    Step m_Alloc;
    typename Base::ElementAction m_Destroy;
    Engine::Ref<ZqFrame::IRefDisposable> res;
    std::vector<Engine::Ref<T>> _free;
};

/// Pools of scene objects made from templates, one pool per template component. Its instances stay under its
/// object while they are free. The pools of the templates used longest ago are cleared past
/// `TemplateCacheCount` templates.
class ZQ_CLASS GameObjectPoolManager final : public Engine::Behaviour,
                                             public ZqFrame::ICacheHandler<Engine::Ref<Engine::Component>> {
public:
    /// Added to every instance that a pool makes.
    class ZQ_CLASS PooledObject final : public Engine::Component {
    public:
        Engine::Weak<GameObjectPoolManager> manager;
        bool inPool = false;
        Engine::Ref<Engine::Component> instance;

        /// The pool lives on while one of its own steps runs, though a script in the step clears it.
        ZQ_NATIVE std::weak_ptr<OvaneObjectPool<PooledObject>> pool;

    protected:
        /// An object destroyed from outside while it sits free in its pool is logged.
        void OnTeardown() override;
    };

    int TemplateCacheCount = 0;
    /// Also tells the pool events to the instance's components as named messages.
    bool sendMessage = false;

    Engine::Ref<Engine::Component> GetObject(const Engine::Ref<Engine::Component>& spawner,
                                             const Engine::Ref<ZqFrame::IRefDisposable>& res = nullptr);
    /// Throws when the object did not come from this manager. A second return changes nothing.
    void ReleaseObject(const Engine::Ref<Engine::SceneObject>& go);
    void AllocPool(const Engine::Ref<Engine::Component>& spawner,
                   const Engine::Ref<ZqFrame::IRefDisposable>& res, int count);
    void ClearPool(const Engine::Ref<Engine::Component>& spawner);
    void ClearAll();
    /// Gives back the pooled objects in and under `go`, then destroys `go` unless it went back itself.
    static void DestroyPooledParent(const Engine::Ref<Engine::SceneObject>& go, bool immediate);
    static void DebugInfo(const std::string& msg);

    ZQ_NATIVE int MaxCount() const override { return TemplateCacheCount; }
    ZQ_NATIVE void ReleaseItem(const Engine::Ref<Engine::Component>& value) override { ClearPool(value); }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override { ClearAll(); }

private:
    struct Pool {
        Engine::Ref<Engine::Component> spawner;
        std::shared_ptr<OvaneObjectPool<PooledObject>> pool;
    };

    Pool& CheckPool(const Engine::Ref<Engine::Component>& spawner,
                    const Engine::Ref<ZqFrame::IRefDisposable>& res);
    Engine::Ref<PooledObject> DoAlloc(OvaneObjectPool<PooledObject>& pool,
                                      const Engine::Ref<Engine::Component>& spawner);
    void OnObjectGet(Engine::Ref<PooledObject>& pooled);
    void OnObjectRelease(Engine::Ref<PooledObject>& pooled);
    void OnObjectDestroy(Engine::Ref<PooledObject>& pooled);
    void ReleaseObjectInternal(const Engine::Ref<PooledObject>& pooled);
    static void DisposePool(Pool& pool);
    void Tell(const PooledObject& pooled, const char* message, const Engine::Value& argument = {});

    std::unordered_map<const Engine::Component*, Pool> pools;
    std::unique_ptr<ZqFrame::LRUCache<Engine::Ref<Engine::Component>>> _cache;
};

} // namespace ZqLua
