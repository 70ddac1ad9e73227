#pragma once

#include "reflect/markers.h"

#include <cstdint>

namespace Engine {

/// An address in native memory as the platform hands it over. Scripts only pass it on.
struct ZQ_CLASS ZQ_NAME("Runtime.NativePointer") NativePointer {
    std::uintptr_t address = 0;

    bool IsZero() const { return address == 0; }
};

} // namespace Engine
