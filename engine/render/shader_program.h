#pragma once

#include "math/color.h"
#include "math/matrix.h"
#include "runtime/object.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class Texture;

/// One linked GL program and the places of its uniforms. Not for scripts.
class ShaderProgram final : public Object {
public:
    /// The fixed-function state of a pass, in GL's terms.
    struct State {
        bool blends = false;
        unsigned source = 1;
        unsigned destination = 0;
        bool zWrite = true;
        unsigned zTest = 0x0203;
        /// 0 for none.
        unsigned cull = 0x0405;
    };

    ShaderProgram(unsigned handle, State state);
    ~ShaderProgram() override;

    void Use() const;
    /// Each answers false when the program has no such uniform.
    bool Set(std::string_view uniform, float value);
    bool Set(std::string_view uniform, Vector4 value);
    bool Set(std::string_view uniform, Color value) {
        return Set(uniform, Vector4(value.r, value.g, value.b, value.a));
    }
    bool Set(std::string_view uniform, const Matrix4& value);
    /// A sampler takes the next texture unit of this draw; `ResetUnits` starts over.
    bool Set(std::string_view uniform, Texture& texture);
    void ResetUnits() { _nextUnit = 0; }

private:
    /// Looks names up without making strings of them, so that a draw allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    int Location(std::string_view uniform);

    unsigned _handle;
    State _state;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _locations;
    int _nextUnit = 0;
};

} // namespace Engine
