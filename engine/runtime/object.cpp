/*
 * Counts owners and lets weak references learn whether an object still lives. The first weak
 * reference makes a cell that points to the object; freeing clears that pointer under the cell's
 * lock, and `LockBase` claims ownership under the same lock. The object therefore cannot be
 * deleted between the look and the claim.
 */
#include "runtime/object.h"

#include "reflect/type.h"
#include "runtime/errors.h"
#include "runtime/ref.h"

#include <thread>

namespace Engine {
namespace {

/// Keeps a cell's object from being freed while another thread takes ownership of it.
class CellLock {
public:
    explicit CellLock(Detail::WeakCell& cell) : _cell(cell) {
        while (_cell.busy.test_and_set(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    ~CellLock() { _cell.busy.clear(std::memory_order_release); }

private:
    Detail::WeakCell& _cell;
};

} // namespace

void Detail::ReleaseCell(WeakCell* cell) {
    // The object holds one share itself, so the cell lasts until both the object and the last weak
    // reference have let go.
    if (cell->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete cell;
    }
}

void Detail::ThrowEmptyReference(bool destroyed) {
    throw NullReferenceError(destroyed ? "The object has been destroyed but is still being used."
                                       : "The reference is not set to an object.");
}

Object::~Object() {
    // Needed for objects that never pass through `Free`, such as those on the stack.
    DetachCell();
}

const Type& Object::GetType() const {
    return Type::OfRuntimeClass(typeid(*this));
}

std::string Object::ToString() const {
    return GetType().FullName();
}

std::size_t Object::Hash() const {
    return std::hash<const Object*>()(this);
}

bool Object::TryAddOwner() const {
    int owners = _owners.load(std::memory_order_relaxed);
    // A count of 0 means that the object is being freed, so it must not be raised again.
    while (owners > 0) {
        if (_owners.compare_exchange_weak(owners, owners + 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

void Object::Free() const {
    // Detached before the destructor starts, so that existing weak references cannot lock an
    // object that is being deleted.
    DetachCell();
    // A destructor may make a short-lived reference to its own object, which must not free it again.
    _owners.store(1, std::memory_order_relaxed);
    delete this;
}

Detail::WeakCell* Object::AcquireCell() const {
    Detail::WeakCell* cell = _cell.load(std::memory_order_acquire);
    if (!cell) {
        auto* fresh = new Detail::WeakCell{.object = const_cast<Object*>(this)};
        // If another thread was first, the failed exchange loads its cell into `cell`, and ours is
        // dropped.
        if (_cell.compare_exchange_strong(cell, fresh, std::memory_order_acq_rel)) {
            cell = fresh;
        } else {
            delete fresh;
        }
    }
    cell->holders.fetch_add(1, std::memory_order_relaxed);
    return cell;
}

void Object::DetachCell() const {
    Detail::WeakCell* cell = _cell.load(std::memory_order_acquire);
    if (!cell) {
        return;
    }
    _cell.store(nullptr, std::memory_order_relaxed);
    {
        CellLock lock(*cell);
        cell->object.store(nullptr, std::memory_order_release);
    }
    Detail::ReleaseCell(cell);
}

RefBase WeakBase::LockBase() const {
    if (!_cell) {
        return {};
    }
    CellLock lock(*_cell);
    Object* object = _cell->object.load(std::memory_order_acquire);
    return object && object->TryAddOwner() ? RefBase::Adopt(object, _address) : RefBase();
}

} // namespace Engine
