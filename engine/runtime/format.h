#pragma once

#include "runtime/value.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// A format that is written in the source, so that outside text cannot become one by accident.
struct FormatLiteral {
    consteval FormatLiteral(const char* literal) : text(literal) {}
    consteval FormatLiteral(std::string_view constant) : text(constant) {}

    std::string_view text;
};

/// Fills `{index[,width][:pattern]}` places; `{{` and `}}` are braces. Throws `FormatError` for a malformed
/// place or a missing argument. For formats that scripts supply.
std::string FormatValues(std::string_view format, std::span<const Value> arguments);

/// `Format("({0:#0.00}){1}#: {2}", seconds, frame, text)`.
template <class... Arguments>
std::string Format(FormatLiteral format, const Arguments&... arguments) {
    const Value values[] = {Value::From(arguments)..., Value()};
    return FormatValues(format.text, {values, sizeof...(Arguments)});
}

/// One value under one pattern. Numbers take a standard pattern (D, F, N, P, X, E or G, with an optional
/// digit count) or a picture made of `0 # . , %` and literal text; a `DateTime` takes a date pattern.
std::string FormatValue(const Value& value, std::string_view pattern);

} // namespace Engine
