#include "core/objects/zq_object.h"

#include "runtime/abi.h"

#include <atomic>

namespace ZqFrame {
namespace {

std::atomic<std::int64_t> instanceCount = 0;

} // namespace

ZqObject::ZqObject() : _id(instanceCount.fetch_add(1, std::memory_order_relaxed) + 1) {}

std::int64_t ZqObject::InstanceCount() {
    return instanceCount.load(std::memory_order_relaxed);
}

void ZqObject::Dispose() {
    _isDisposed = true;
}

std::string ZqObject::ToString() const {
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
    return "ZqObject AliveCount:0\n";
}

} // namespace ZqFrame
