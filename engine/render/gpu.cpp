/*
 * Keeps an off-screen target for the screen, remembers which framebuffer is bound and compiles
 * shader programs. `BindScreen` fits the target to the screen's size and binds it; `PresentScreen`
 * copies its colour to the window. `BindFramebuffer` records what it binds, and the `Current`
 * functions answer from that record without asking OpenGL, so a binding made past it leaves them
 * out of date.
 */
#include "render/gpu.h"

#include "host/screen.h"
#include "host/window.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"

#include <vector>

namespace Engine::Gpu {
namespace {

struct ScreenTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

struct State {
    ScreenTarget screen;
    GLuint current = 0;
    int width = 0;
    int height = 0;
};

State state;

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so that an empty log still ends as a string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, log.data());
    return log.data();
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw FormatError("The shader " + name + " does not compile: " + log);
    }
    return shader;
}

/// Keeps the screen's target at the screen's size.
void FitScreen() {
    ScreenTarget& screen = state.screen;
    if (screen.framebuffer && screen.width == Screen::Width() && screen.height == Screen::Height()) {
        return;
    }
    if (!screen.framebuffer) {
        glGenFramebuffers(1, &screen.framebuffer);
        glGenRenderbuffers(1, &screen.color);
        glGenRenderbuffers(1, &screen.depth);
    }
    // On a change of size the same objects get new storage, which drops their contents. The
    // framebuffer bound below is not recorded, so `BindScreen` has to go through `BindFramebuffer`
    // right after.
    screen.width = Screen::Width();
    screen.height = Screen::Height();
    glBindRenderbuffer(GL_RENDERBUFFER, screen.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screen.width, screen.height);
    glBindRenderbuffer(GL_RENDERBUFFER, screen.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screen.width, screen.height);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screen.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, screen.depth);
}

} // namespace

void RequireContext() {
    if (!Window::IsOpen()) {
        throw InvalidOperationError("Drawing needs a window or an off-screen context.");
    }
}

GLuint CompileProgram(const std::string& vertex, const std::string& fragment, const std::string& name) {
    RequireContext();
    const GLuint vertexShader = CompileStage(GL_VERTEX_SHADER, vertex, name);
    GLuint fragmentShader = 0;
    try {
        fragmentShader = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
    } catch (...) {
        // No program holds the vertex shader yet, so it would leak if it were not deleted here.
        glDeleteShader(vertexShader);
        throw;
    }
    const GLuint program = glCreateProgram();
    // Locations take effect at linking, so they are set before it. The same numbers in every
    // program let one vertex layout fit them all.
    glBindAttribLocation(program, 0, "in_Position");
    glBindAttribLocation(program, 1, "in_Normal");
    glBindAttribLocation(program, 2, "in_Color");
    glBindAttribLocation(program, 3, "in_UV");
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // A shader that is still attached is only marked here and goes when the program is deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw FormatError("The shader " + name + " does not link: " + log);
    }
    return program;
}

void BindScreen() {
    RequireContext();
    FitScreen();
    BindFramebuffer(state.screen.framebuffer, state.screen.width, state.screen.height);
}

void PresentScreen() {
    // Before the first `BindScreen` there is no picture to copy.
    if (!Window::IsOpen() || !state.screen.framebuffer) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so nothing is scaled. The scissor test also
    // limits a blit, so it must be off by now, as `Camera::Render` leaves it.
    glBlitFramebuffer(0, 0, state.screen.width, state.screen.height, 0, 0, state.screen.width,
                      state.screen.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // This sets both the read and the draw binding back to the recorded framebuffer, so presenting
    // leaves the record true.
    glBindFramebuffer(GL_FRAMEBUFFER, state.current);
}

GLuint CurrentFramebuffer() {
    return state.current;
}

void BindFramebuffer(GLuint framebuffer, int width, int height) {
    state.current = framebuffer;
    state.width = width;
    state.height = height;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

int CurrentWidth() {
    return state.width;
}

int CurrentHeight() {
    return state.height;
}

} // namespace Engine::Gpu
