#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Reference {

/// Writes, into `folder`, annotations of the script API for a Lua language server, one file a script module
/// ("Engine.lua"): each type a `---@class` with its base, its fields and properties typed as scripts see
/// them, and its constructors and methods with named and typed parameters (those with defaults optional),
/// results in the order that a call gives them back and the other forms as overloads. The files are Lua that
/// is never run. Answers their names.
std::vector<std::string> WriteAnnotations(const std::filesystem::path& folder);

} // namespace Reference
