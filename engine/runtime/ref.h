#pragma once

#include "runtime/object.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

[[noreturn]] void ThrowEmptyReference(bool destroyed);

/// The object behind a pointer to a class or to one of its interfaces.
template <class T>
Object* ObjectOf(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<std::remove_const_t<T>*>(pointer);
    } else {
        return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(pointer));
    }
}

template <class T>
void* AddressOf(T* pointer) {
    return const_cast<std::remove_const_t<T>*>(pointer);
}

} // namespace Detail

/// The part of `Ref<T>` that does not depend on T. Keeping the object apart from the typed address lets T
/// be an interface, or a class that is only declared.
class RefBase {
public:
    RefBase() = default;
    RefBase(Object* object, void* address) : _object(object), _address(address) {
        if (_object) {
            _object->AddOwner();
        }
    }
    RefBase(const RefBase& other) : RefBase(other._object, other._address) {}
    RefBase(RefBase&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _address(std::exchange(other._address, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept {
        std::swap(_object, other._object);
        std::swap(_address, other._address);
        return *this;
    }
    ~RefBase() {
        if (_object) {
            _object->RemoveOwner();
        }
    }

    /// Takes over an ownership that the caller already has.
    static RefBase Adopt(Object* object, void* address) {
        RefBase adopted;
        adopted._object = object;
        adopted._address = address;
        return adopted;
    }

    /// The reverse of `Adopt`: hands its ownership to the caller.
    Object* Surrender() {
        _address = nullptr;
        return std::exchange(_object, nullptr);
    }

    /// False when empty or destroyed.
    explicit operator bool() const { return _object && !_object->HasBeenDestroyed(); }

    /// The object, even when it has been destroyed.
    Object* StoredObject() const { return _object; }

    bool operator==(const RefBase& other) const { return _object == other._object; }
    bool operator==(std::nullptr_t) const { return !*this; }

protected:
    Object* _object = nullptr;
    void* _address = nullptr;
};

/// Shares ownership of an object. It tests false once the engine has destroyed the object, and going
/// through it then throws, as going through an empty one does.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* pointer) : RefBase(Detail::ObjectOf(pointer), Detail::AddressOf<T>(pointer)) {}
    template <class U>
        requires(!std::is_base_of_v<RefBase, U> && std::is_polymorphic_v<U> && std::convertible_to<U*, T*>)
    Ref(U& object) : Ref(&object) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(Ref<U> other) : RefBase(std::move(other)) {
        _address = Detail::AddressOf<T>(static_cast<U*>(_address));
    }

    /// `base` must already hold the address of a T.
    static Ref FromBase(RefBase base) {
        Ref typed;
        static_cast<RefBase&>(typed) = std::move(base);
        return typed;
    }

    /// Null when empty or destroyed.
    T* Get() const { return *this ? Stored() : nullptr; }

    /// The object, even when it has been destroyed.
    T* Stored() const { return static_cast<T*>(_address); }

    T* operator->() const {
        if (!*this) {
            Detail::ThrowEmptyReference(_object != nullptr);
        }
        return Stored();
    }
    T& operator*() const { return *operator->(); }

    /// Empty unless the object is a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(_object));
    }
};

/// The part of `Weak<T>` that does not depend on T.
class WeakBase {
public:
    WeakBase() = default;
    WeakBase(Object* object, void* address)
        : _cell(object ? object->AcquireCell() : nullptr), _address(address) {}
    WeakBase(const WeakBase& other) : _cell(other._cell), _address(other._address) {
        if (_cell) {
            _cell->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    WeakBase(WeakBase&& other) noexcept
        : _cell(std::exchange(other._cell, nullptr)), _address(other._address) {}
    WeakBase& operator=(WeakBase other) noexcept {
        std::swap(_cell, other._cell);
        std::swap(_address, other._address);
        return *this;
    }
    ~WeakBase() {
        if (_cell) {
            Detail::ReleaseCell(_cell);
        }
    }

    /// False when empty, freed or destroyed.
    explicit operator bool() const {
        const Object* object = StoredObject();
        return object && !object->HasBeenDestroyed();
    }

    /// The object while it is in memory, even when it has been destroyed.
    Object* StoredObject() const { return _cell ? _cell->object.load(std::memory_order_acquire) : nullptr; }

    /// True when it was given an object, whatever has become of it since.
    bool WasSet() const { return _cell != nullptr; }

    bool operator==(const WeakBase& other) const { return _cell == other._cell; }
    bool operator==(const RefBase& other) const { return StoredObject() == other.StoredObject(); }
    bool operator==(std::nullptr_t) const { return !*this; }
    std::size_t Hash() const { return std::hash<const void*>()(_cell); }

protected:
    RefBase LockBase() const;

    Detail::WeakCell* _cell = nullptr;
    void* _address = nullptr;
};

/// Observes an object without keeping it. Like `Ref`, it tests false and throws once the object is gone.
/// Where another thread or a callback may drop the last owner, go through `Lock()`.
template <class T>
class Weak : public WeakBase {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(U* pointer) : WeakBase(Detail::ObjectOf(pointer), Detail::AddressOf<T>(pointer)) {}
    template <class U>
        requires(std::is_polymorphic_v<U> && std::convertible_to<U*, T*>)
    Weak(U& object) : Weak(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& owner) : WeakBase(owner.StoredObject(), Detail::AddressOf<T>(owner.Stored())) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Weak(const Weak<U>& other) : Weak(other.Lock()) {}

    Ref<T> Lock() const { return Ref<T>::FromBase(LockBase()); }

    template <class U>
        requires std::convertible_to<T*, U*>
    operator Ref<U>() const {
        return Lock();
    }

    /// Null when empty, freed or destroyed.
    T* Get() const { return *this ? static_cast<T*>(_address) : nullptr; }

    T* operator->() const {
        if (!*this) {
            Detail::ThrowEmptyReference(WasSet());
        }
        return static_cast<T*>(_address);
    }
    T& operator*() const { return *operator->(); }

    /// Empty unless the object is a U.
    template <class U>
    Ref<U> As() const {
        return Lock().template As<U>();
    }
};

/// Owns an object that has just been made with `new`. For classes whose constructor `New` cannot reach.
template <class T>
Ref<T> Own(T* fresh) {
    return Ref<T>::FromBase(RefBase::Adopt(fresh, fresh));
}

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Own(new T(std::forward<Args>(args)...));
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const {
        return std::hash<const void*>()(ref.StoredObject());
    }
};

template <class T>
struct std::hash<Engine::Weak<T>> {
    std::size_t operator()(const Engine::Weak<T>& weak) const { return weak.Hash(); }
};
