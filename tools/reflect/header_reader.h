#pragma once

#include "model.h"

#include <span>
#include <string>

namespace Reflect {

/// Parses a header and collects the marked types that it defines itself.
HeaderModel ReadHeader(const std::string& path, std::span<const char* const> compilerFlags);

} // namespace Reflect
