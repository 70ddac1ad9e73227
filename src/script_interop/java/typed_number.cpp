/*
 * Turns a script's double and its type tag into a Java argument. `ToArgument` converts, and
 * `getVal` and `ToString` build on it, so an unknown tag throws from all three.
 */
#include "script_interop/java/typed_number.h"

#include "runtime/errors.h"
#include "runtime/numbers.h"

#include <cmath>

namespace ZqLua {
namespace {

/// Truncates toward zero; what does not fit wraps, as a cast of the number would.
std::int64_t Truncated(double value) {
    // Casting NaN or an infinity to an integer is undefined in C++, so both become 0.
    if (!std::isfinite(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    if (whole >= 9.2e18 || whole <= -9.2e18) {
        return whole > 0 ? INT64_MAX : INT64_MIN;
    }
    return static_cast<std::int64_t>(whole);
}

} // namespace

Engine::JavaArgument TypedNumber::ToArgument() const {
    switch (_type) {
    case T_INT:
        // The low 32 bits are kept: 4294967297 becomes 1, and -2.7 becomes -2.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Truncated(_val)));
    case T_LONG:
        return Truncated(_val);
    case T_FLOAT:
        return static_cast<float>(_val);
    case T_DOUBLE:
        return _val;
    case T_SHORT:
        // 70000 becomes 4464, and 40000 becomes -25536.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(Truncated(_val)));
    default:
        throw Engine::InvalidOperationError("TypedNumber: unknown type " + std::to_string(_type));
    }
}

Engine::Value TypedNumber::getVal() const {
    return std::visit(
        []<class T>(const T& value) -> Engine::Value {
            if constexpr (std::is_arithmetic_v<T>) {
                return value;
            } else {
                // For argument kinds that are not numbers, which `ToArgument` does not make.
                return nullptr;
            }
        },
        ToArgument());
}

std::string TypedNumber::ToString() const {
    return "TypedNumber(" + std::to_string(_type) + ", " + getVal().ToString() + ")";
}

} // namespace ZqLua
