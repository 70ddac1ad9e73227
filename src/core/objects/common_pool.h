#pragma once

#include "runtime/console.h"
#include "runtime/ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace ZqFrame {

/// A stack of spare objects, made on demand. The actions run on each object taken and each given back.
template <class T>
class CommonPool {
public:
    using ElementAction = std::function<void(T&)>;

    CommonPool(ElementAction actionOnGet = {}, ElementAction actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    virtual ~CommonPool() = default;

    /// A spare object, or a new one.
    T Get() {
        T element = HasSpare() ? TakeSpare() : MakeCounted();
        if (m_ActionOnGet) {
            m_ActionOnGet(element);
        }
        return element;
    }

    /// Giving back the object that was given back last is refused with an error on the console.
    void Release(T element) {
        if (!m_Stack) {
            return;
        }
        if (!m_Stack->empty() && m_Stack->back() == element) {
            Engine::Console::LogError(
                "Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) {
            m_ActionOnRelease(element);
        }
        // The action may have cleared or disposed of the pool.
        if (m_Stack) {
            m_Stack->push_back(std::move(element));
        }
    }

    /// Makes spare objects ahead of need; they count as made.
    void Alloc(int count) {
        for (int i = 0; i < count && m_Stack; ++i) {
            T made = MakeCounted();
            // Making it may have disposed of the pool.
            if (m_Stack) {
                m_Stack->push_back(std::move(made));
            } else {
                Discard(made);
            }
        }
    }

    virtual void Clear() {
        if (m_Stack) {
            m_Stack->clear();
        }
        countAll = 0;
    }

    virtual void Dispose() {
        Clear();
        m_Stack.reset();
    }

    bool IsDisposed() const { return !m_Stack; }
    int countInactive() const { return m_Stack ? static_cast<int>(m_Stack->size()) : 0; }
    int countActive() const { return countAll - countInactive(); }

    /// Objects made and not cleared.
    int countAll = 0;

protected:
    virtual T AllocObject() = 0;
    /// Ends an object made for a pool that was disposed of while it was made.
    virtual void Discard(T& /*element*/) {}

private:
    bool HasSpare() const { return m_Stack && !m_Stack->empty(); }

    T TakeSpare() {
        T element = std::move(m_Stack->back());
        m_Stack->pop_back();
        return element;
    }

    T MakeCounted() {
        ++countAll;
        return AllocObject();
    }

    std::optional<std::vector<T>> m_Stack = std::vector<T>();
    ElementAction m_ActionOnGet;
    ElementAction m_ActionOnRelease;
};

/// A pool of objects made with their default constructor.
template <class T>
class ObjectPool : public CommonPool<Engine::Ref<T>> {
public:
    using CommonPool<Engine::Ref<T>>::CommonPool;

protected:
    Engine::Ref<T> AllocObject() override { return Engine::New<T>(); }
};

} // namespace ZqFrame
