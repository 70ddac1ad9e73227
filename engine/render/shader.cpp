/*
 * Keeps shaders loaded from files findable by name, checks their fields and compiles their passes
 * on demand. `Create` and `OnFieldsLoaded` both run `Check`, but only the second enters the shader
 * in the shared registry, which `Find` searches before the built-in ones. Questions about passes,
 * queue and tags go through `ActiveSubShader`, so their answers can change with the LOD limits.
 * `Program` joins the chosen pass with the call's and the global keywords and caches one program
 * for each combination.
 */
#include "render/shader.h"

#include "bundle/asset_format.h"
#include "render/builtin_shaders.h"
#include "render/gpu.h"
#include "render/shader_program.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"

#include <algorithm>
#include <map>
#include <set>

namespace Engine {
namespace {

// `Program` gives each keyword one bit of a 64-bit mask, so a larger limit would shift past its
// end.
constexpr std::size_t MaximumKeywords = 64;
constexpr std::size_t MaximumSourceLength = 1 << 20;

struct Registry {
    // Weak, so being listed keeps no shader alive. An entry can outlast its shader, which is why
    // `Find` must lock it first.
    std::map<std::string, Weak<Shader>, std::less<>> loaded;
    std::set<std::string, std::less<>> globalKeywords;
    int globalMaximumLod = 1 << 30;
};

Registry& Shaders() {
    return Immortal<Registry>();
}

const std::map<std::string_view, unsigned>& BlendFactors() {
    static const std::map<std::string_view, unsigned> factors = {
        {"Zero", GL_ZERO},          {"One", GL_ONE},
        {"SrcColor", GL_SRC_COLOR}, {"OneMinusSrcColor", GL_ONE_MINUS_SRC_COLOR},
        {"SrcAlpha", GL_SRC_ALPHA}, {"OneMinusSrcAlpha", GL_ONE_MINUS_SRC_ALPHA},
        {"DstColor", GL_DST_COLOR}, {"OneMinusDstColor", GL_ONE_MINUS_DST_COLOR},
        {"DstAlpha", GL_DST_ALPHA}, {"OneMinusDstAlpha", GL_ONE_MINUS_DST_ALPHA},
    };
    return factors;
}

unsigned Look(const std::map<std::string_view, unsigned>& table, std::string_view word, std::string_view what,
              const std::string& shader) {
    const auto found = table.find(word);
    if (found == table.end()) {
        throw FormatError("The shader " + shader + " has an unknown " + std::string(what) + " \"" +
                          std::string(word) + "\".");
    }
    return found->second;
}

ShaderProgram::State StateOf(const Shader::Pass& pass, const std::string& shader) {
    static const std::map<std::string_view, unsigned> tests = {
        {"Never", GL_NEVER},     {"Less", GL_LESS},         {"Equal", GL_EQUAL},   {"LEqual", GL_LEQUAL},
        {"Greater", GL_GREATER}, {"NotEqual", GL_NOTEQUAL}, {"GEqual", GL_GEQUAL}, {"Always", GL_ALWAYS},
    };
    // 0 is no GL face; `ShaderProgram::Use` takes it as culling switched off.
    static const std::map<std::string_view, unsigned> culls = {
        {"Off", 0}, {"Back", GL_BACK}, {"Front", GL_FRONT}};
    ShaderProgram::State state;
    state.zWrite = pass.zWrite;
    state.zTest = Look(tests, pass.zTest, "depth test", shader);
    state.cull = Look(culls, pass.cull, "cull mode", shader);
    if (pass.blend != "Off") {
        // "SrcAlpha OneMinusSrcAlpha" splits at index 8. Just the first space splits, so a second
        // one ends up in the destination word and makes it unknown.
        const std::size_t space = pass.blend.find(' ');
        if (space == std::string::npos) {
            throw FormatError("The shader " + shader + " has a blend \"" + pass.blend +
                              "\" without two factors.");
        }
        state.blends = true;
        state.source =
            Look(BlendFactors(), std::string_view(pass.blend).substr(0, space), "blend factor", shader);
        state.destination =
            Look(BlendFactors(), std::string_view(pass.blend).substr(space + 1), "blend factor", shader);
    }
    return state;
}

} // namespace

Ref<Shader> Shader::Find(std::string_view name) {
    const auto& loaded = Shaders().loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end()) {
        if (Ref<Shader> shader = found->second.Lock()) {
            return shader;
        }
    }
    return BuiltinShaders::Find(name);
}

int Shader::GlobalMaximumLOD() {
    return Shaders().globalMaximumLod;
}

void Shader::SetGlobalMaximumLOD(int lod) {
    Shaders().globalMaximumLod = lod;
}

void Shader::EnableKeyword(const std::string& keyword) {
    Shaders().globalKeywords.insert(keyword);
}

void Shader::DisableKeyword(const std::string& keyword) {
    Shaders().globalKeywords.erase(keyword);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    return Shaders().globalKeywords.contains(keyword);
}

// Takes the first sub-shader in stored order whose LOD is within the lower limit; nothing is
// sorted. With LODs 300, 200 and 100, a limit of 250 gives the second, and a limit of 50 gives
// null, which callers must handle.
const Shader::SubShader* Shader::ActiveSubShader() const {
    const int limit = std::min(_maximumLod, GlobalMaximumLOD());
    const auto found =
        std::ranges::find_if(_subShaders, [&](const SubShader& sub) { return sub.lod <= limit; });
    return found == _subShaders.end() ? nullptr : &*found;
}

int Shader::PassCount() const {
    const SubShader* sub = ActiveSubShader();
    return sub ? static_cast<int>(sub->passes.size()) : 0;
}

int Shader::RenderQueue() const {
    const SubShader* sub = ActiveSubShader();
    return sub ? sub->queue : 2000;
}

// The index counts within the sub-shader in use, so it fits `GetPass` and `Program` only while the
// LOD limits choose the same one. Of passes that share a name, the first wins.
int Shader::FindPass(std::string_view name) const {
    const SubShader* sub = ActiveSubShader();
    if (!sub) {
        return -1;
    }
    const auto found = std::ranges::find_if(sub->passes, [&](const Pass& pass) { return pass.name == name; });
    return found == sub->passes.end() ? -1 : static_cast<int>(found - sub->passes.begin());
}

std::string Shader::GetTag(const std::string& tag, const std::string& fallback) const {
    const SubShader* sub = ActiveSubShader();
    if (!sub) {
        return fallback;
    }
    const auto found = sub->tags.find(tag);
    return found == sub->tags.end() ? fallback : found->second;
}

const Shader::Pass* Shader::GetPass(int pass) const {
    const SubShader* sub = ActiveSubShader();
    if (!sub || pass < 0 || pass >= static_cast<int>(sub->passes.size())) {
        return nullptr;
    }
    return &sub->passes[static_cast<std::size_t>(pass)];
}

Ref<Shader> Shader::Create(std::string name, std::vector<SubShader> subShaders,
                           std::vector<std::string> keywords) {
    auto shader = New<Shader>();
    shader->_shaderName = std::move(name);
    shader->_subShaders = std::move(subShaders);
    shader->_keywords = std::move(keywords);
    shader->Check();
    return shader;
}

void Shader::OnFieldsLoaded() {
    Check();
    // Comes after `Check`, so that a shader that fails it is not listed. A later shader of the
    // same name replaces the entry.
    Shaders().loaded[_shaderName] = Weak<Shader>(this);
}

void Shader::Check() const {
    if (_shaderName.empty()) {
        throw FormatError("A shader has no name.");
    }
    if (_keywords.size() > MaximumKeywords) {
        throw FormatError("The shader " + _shaderName + " has more than 64 keywords.");
    }
    if (_subShaders.empty()) {
        throw FormatError("The shader " + _shaderName + " has no sub-shader.");
    }
    for (const SubShader& sub : _subShaders) {
        if (sub.passes.empty()) {
            throw FormatError("The shader " + _shaderName + " has a sub-shader without passes.");
        }
        for (const Pass& pass : sub.passes) {
            if (pass.vertex.size() > MaximumSourceLength || pass.fragment.size() > MaximumSourceLength) {
                throw FormatError("The shader " + _shaderName + " is too large.");
            }
            // The result is dropped: the call is made for its exceptions, so that a bad word fails
            // here and not when the program is first built.
            StateOf(pass, _shaderName);
        }
    }
}

ShaderProgram& Shader::Program(int pass, const std::vector<std::string>& keywords) {
    const Pass* chosen = GetPass(pass);
    if (!chosen) {
        throw RangeError("The shader " + _shaderName + " has no pass " + std::to_string(pass) + ".");
    }
    std::uint64_t mask = 0;
    std::string defines;
    for (std::size_t i = 0; i < _keywords.size(); ++i) {
        const std::string& keyword = _keywords[i];
        // A keyword that the shader does not declare is ignored. With FOG, GLOW and RIM declared,
        // RIM passed in and FOG on globally, the mask is 1 | 4 = 5 and the defines name FOG, then
        // RIM.
        if (std::ranges::find(keywords, keyword) != keywords.end() || IsKeywordEnabled(keyword)) {
            mask |= std::uint64_t(1) << i;
            defines += "#define " + keyword + "\n";
        }
    }
    // The key holds the pass's address and not its index, since the same index means another pass
    // once the LOD limit picks another sub-shader. The lookup inserts an empty entry, so if
    // compiling throws, the next call tries again.
    Ref<ShaderProgram>& program = _programs[{chosen, mask}];
    if (!program) {
        // GLSL ES wants `#version` on the very first line, so it precedes the defines, and those
        // precede the source that tests them.
        const std::string prelude = "#version 300 es\nprecision highp float;\n" + defines;
        const std::string name = _shaderName + (chosen->name.empty() ? "" : "/" + chosen->name);
        program = New<ShaderProgram>(
            Gpu::CompileProgram(prelude + chosen->vertex, prelude + chosen->fragment, name),
            StateOf(*chosen, _shaderName));
    }
    return *program;
}

namespace {

const bool registered = AssetFormat::Register(AssetFormat::ForFields(".shader", TypeOf<Shader>()));

} // namespace

} // namespace Engine
