/*
 * Draws a mesh straight into the bound target, and builds whole-target image passes and
 * screenshots around that target. Blit binds a destination and hands the shared quad to
 * DrawMeshNow, once for each pass to run; DrawMeshNow takes its GL state from Mesh::Bind and
 * Material::Apply. Blit and CaptureScreenshotAsTexture change the current framebuffer, so they
 * record it with its size first and bind it again at the end.
 */
#include "render/graphics.h"

#include "host/screen.h"
#include "host/window.h"
#include "render/gpu.h"
#include "render/shader_program.h"
#include "runtime/errors.h"

#include <fstream>

namespace Engine {
namespace {

// The quad's corners lie at -0.5 and 0.5. The translation moves them to 0 and 1, then doubling and
// subtracting 1 puts them at -1 and 1, the edges of clip space.
Matrix4 UnitSquareToClip() {
    Matrix4 matrix;
    matrix.columns[0] = {2, 0, 0, 0};
    matrix.columns[1] = {0, 2, 0, 0};
    matrix.columns[3] = {-1, -1, 0, 1};
    return matrix * Matrix4::TRS({0.5f, 0.5f, 0}, {}, Vector3::One());
}

// The reference is allocated and not deleted, so static destruction at exit does not release the
// material.
Material& CopyMaterial() {
    static const Ref<Material>& copy = *new Ref<Material>(New<Material>(Shader::Find("Hidden/BlitCopy")));
    return *copy;
}

} // namespace

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                    const Ref<Material>& material, int pass) {
    Gpu::RequireContext();
    const GLuint previous = Gpu::CurrentFramebuffer();
    const int previousWidth = Gpu::CurrentWidth();
    const int previousHeight = Gpu::CurrentHeight();
    if (destination) {
        destination->BindAsTarget();
    } else {
        Gpu::BindScreen();
    }
    glViewport(0, 0, Gpu::CurrentWidth(), Gpu::CurrentHeight());
    glDisable(GL_SCISSOR_TEST);
    Material& chosen = material ? *material : CopyMaterial();
    // The material may be shared with renderers, so its own main texture is put back after the
    // passes.
    const Ref<Texture> previousTexture = chosen.MainTexture();
    chosen.SetMainTexture(source);
    // With three passes, -1 runs 0 to 2, while pass 2 runs from 2 up to, not including, 3.
    const int first = pass < 0 ? 0 : pass;
    const int end = pass < 0 ? chosen.PassCount() : pass + 1;
    for (int current = first; current < end; ++current) {
        DrawMeshNow(*Mesh::Quad(), {}, chosen, UnitSquareToClip(), current);
    }
    chosen.SetMainTexture(previousTexture);
    Gpu::BindFramebuffer(previous, previousWidth, previousHeight);
    // GL keeps the viewport apart from the framebuffer binding, so it is set back separately.
    glViewport(0, 0, previousWidth, previousHeight);
}

void Graphics::DrawMeshNow(Mesh& mesh, const Matrix4& matrix, Material& material,
                           const Matrix4& viewProjection, int pass) {
    if (!mesh.Bind()) {
        return;
    }
    ShaderProgram* program = material.Apply(pass);
    if (program) {
        program->Set("zq_MatrixMVP", viewProjection * matrix);
        program->Set("zq_ObjectToWorld", matrix);
        // The indices come from the buffer bound with the vertex array, so the null pointer is an
        // offset of zero. The count is of indices: 6 for the quad.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.Triangles().size()), GL_UNSIGNED_INT, nullptr);
    }
    // Leaving the array bound would let a later index buffer binding be recorded in this mesh.
    glBindVertexArray(0);
}

void Graphics::PresentFrame() {
    Gpu::PresentScreen();
    Window::Present();
}

Ref<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    Gpu::RequireContext();
    const GLuint previous = Gpu::CurrentFramebuffer();
    const int previousWidth = Gpu::CurrentWidth();
    const int previousHeight = Gpu::CurrentHeight();
    Gpu::BindScreen();
    auto texture = New<Texture2D>(Screen::Width(), Screen::Height());
    texture->ReadPixels({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, 0,
                        0);
    Gpu::BindFramebuffer(previous, previousWidth, previousHeight);
    return texture;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    const Ref<Texture2D> shot = CaptureScreenshotAsTexture();
    const bool isJpeg = path.ends_with(".jpg") || path.ends_with(".jpeg");
    const Bytes file = isJpeg ? shot->EncodeToJPG(90) : shot->EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open leaves the stream failed and makes the write do nothing, so this test covers
    // both.
    if (!out) {
        throw IoError("The screenshot cannot be written to " + path + ".");
    }
}

} // namespace Engine
