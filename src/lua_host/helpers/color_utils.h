#pragma once

#include "math/color.h"

#include <string>

namespace LuaFramework {

/// Colours from packed numbers and hexadecimal text.
class ZQ_CLASS ZQ_NAME("ZqLua.ColorUtils") ColorUtils {
public:
    /// Red in the top byte, alpha in the lowest.
    static Engine::Color colorFromRGBA(double rgbaVal);
    /// "RRGGBB"; alpha is always opaque.
    static Engine::Color colorFromStringRGBA(const std::string& rgbaVal);
};

} // namespace LuaFramework
