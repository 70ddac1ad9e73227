/*
 * Holds a shader with named values and sends them to a GL program for drawing. Setters only store
 * into maps kept by type; Apply then picks the program for a pass and the current keywords, makes
 * it current and sets the values on it. Graphics::DrawMeshNow adds its matrices to the program
 * that Apply returns. For a material loaded from fields, OnFieldsLoaded settles the shader, by
 * reference or by name.
 */
#include "render/material.h"

#include "bundle/asset_format.h"
#include "render/shader_program.h"
#include "render/texture_2d.h"
#include "runtime/errors.h"

#include <algorithm>

namespace Engine {
namespace {

// Scale 1 and offset 0, which leave texture coordinates as they are.
constexpr Vector4 IdentityTransform = {1, 1, 0, 0};

// Looks up without inserting, so reading an unset value does not make HasProperty answer true.
template <class Map, class Value>
Value Read(const Map& map, const std::string& name, Value fallback) {
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

} // namespace

Material::Material(const Ref<Shader>& shader) : _shader(shader) {
    if (_shader) {
        _shaderName = _shader->Name();
    }
}

// CopyPropertiesFromMaterial leaves out the name, shader and queue, so they are copied here.
Material::Material(const Material& other) : Asset() {
    SetName(other.Name());
    _shader = other._shader;
    _shaderName = other._shaderName;
    _renderQueue = other._renderQueue;
    CopyPropertiesFromMaterial(other);
}

// The name follows the shader, because OnFieldsLoaded looks the shader up by it when there is no
// reference. No shader clears it.
void Material::SetShader(const Ref<Shader>& shader) {
    _shader = shader;
    _shaderName = shader ? shader->Name() : std::string();
}

Color Material::GetColor(const std::string& name) const {
    return Read(_colors, name, Color::White());
}

void Material::SetColor(const std::string& name, Color color) {
    _colors[name] = color;
}

float Material::GetFloat(const std::string& name) const {
    return Read(_floats, name, 0.0f);
}

void Material::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
}

Vector4 Material::GetVector(const std::string& name) const {
    return Read(_vectors, name, Vector4());
}

void Material::SetVector(const std::string& name, Vector4 value) {
    _vectors[name] = value;
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
    return Read(_textures, name, Ref<Texture>());
}

void Material::SetTexture(const std::string& name, const Ref<Texture>& texture) {
    _textures[name] = texture;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const Vector4 transform = Read(_textureTransforms, name, IdentityTransform);
    return {transform.z, transform.w};
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    // A missing entry starts as the identity, so an offset of (0.5, 0) alone stores (1, 1, 0.5, 0)
    // and the scale stays 1. SetTextureScale does the same for the other half.
    Vector4& transform = _textureTransforms.try_emplace(name, IdentityTransform).first->second;
    transform.z = offset.x;
    transform.w = offset.y;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    const Vector4 transform = Read(_textureTransforms, name, IdentityTransform);
    return {transform.x, transform.y};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    Vector4& transform = _textureTransforms.try_emplace(name, IdentityTransform).first->second;
    transform.x = scale.x;
    transform.y = scale.y;
}

bool Material::HasProperty(const std::string& name) const {
    if (_colors.contains(name) || _floats.contains(name) || _vectors.contains(name) ||
        _textures.contains(name)) {
        return true;
    }
    if (!_shader) {
        return false;
    }
    // Without a set value, the name is searched for as plain text in the sources of pass 0.
    const Shader::Pass* pass = _shader->GetPass(0);
    return pass &&
           (pass->vertex.find(name) != std::string::npos || pass->fragment.find(name) != std::string::npos);
}

std::string Material::GetTag(const std::string& tag, bool /*searchFallbacks*/,
                             const std::string& fallback) const {
    // Shaders fall back by level of detail within themselves, so there is no other shader to search.
    return _shader ? _shader->GetTag(tag, fallback) : fallback;
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) {
        _keywords.push_back(keyword);
    }
}

void Material::DisableKeyword(const std::string& keyword) {
    // This removes repeated entries too, which SetShaderKeywords can store since it does not check
    // its list.
    std::erase(_keywords, keyword);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

int Material::RenderQueue() const {
    // Zero counts as a queue of its own; a negative value defers to the shader.
    if (_renderQueue >= 0) {
        return _renderQueue;
    }
    return _shader ? _shader->RenderQueue() : 2000;
}

// The maps are replaced, not merged: a value that the other material lacks is gone here
// afterwards. The shader and queue stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    _colors = other._colors;
    _floats = other._floats;
    _vectors = other._vectors;
    _textures = other._textures;
    _textureTransforms = other._textureTransforms;
    _keywords = other._keywords;
}

bool Material::SetPass(int pass) {
    return Apply(pass) != nullptr;
}

ShaderProgram* Material::Apply(int pass) {
    if (!_shader || !_shader->GetPass(pass)) {
        return nullptr;
    }
    ShaderProgram& program = _shader->Program(pass, _keywords);
    // GL sets uniforms on the program in use, so this comes before the values.
    program.Use();
    program.ResetUnits();
    for (const auto& [name, color] : _colors) {
        program.Set(name, color);
    }
    for (const auto& [name, value] : _floats) {
        program.Set(name, value);
    }
    for (const auto& [name, value] : _vectors) {
        program.Set(name, value);
    }
    // A GL program keeps its uniforms between draws. Without these defaults, a material that
    // leaves `_Color` or `_MainTex` unset could draw with values of the one before it.
    if (!_colors.contains("_Color")) {
        program.Set("_Color", Color::White());
    }
    if (!_textures.contains("_MainTex")) {
        program.Set("_MainTex", *Texture2D::WhiteTexture());
        program.Set("_MainTex_ST", IdentityTransform);
    }
    for (const auto& [name, texture] : _textures) {
        // A texture that was set to none draws as white. The cast gives both branches the same
        // type.
        program.Set(name, texture ? *texture : static_cast<Texture&>(*Texture2D::WhiteTexture()));
        // The scale and offset go with the texture's name: `_MainTex` gets `_MainTex_ST`.
        program.Set(name + "_ST", Read(_textureTransforms, name, IdentityTransform));
    }
    return &program;
}

void Material::OnFieldsLoaded() {
    // A reference from the file wins over the name, which is then rewritten below to match the
    // shader in use.
    if (!_shader) {
        _shader = Shader::Find(_shaderName);
    }
    if (!_shader) {
        throw FormatError("A material names the shader \"" + _shaderName + "\", which is not loaded.");
    }
    _shaderName = _shader->Name();
}

namespace {

// The variable exists so that the registration runs during static initialisation.
const bool registered = AssetFormat::Register(AssetFormat::ForFields(".mat", TypeOf<Material>()));

} // namespace

} // namespace Engine
