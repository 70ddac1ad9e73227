/*
 * Gives each object its id from one atomic counter and builds the texts used for debugging. The
 * counter only grows, so ids are not reused after objects die.
 */
#include "core/objects/zq_object.h"

#include "runtime/abi.h"

#include <atomic>

namespace ZqFrame {
namespace {

std::atomic<std::int64_t> instanceCount = 0;

} // namespace

// `fetch_add` returns the value before the addition, hence the + 1. Relaxed order is enough
// because only uniqueness matters.
ZqObject::ZqObject() : _id(instanceCount.fetch_add(1, std::memory_order_relaxed) + 1) {}

std::int64_t ZqObject::InstanceCount() {
    return instanceCount.load(std::memory_order_relaxed);
}

void ZqObject::Dispose() {
    _isDisposed = true;
}

std::string ZqObject::ToString() const {
    // `typeid(*this)` names the most derived class; "A.Foo" is shortened to "Foo".
    std::string className = Engine::Abi::DottedName(typeid(*this));
    if (const std::size_t dot = className.rfind('.'); dot != std::string::npos && dot != 0) {
        className.erase(0, dot + 1);
    }
    std::string text = className + "[Id:" + std::to_string(_id);
    if (!_refName.empty()) {
        text += " " + _refName;
    }
    if (_refCount > 0) {
        text += " Ref:" + std::to_string(_refCount);
    }
    if (_isDisposed) {
        text += " false";
    }
    return text + "]";
}

std::string ZqObject::ToStructString() {
    constexpr int MaxListed = 99;
    std::string text = "ZqObject AliveCount:" + std::to_string(AliveCount) + "\n";
    int listed = 0;
    // Walking from the end lets an entry be erased without shifting those still to be visited.
    for (std::size_t index = weakReferenceList.size(); index-- > 0;) {
        const Engine::Ref<Engine::Object> target = weakReferenceList[index].Lock();
        if (!target) {
            weakReferenceList.erase(weakReferenceList.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (listed == MaxListed) {
            // This size may include dead entries not yet reached.
            text += "......(refCount:" + std::to_string(weakReferenceList.size()) + ")";
            break;
        }
        text += std::to_string(listed++) + ")" + target->ToString() + "\n";
    }
    return text;
}

} // namespace ZqFrame
