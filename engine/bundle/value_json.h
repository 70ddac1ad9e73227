#pragma once

#include "runtime/value.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Engine {

/// The JSON of a value that is not an object, shared by the writers that turn registered values into JSON:
/// nil as null, flags, whole and other numbers, texts, and an enumeration by its number. An empty object
/// reference is null as well. A live object answers nothing: how it is written is the writer's choice.
std::optional<nlohmann::ordered_json> ScalarJson(const Value& value);

} // namespace Engine
