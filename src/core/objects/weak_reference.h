#pragma once

#include "runtime/errors.h"
#include "runtime/ref.h"

namespace ZqFrame {

/// A typed weak reference that can be pointed at another object later.
template <class T>
class WeakReference {
public:
    /// Resurrection is not tracked: a destroyed target reads as gone.
    explicit WeakReference(const Engine::Ref<Engine::Object>& target, bool trackResurrection = false)
        : _target(target) {
        (void)trackResurrection;
    }

    /// Refuses an empty target.
    static WeakReference From(const Engine::Ref<T>& target) {
        if (!target) {
            throw Engine::ArgumentError("Value cannot be null. (Parameter 'target')");
        }
        return WeakReference(target);
    }

    /// None when the target is gone. A target of another class is an invalid cast.
    Engine::Ref<T> Target() const {
        const Engine::Ref<Engine::Object> target = _target.Lock();
        if (!target) {
            return nullptr;
        }
        Engine::Ref<T> typed = target.template As<T>();
        if (!typed) {
            throw Engine::InvalidCastError("The target of a weak reference is not of its class.");
        }
        return typed;
    }
    void SetTarget(const Engine::Ref<Engine::Object>& target) { _target = target; }

    operator Engine::Ref<T>() const { return Target(); }

private:
    Engine::Weak<Engine::Object> _target;
};

} // namespace ZqFrame
