#pragma once

#include "reflect/markers.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace Engine {

class Object;
class Type;

namespace Detail {

/// What the weak references to one object share. It outlives the object.
struct WeakCell {
    std::atomic<Object*> object;
    std::atomic<int> holders = 1;
    std::atomic_flag busy;
};

void ReleaseCell(WeakCell* cell);

} // namespace Detail

/// The root of everything that is shared by reference. Make one with `New<T>()` and hold it in a `Ref`.
///
/// An object starts with one owner, which `New` hands to its result. A reference to `this` is therefore safe
/// in a constructor, and an object that lives on the stack or in a static is never freed through one.
class ZQ_CLASS ZQ_NAME("Runtime.Object") Object {
public:
    Object() = default;
    virtual ~Object();

    virtual const Type& GetType() const;

    /// The type's full name, unless overridden.
    virtual std::string ToString() const;

    /// Identity, unless overridden. Equal objects must have equal hashes.
    ZQ_NATIVE virtual bool SameAs(const Object& other) const { return this == &other; }
    ZQ_NATIVE virtual std::size_t Hash() const;

    /// True once the engine has destroyed this scene object, component or asset. Any thread may ask; one
    /// that sees true also sees what the destruction wrote before it.
    ZQ_NATIVE bool HasBeenDestroyed() const { return _destroyed.load(std::memory_order_acquire); }

    ZQ_NATIVE int OwnerCount() const { return _owners.load(std::memory_order_relaxed); }

    /// Once destroyed, lets go of what it holds, so that objects that refer to each other are freed too.
    /// The main thread calls it at the frame's end, when no code up the stack can be using the fields.
    ZQ_NATIVE virtual void ReleaseHeld() {}

protected:
    /// A copy is a new object with owners of its own.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

    void MarkDestroyed() { _destroyed.store(true, std::memory_order_release); }

private:
    friend class RefBase;
    friend class WeakBase;

    void AddOwner() const { _owners.fetch_add(1, std::memory_order_relaxed); }
    bool TryAddOwner() const;
    void RemoveOwner() const {
        if (_owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Free();
        }
    }
    void Free() const;
    Detail::WeakCell* AcquireCell() const;
    void DetachCell() const;

    mutable std::atomic<Detail::WeakCell*> _cell = nullptr;
    mutable std::atomic<int> _owners = 1;
    // Acquire and release cost the main thread nothing over a plain flag on the machines we build for.
    std::atomic<bool> _destroyed = false;
};

} // namespace Engine
