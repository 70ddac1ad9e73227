#pragma once

#include "reflect/type.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The edits (insertions, deletions, replacements) that turn one name into the other, ignoring case.
std::size_t NameDistance(std::string_view a, std::string_view b);

/// The public member of a type or its bases whose name is nearest to a misspelt one, ignoring case, when one
/// is near enough to be what was meant.
std::optional<std::string> ClosestMember(const Type& type, std::string_view misspelt);

} // namespace Engine
