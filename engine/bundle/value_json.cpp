/*
 * Tests a value for one kind after another and gives its JSON, leaving live objects to the caller.
 */
#include "bundle/value_json.h"

#include "runtime/object.h"

namespace Engine {

std::optional<nlohmann::ordered_json> ScalarJson(const Value& value) {
    if (value.IsNil()) {
        return nullptr;
    }
    if (value.IsBool()) {
        return value.AsBool();
    }
    // The cast keeps whole numbers whole: 3 is written as 3, where a double would give 3.0.
    if (value.IsInteger()) {
        return static_cast<std::int64_t>(value.AsNumber());
    }
    if (value.IsNumber()) {
        return value.AsNumber();
    }
    if (value.IsString()) {
        return value.AsString();
    }
    if (value.IsEnum()) {
        return value.AsEnum().number;
    }
    if (!value.AsObject()) {
        return nullptr;
    }
    return std::nullopt;
}

} // namespace Engine
