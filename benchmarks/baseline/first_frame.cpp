// The least a program can do to put a picture in the player's window: open the same off-screen GL ES 3
// window, draw one textured, blended quad, finish the frame and quit. The start-up and memory measures
// compare the player against it.
//   pelindra_first_frame WIDTH HEIGHT
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int TextureSide = 256;

// The version line has to open the source, hence no line break after the bracket. Positions from
// -1 to 1 become texture coordinates from 0 to 1, and the factor 0.8 leaves a border of the clear
// colour around the quad.
const char* const VertexShader = R"(#version 300 es
in vec2 position;
out vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position * 0.8, 0.0, 1.0);
})";

// Fragment shaders in GL ES have no default precision for floats, so it must be declared. The
// sampler keeps its initial value 0, the texture unit that UploadPicture binds to.
const char* const FragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(picture, uv);
})";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    std::exit(1);
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Program() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FragmentShader));
    // Takes effect only at linking, so it comes first; DrawQuad relies on index 0.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    return program;
}

/// A soft disc, opaque in the middle and clear at the rim.
void UploadPicture() {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < TextureSide; ++y) {
        for (int x = 0; x < TextureSide; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / TextureSide - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / TextureSide - 0.5f;
            // The factor 4 brings the alpha to 0 at a radius of 0.5, the edge of the picture, and
            // the minimum keeps the corners from going negative. At x = 64, y = 128 the sum is
            // about 0.246, which gives an alpha byte of 192.
            const float alpha = 1 - SDL_min(1.0f, (u * u + v * v) * 4);
            pixels.insert(pixels.end(), {240, 180, 60, static_cast<unsigned char>(alpha * 255)});
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TextureSide, TextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The default filter expects mipmaps; with only level 0 uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void DrawQuad() {
    // Strip order: the two lower corners, then the two upper ones, form two triangles.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // With a buffer bound, the null pointer means offset 0 in it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glClearColor(0.1f, 0.11f, 0.14f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Waits until the drawing is done, since no buffer swap follows.
    glFinish();
}

} // namespace

int main(int count, char** arguments) {
    // Both sizes must be given, otherwise 720x1280 is used.
    const int width = count > 2 ? std::atoi(arguments[1]) : 720;
    const int height = count > 2 ? std::atoi(arguments[2]) : 1280;
    // The video driver is chosen within SDL_Init, so the hints precede it, just as the GL
    // attributes precede the window.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail("The video system cannot start");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Fail("The window cannot open");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail("No OpenGL ES 3 context");
    }
    glViewport(0, 0, width, height);
    glUseProgram(Program());
    UploadPicture();
    DrawQuad();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
