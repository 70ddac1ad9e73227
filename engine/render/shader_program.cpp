/*
 * Puts a pass's fixed-function state and uniform values into GL for one linked program. GL's
 * uniform calls act on the program in use, so `Use` has to come before `Set`, and `ResetUnits`
 * before the first texture of a draw. The `Set` overloads find their uniform through `Location`,
 * which caches it.
 */
#include "render/shader_program.h"

#include "host/window.h"
#include "render/gpu.h"
#include "render/texture.h"

namespace Engine {

ShaderProgram::ShaderProgram(unsigned handle, State state) : _handle(handle), _state(state) {}

ShaderProgram::~ShaderProgram() {
    // Deleting needs a live GL context, so it is done only while the window is open.
    if (Window::IsOpen()) {
        glDeleteProgram(_handle);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(_handle);
    if (_state.blends) {
        glEnable(GL_BLEND);
        glBlendFunc(_state.source, _state.destination);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(_state.zWrite ? GL_TRUE : GL_FALSE);
    // GL writes no depth while the depth test is off, so a pass that always passes but writes
    // depth must keep the test on.
    if (_state.zTest == GL_ALWAYS && !_state.zWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(_state.zTest);
    }
    if (_state.cull) {
        // Faces whose corners run clockwise on the screen face the viewer.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        glCullFace(_state.cull);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

int ShaderProgram::Location(std::string_view uniform) {
    const auto found = _locations.find(uniform);
    if (found != _locations.end()) {
        return found->second;
    }
    const std::string name(uniform);
    const int location = glGetUniformLocation(_handle, name.c_str());
    // The -1 for a missing uniform is cached too, so GL is asked once for each name.
    _locations.emplace(name, location);
    return location;
}

bool ShaderProgram::Set(std::string_view uniform, float value) {
    const int location = Location(uniform);
    if (location >= 0) {
        glUniform1f(location, value);
    }
    return location >= 0;
}

bool ShaderProgram::Set(std::string_view uniform, Vector4 value) {
    const int location = Location(uniform);
    if (location >= 0) {
        glUniform4f(location, value.x, value.y, value.z, value.w);
    }
    return location >= 0;
}

bool ShaderProgram::Set(std::string_view uniform, const Matrix4& value) {
    const int location = Location(uniform);
    if (location >= 0) {
        // `GL_FALSE` has GL read the 16 floats column by column, so the columns must lie in memory
        // without gaps.
        glUniformMatrix4fv(location, 1, GL_FALSE, &value.columns[0].x);
    }
    return location >= 0;
}

bool ShaderProgram::Set(std::string_view uniform, Texture& texture) {
    const int location = Location(uniform);
    // Leaving here keeps a missing sampler from using up a texture unit.
    if (location < 0) {
        return false;
    }
    glActiveTexture(GL_TEXTURE0 + _nextUnit);
    texture.Bind();
    glUniform1i(location, _nextUnit);
    ++_nextUnit;
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace Engine
