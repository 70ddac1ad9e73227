#pragma once

#include "core/objects/ref_disposable.h"
#include "runtime/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZqFrame {

/// The base of plain framework objects: a holder count, the name of who holds it, and an id that is unique
/// in the process. Objects may be made on any thread.
class ZQ_CLASS ZqObject : public Engine::Object, public IRefDisposable {
public:
    ZqObject();

    ZQ_PROPERTY int RefCount() const override { return _refCount; }
    ZQ_PROPERTY void SetRefCount(int count) override { _refCount = count; }
    ZQ_PROPERTY const std::string& RefName() const override { return _refName; }
    ZQ_PROPERTY void SetRefName(std::string name) override { _refName = std::move(name); }
    /// 1 for the first object of the process.
    ZQ_PROPERTY std::int64_t Id() const { return _id; }
    ZQ_PROPERTY bool IsDisposed() const { return _isDisposed; }

    /// How many have been made so far.
    ZQ_PROPERTY static std::int64_t InstanceCount();

    /// A census of live objects for `ToStructString`, kept by whoever debugs: nothing in the system counts
    /// objects or adds them to the list. Main thread only.
    static inline std::int64_t AliveCount = 0;
    static inline std::vector<Engine::Weak<Engine::Object>> weakReferenceList;

    /// Only marks the object. Subclasses let go of what they hold and call this.
    void Dispose() override;

    /// "Foo[Id:7 holder Ref:1 false]", where the holder, the count and the disposed mark show when they
    /// apply.
    std::string ToString() const override;

    /// The census: `AliveCount`, then the live entries of `weakReferenceList` from its end, at most 99 of
    /// them. Entries whose object has gone are dropped from the list.
    static std::string ToStructString();

private:
    int _refCount = 0;
    std::string _refName;
    std::int64_t _id;
    bool _isDisposed = false;
};

} // namespace ZqFrame
