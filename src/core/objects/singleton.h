#pragma once

#include "core/log/diagnostic.h"
#include "runtime/abi.h"

namespace ZqFrame {

/// The one T of the process, made at the first use of `Instance`. Making another T is logged as an error.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!ms_instance) {
            ms_instance = new T();
        }
        return *ms_instance;
    }

protected:
    Singleton() {
        if (ms_instance) {
            Diagnostic::Error("must be singleton: " + Engine::Abi::DottedName(typeid(T)), true);
        }
    }

private:
    static inline T* ms_instance = nullptr;
};

} // namespace ZqFrame
