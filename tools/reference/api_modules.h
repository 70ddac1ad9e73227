#pragma once

#include "reflect/member.h"
#include "reflect/type.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Reference {

/// The module of the types that have no namespace.
inline constexpr std::string_view Global = "(global)";

/// A module and the types in it, in order of their names.
using Modules = std::map<std::string, std::vector<const Engine::Type*>>;

/// The registered classes, interfaces, static classes, records and enumerations that scripts reach, by
/// module.
Modules GroupByModule();

/// A parameter whose value after the call comes back to a script after the result.
bool IsOut(const Engine::Parameter& parameter);

/// A default argument, as the header spells it, as a script writer reads it: `nullptr` is nil.
std::string ScriptDefault(std::string_view text);

/// Writes a file whole, or throws.
void WriteText(const std::filesystem::path& path, const std::string& text);

} // namespace Reference
