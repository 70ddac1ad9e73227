#pragma once

#include "math/color.h"

#include <string>

namespace LuaFramework {

/// Colours from packed numbers and hexadecimal text.
class ZQ_CLASS ZQ_NAME("ZqLua.ColorUtils") ColorUtils {
public:
    /// Red in the top byte, alpha in the lowest.
    static Engine::Color colorFromRGBA(double rgbaVal);
    /// Six hexadecimal digits "RRGGBB", without "#" or "0x"; white space around them is allowed, anything
    /// else is a format error. The colour is always opaque. The text is read as one number whose low three
    /// bytes are red, green and blue, so "RRGGBBAA" gives the colour GGBBAA: give six digits.
    static Engine::Color colorFromStringRGBA(const std::string& rgbaVal);
};

} // namespace LuaFramework
