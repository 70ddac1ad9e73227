#pragma once

#include "math/color.h"
#include "math/vector.h"
#include "render/shader.h"
#include "render/texture.h"

namespace Engine {

class ShaderProgram;

/// A shader with values for its properties and keywords. Renderers share one unless one asks for its own
/// copy. A ".mat" file is JSON with these fields; it refers to its shader's file as `Shader`, or names a
/// loaded or built-in one in `ShaderName`.
class ZQ_CLASS Material : public Asset {
public:
    /// Without a shader it draws nothing; files give one.
    Material() = default;
    explicit Material(const Ref<Shader>& shader);
    /// A copy of the other's shader, values and queue.
    explicit Material(const Material& other);

    ZQ_PROPERTY const Ref<Shader>& GetShader() const { return _shader; }
    ZQ_PROPERTY void SetShader(const Ref<Shader>& shader);

    /// `_Color` and `_MainTex`.
    ZQ_PROPERTY Color GetColor() const { return GetColor("_Color"); }
    ZQ_PROPERTY void SetColor(Color color) { SetColor("_Color", color); }
    ZQ_PROPERTY Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    ZQ_PROPERTY void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }
    ZQ_PROPERTY Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    ZQ_PROPERTY void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    ZQ_PROPERTY Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    ZQ_PROPERTY void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    /// Unset values read as white, 0, zero, none, and for offsets and scales (0, 0) and (1, 1).
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color color);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    Ref<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, const Ref<Texture>& texture);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    /// Whether the shader declares it, or a value was set.
    bool HasProperty(const std::string& name) const;

    /// A tag of its shader; `fallback` when it has none.
    std::string GetTag(const std::string& tag, bool searchFallbacks, const std::string& fallback = {}) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    ZQ_PROPERTY const std::vector<std::string>& ShaderKeywords() const { return _keywords; }
    ZQ_PROPERTY void SetShaderKeywords(std::vector<std::string> keywords) { _keywords = std::move(keywords); }

    /// The shader's queue unless set; -1 goes back to the shader's.
    ZQ_PROPERTY int RenderQueue() const;
    ZQ_PROPERTY void SetRenderQueue(int queue) { _renderQueue = queue; }
    ZQ_PROPERTY int PassCount() const { return _shader ? _shader->PassCount() : 0; }

    void CopyPropertiesFromMaterial(const Material& other);

    /// Makes the pass current with this material's values; answers false when it cannot be drawn.
    bool SetPass(int pass);
    /// The same, handing out the program so that a draw can set its own uniforms.
    ZQ_NATIVE ShaderProgram* Apply(int pass);

    ZQ_NATIVE void OnFieldsLoaded() override;

private:
    ZQ_FIELD Ref<Shader> _shader;
    ZQ_FIELD std::string _shaderName;
    ZQ_FIELD OrderedMap<std::string, Color> _colors;
    ZQ_FIELD OrderedMap<std::string, float> _floats;
    ZQ_FIELD OrderedMap<std::string, Vector4> _vectors;
    ZQ_FIELD OrderedMap<std::string, Ref<Texture>> _textures;
    /// Scale in x and y, offset in z and w.
    ZQ_FIELD OrderedMap<std::string, Vector4> _textureTransforms;
    ZQ_FIELD std::vector<std::string> _keywords;
    ZQ_FIELD int _renderQueue = -1;
};

} // namespace Engine
