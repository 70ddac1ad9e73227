#pragma once

#include "runtime/bytes.h"

#include <filesystem>
#include <string_view>

namespace Engine::Files {

/// The file that an address names: "jar:file://PACKAGE!assets/NAME", "file://PATH" or a bare path.
std::filesystem::path Resolve(std::string_view address);

/// Throws `IoError`, which names the file.
Bytes Read(const std::filesystem::path& path);

/// Replaces the file in one step, so that a crash leaves the old content or the new. Makes missing folders.
/// Throws `IoError`, which names the file.
void WriteAtomically(const std::filesystem::path& path, ByteView content);

} // namespace Engine::Files
