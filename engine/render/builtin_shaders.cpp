/*
 * Builds a fixed set of shaders from GLSL text and hands them out by name. The fragment stages
 * that follow the textured vertex stage hold just their own uniforms and `main`; `Textured` puts
 * the shared declarations in front of them. `MakeAll` joins stages, render state and queue into
 * shaders, and `Find` calls it once, on the first lookup, then reads the same map.
 */
#include "render/builtin_shaders.h"

#include "runtime/lifetime.h"

#include <map>

namespace Engine {
namespace {

// `_MainTex_ST` scales the UV by its xy and then adds its zw: with (2, 2, 0.5, 0), the UV (1, 1)
// becomes (2.5, 2). `v_Local` is the position before the matrix, because the interface stage clips
// in those units.
constexpr const char* TexturedVertex = R"(
uniform mat4 zq_MatrixMVP;
uniform vec4 _MainTex_ST;
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_UV;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Local;
void main() {
    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);
    v_Color = in_Color;
    v_UV = in_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Local = in_Position.xy;
}
)";

/// What the textured vertex stage hands on, for the fragment stages below.
constexpr const char* TexturedInputs = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
out vec4 fragColor;
)";

/// Clipping to `_ClipRect` is in the canvas's own units, in which its vertices come.
constexpr const char* InterfaceFragment = R"(
uniform vec4 _ClipRect;
uniform float _UseClipRect;
void main() {
    vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
    if (_UseClipRect > 0.5) {
        vec2 inside = step(_ClipRect.xy, v_Local) * step(v_Local, _ClipRect.zw);
        color.a *= inside.x * inside.y;
    }
    if (color.a < 0.001) {
        discard;
    }
    fragColor = color;
}
)";

constexpr const char* UnlitTextureFragment = R"(
void main() {
    fragColor = texture(_MainTex, v_UV) * _Color;
}
)";

// Unlike the unlit stage, this multiplies in the vertex colour and discards fragments with almost
// no alpha, which then write neither colour nor stencil.
constexpr const char* SpriteFragment = R"(
void main() {
    vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
    if (color.a < 0.001) {
        discard;
    }
    fragColor = color;
}
)";

constexpr const char* ColorFragment = R"(
void main() {
    fragColor = _Color;
}
)";

std::string Textured(const char* fragment) {
    return std::string(TexturedInputs) + fragment;
}

constexpr const char* LitVertex = R"(
uniform mat4 zq_MatrixMVP;
uniform mat4 zq_ObjectToWorld;
uniform vec4 _MainTex_ST;
in vec3 in_Position;
in vec3 in_Normal;
in vec2 in_UV;
out vec3 v_Normal;
out vec2 v_UV;
void main() {
    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);
    v_Normal = mat3(zq_ObjectToWorld) * in_Normal;
    v_UV = in_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

// Interpolation shortens the normal, so it is normalized again. The light direction points towards
// the light: at 60 degrees to the normal the diffuse factor is 0.5, and a surface turned away gets
// 0 and keeps the ambient light alone.
constexpr const char* LitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 zq_LightDirection;
uniform vec4 zq_LightColor;
uniform vec4 zq_AmbientColor;
in vec3 v_Normal;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
    float diffuse = max(dot(normalize(v_Normal), normalize(zq_LightDirection.xyz)), 0.0);
    vec3 light = zq_AmbientColor.rgb + zq_LightColor.rgb * diffuse;
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// Depth is not written, so that a transparent surface does not hide one behind it that is drawn
// later. An alpha of 0.25 mixes a quarter of the new colour with three quarters of the old.
Shader::Pass Transparent(const char* vertex, std::string fragment, bool zTested) {
    return {.name = "",
            .vertex = vertex,
            .fragment = std::move(fragment),
            .blend = "SrcAlpha OneMinusSrcAlpha",
            .zWrite = false,
            .zTest = zTested ? "LEqual" : "Always",
            .cull = "Off"};
}

std::map<std::string, Ref<Shader>, std::less<>> MakeAll() {
    std::map<std::string, Ref<Shader>, std::less<>> shaders;
    const auto add = [&](std::string name, Shader::Pass pass, int queue) {
        shaders[name] = Shader::Create(name, {{.lod = 100, .queue = queue, .passes = {std::move(pass)}}});
    };
    // Queue 3000 lies above the camera's limit of 2500, so these are sorted as transparent, while
    // 2000 counts as opaque.
    add("UI/Default", Transparent(TexturedVertex, Textured(InterfaceFragment), true), 3000);
    add("UI/Overlay", Transparent(TexturedVertex, Textured(InterfaceFragment), false), 3000);
    add("Sprites/Default", Transparent(TexturedVertex, Textured(SpriteFragment), true), 3000);
    add("Unlit/Texture", {.vertex = TexturedVertex, .fragment = Textured(UnlitTextureFragment)}, 2000);
    add("Unlit/Color", {.vertex = TexturedVertex, .fragment = Textured(ColorFragment)}, 2000);
    add("Standard", {.vertex = LitVertex, .fragment = LitFragment}, 2000);
    add("Hidden/BlitCopy",
        {.vertex = TexturedVertex,
         .fragment = Textured(UnlitTextureFragment),
         .zWrite = false,
         .zTest = "Always",
         .cull = "Off"},
        2000);
    return shaders;
}

} // namespace

Ref<Shader> BuiltinShaders::Find(std::string_view name) {
    // The map is never destroyed, so it releases no shader during static destruction at exit.
    // `std::less<>` lets a `string_view` be looked up without building a string.
    static const auto& shaders = *new std::map<std::string, Ref<Shader>, std::less<>>(MakeAll());
    const auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second;
}

} // namespace Engine
