#pragma once

#include "bundle/asset.h"
#include "runtime/containers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class ShaderProgram;

/// A program for the GPU, known by its name. It has one or more sub-shaders of falling level of detail, of
/// which the first that the limits allow is used; each has its passes. Keywords switch parts of the source on
/// (`#ifdef NAME`). A ".shader" file is JSON with these fields; the built-in shaders are always there.
///
/// The engine sets these uniforms when they are declared: `zq_MatrixMVP`, `zq_ObjectToWorld`,
/// `zq_LightDirection` (towards the light), `zq_LightColor`, `zq_AmbientColor`, `zq_Time`. Vertices come as
/// `in_Position`, `in_Normal`, `in_Color` and `in_UV`.
class ZQ_CLASS Shader final : public Asset {
public:
    struct Pass {
        std::string name;
        /// GLSL ES 3.00 without the version line, which the engine adds with the keywords' defines.
        std::string vertex;
        std::string fragment;
        /// "Off", or the source and destination factors such as "SrcAlpha OneMinusSrcAlpha".
        std::string blend = "Off";
        bool zWrite = true;
        /// "Less", "LEqual", "Equal", "GEqual", "Greater", "NotEqual", "Always" or "Never".
        std::string zTest = "LEqual";
        /// "Back", "Front" or "Off".
        std::string cull = "Back";
    };

    struct SubShader {
        int lod = 100;
        /// The render queue of materials that set none: 2000 opaque, 3000 transparent.
        int queue = 2000;
        /// Named facts about it that code may ask for, such as "RenderType".
        OrderedMap<std::string, std::string> tags;
        std::vector<Pass> passes;
    };

    /// A loaded shader, then a built-in one, of that name; none when there is neither.
    static Ref<Shader> Find(std::string_view name);

    ZQ_PROPERTY const std::string& Name() const override { return _shaderName; }
    ZQ_PROPERTY bool IsSupported() const { return ActiveSubShader() != nullptr; }

    /// This shader's own limit and the one for all; the lower holds.
    ZQ_PROPERTY int MaximumLOD() const { return _maximumLod; }
    ZQ_PROPERTY void SetMaximumLOD(int lod) { _maximumLod = lod; }
    ZQ_PROPERTY static int GlobalMaximumLOD();
    ZQ_PROPERTY static void SetGlobalMaximumLOD(int lod);

    /// Keywords that every material has switched on.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    ZQ_PROPERTY const std::vector<std::string>& Keywords() const { return _keywords; }
    ZQ_PROPERTY int PassCount() const;
    ZQ_PROPERTY int RenderQueue() const;
    /// -1 when it has none.
    int FindPass(std::string_view name) const;
    /// A tag of the sub-shader in use; `fallback` when it has none.
    std::string GetTag(const std::string& tag, const std::string& fallback = {}) const;

    /// Builds a shader from code, as a ".shader" file would. Throws `FormatError`, naming it, for a bad one.
    ZQ_NATIVE static Ref<Shader> Create(std::string name, std::vector<SubShader> subShaders,
                                        std::vector<std::string> keywords = {});

    /// The program of a pass with the given keywords on, compiled at first use. Throws for one that does
    /// not compile, naming the shader.
    ZQ_NATIVE ShaderProgram& Program(int pass, const std::vector<std::string>& keywords);
    ZQ_NATIVE const Pass* GetPass(int pass) const;
    ZQ_NATIVE void OnFieldsLoaded() override;

private:
    const SubShader* ActiveSubShader() const;
    void Check() const;

    ZQ_FIELD std::string _shaderName;
    ZQ_FIELD std::vector<std::string> _keywords;
    ZQ_FIELD std::vector<SubShader> _subShaders;
    int _maximumLod = 1 << 30;
    std::map<std::pair<const Pass*, std::uint64_t>, Ref<ShaderProgram>> _programs;
};

} // namespace Engine
