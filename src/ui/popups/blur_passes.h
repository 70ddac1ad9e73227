#pragma once

#include "render/camera.h"
#include "render/material.h"
#include "render/render_texture.h"
#include "render/shader.h"
#include "render/texture_2d.h"

#include <functional>
#include <span>

namespace ZqFrame {

/// The two-pass blur that the capture components share. Each iteration i runs pass 1 and then pass 2 of
/// the blur material with "_Parameter" = (s * size + i, -(s * size + i), 0, 0), s = 1 / 2^downsample.
struct BlurPasses {
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;

    float Scale() const;
    /// A screen measure shifted right by `downsample`, kept within 0 to 30, and at least 1.
    int Shrink(int size) const;
    /// Every pass draws into a new pool texture and hands its input back at once, so `current` ends on the
    /// only texture still lent. Without a material the texture is left unblurred, with a log line.
    void Run(Engine::Ref<Engine::RenderTexture>& current,
             const Engine::Ref<Engine::Material>& material) const;
    /// The same passes, ping-ponging between `source` and `swap` without taking from the pool.
    void RunInPlace(const Engine::Ref<Engine::RenderTexture>& source,
                    const Engine::Ref<Engine::RenderTexture>& swap,
                    const Engine::Ref<Engine::Material>& material) const;

    /// A material of the blur shader; none, with a log line, without a shader.
    static Engine::Ref<Engine::Material> MakeMaterial(const Engine::Ref<Engine::Shader>& shader);
    /// The screen's size shifted right by `downsample`.
    Engine::Ref<Engine::Texture2D> MakeStill() const;
    /// Renders a camera over all of a texture, then puts its viewport and target back.
    static void RenderCamera(Engine::Camera& camera, const Engine::Ref<Engine::RenderTexture>& texture);
    /// Renders a camera into a texture with its own viewport, then puts its target back.
    static void RenderTarget(Engine::Camera& camera, const Engine::Ref<Engine::RenderTexture>& texture);
    /// Reads a render texture back into a still texture of its size.
    static void CopyToStill(const Engine::Ref<Engine::RenderTexture>& source, Engine::Texture2D& still);

    /// One capture into a still: the cameras render in turn over all of a pool texture of the still's size,
    /// held in `capture` meanwhile, which is blurred, read into `still` and handed back. `blurred` runs
    /// between the blur and the read. False, with the error "null m_renderTexture", when the pool has none.
    bool CaptureStill(std::span<const Engine::Ref<Engine::Camera>> cameras,
                      Engine::Ref<Engine::RenderTexture>& capture, Engine::Texture2D& still,
                      const Engine::Ref<Engine::Material>& material,
                      const std::function<void()>& blurred = {}) const;
    /// What a capture component gives back when it goes: a held capture to the pool, its still texture and
    /// its material destroyed.
    static void Release(Engine::Ref<Engine::RenderTexture>& capture, Engine::Ref<Engine::Texture2D>& still,
                        Engine::Ref<Engine::Material>& material);
};

} // namespace ZqFrame
