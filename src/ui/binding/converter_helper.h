#pragma once

#include "reflect/type.h"
#include "runtime/value.h"

namespace ZqPlugins {

/// Turns a value into the type that a member expects: the value itself when it already is one, an
/// enumeration member or a number parsed from its text, its text, or none for any other type.
class ZQ_CLASS ConverterHelper {
public:
    /// Text that does not parse as the number, boolean or enumeration member is an error.
    static Engine::Value ConvertTo(const Engine::TypeRef& desiredType, const Engine::Value& paramater);
};

} // namespace ZqPlugins
