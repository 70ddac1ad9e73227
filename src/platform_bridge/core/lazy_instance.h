#pragma once

#include "runtime/ref.h"

#include <exception>
#include <mutex>

namespace kp {

/// The one instance of a tool, made at the first `Get` from whichever thread asks first. A construction that
/// fails is not tried again: every later `Get` raises the same failure.
template <class T>
class LazyInstance {
public:
    Engine::Ref<T> Get() {
        std::call_once(_once, [this] {
            try {
                _instance = Engine::New<T>();
            } catch (...) {
                _failure = std::current_exception();
            }
        });
        if (_failure) {
            std::rethrow_exception(_failure);
        }
        return _instance;
    }

private:
    std::once_flag _once;
    Engine::Ref<T> _instance;
    std::exception_ptr _failure;
};

/// The tool's instance for the life of the process; never destroyed, since platform threads may still call
/// in while the process ends.
template <class T>
Engine::Ref<T> SingleInstance() {
    static auto* singleInstance = new LazyInstance<T>();
    return singleInstance->Get();
}

} // namespace kp
