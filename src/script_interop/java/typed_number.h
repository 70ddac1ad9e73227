#pragma once

#include "java/java_object.h"
#include "runtime/value.h"

namespace ZqLua {

/// A script's number with the Java type it stands for, since Lua has one number type and Java five.
class ZQ_CLASS TypedNumber : public Engine::Object {
public:
    static constexpr int T_INT = 0;
    static constexpr int T_LONG = 1;
    static constexpr int T_FLOAT = 2;
    static constexpr int T_DOUBLE = 3;
    static constexpr int T_SHORT = 4;

    TypedNumber(int type, double val) : _type(type), _val(val) {}

    /// The value as its type: integers truncated toward zero, a short the low 16 bits of that. An unknown
    /// tag is an `InvalidOperationError`.
    Engine::Value getVal() const;

    /// The same, as a Java argument of exactly that type.
    ZQ_NATIVE Engine::JavaArgument ToArgument() const;

    std::string ToString() const override;

private:
    int _type;
    double _val;
};

} // namespace ZqLua
