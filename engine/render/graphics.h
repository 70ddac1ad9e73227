#pragma once

#include "math/matrix.h"
#include "render/material.h"
#include "render/mesh.h"
#include "render/render_texture.h"
#include "render/texture_2d.h"

namespace Engine {

/// Drawing outside the cameras' passes.
class ZQ_CLASS Graphics {
public:
    /// Draws `source` over all of `destination` (none: the screen) through a pass of the material, or all
    /// its passes for -1, with `source` as its `_MainTex`. Without a material it copies.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = nullptr, int pass = -1);

    /// Draws a mesh now into the current target with the first pass of the material.
    static void DrawMeshNow(Mesh& mesh, const Matrix4& matrix, Material& material,
                            const Matrix4& viewProjection, int pass = 0);

    /// Shows the frame in the window.
    ZQ_NATIVE static void PresentFrame();
};

/// Reads back what the frame drew.
class ZQ_CLASS ScreenCapture {
public:
    /// The screen as it stands, the bottom row first.
    static Ref<Texture2D> CaptureScreenshotAsTexture();
    /// As PNG, or JPEG when the name ends in ".jpg" or ".jpeg". Throws `IoError` naming a file that cannot
    /// be written.
    static void CaptureScreenshot(const std::string& path);
};

} // namespace Engine
