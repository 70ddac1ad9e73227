#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace Engine::Gpu {

/// Throws unless a window, or an off-screen context, is open.
void RequireContext();

/// Links a program from GLSL ES 3.00 sources; throws `FormatError` naming the shader for one that fails.
GLuint CompileProgram(const std::string& vertex, const std::string& fragment, const std::string& name);

/// The frame's picture: an off-screen target the size of the screen, which the window shows when the frame
/// is presented and which screenshots read.
void BindScreen();
void PresentScreen();

/// What the next draws render into: a render texture's framebuffer, or the screen's.
GLuint CurrentFramebuffer();
void BindFramebuffer(GLuint framebuffer, int width, int height);
int CurrentWidth();
int CurrentHeight();

} // namespace Engine::Gpu
