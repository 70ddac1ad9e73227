#pragma once

#include "render/shader.h"

namespace Engine {

/// The shaders that every package has: "UI/Default", "Sprites/Default", "Unlit/Texture", "Unlit/Color",
/// "Standard" (diffuse light from the main directional light) and "Hidden/BlitCopy".
class BuiltinShaders {
public:
    static Ref<Shader> Find(std::string_view name);
};

} // namespace Engine
