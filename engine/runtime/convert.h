#pragma once

#include "runtime/bytes.h"
#include "runtime/value.h"

namespace Engine {

/// Conversions between the runtime's basic kinds, for scripts. A value that does not convert is an error.
class ZQ_CLASS ZQ_NAME("Runtime.Convert") Convert {
public:
    /// Numbers round half to even; text must read as a number.
    static std::int32_t ToInt32(const Value& value) { return value.As<std::int32_t>(); }
    static std::int64_t ToInt64(const Value& value) { return value.As<std::int64_t>(); }
    static double ToDouble(const Value& value) { return value.As<double>(); }
    static float ToSingle(const Value& value) { return value.As<float>(); }
    static bool ToBoolean(const Value& value) { return value.As<bool>(); }
    /// None is empty text, booleans "True" and "False".
    static std::string ToString(const Value& value) { return value.ToString(); }
    static std::string ToBase64String(const Bytes& inArray) { return ToBase64(inArray); }
    static Bytes FromBase64String(const std::string& s) { return FromBase64(s); }
};

} // namespace Engine
