#pragma once

#include "runtime/bytes.h"

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace Fuzzing {

/// A reader of outside data, fed arbitrary bytes. It may refuse them with an exception; a signal, a
/// sanitizer report or a hang is a fault.
struct Target {
    std::string_view name;
    void (*read)(Engine::ByteView input);
    /// Valid inputs to start from, for the readers whose files the content folders do not hold.
    std::vector<Engine::Bytes> (*seeds)() = nullptr;
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

/// Points the engine's folders into `scratch` and keeps the console quiet. Call once, before any target.
void PrepareEnvironment(const std::filesystem::path& scratch);

} // namespace Fuzzing
