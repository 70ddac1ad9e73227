#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The standard reason phrase of an HTTP status ("Not Found"); empty for a status that has none.
std::string_view HttpReasonPhrase(int code);

/// The symbolic name of an HTTP status: its reason phrase in one word ("NotFound"), or its number when it has
/// none. Logs name statuses this way.
std::string HttpStatusName(int code);

} // namespace Engine
