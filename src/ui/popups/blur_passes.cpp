/*
 * Draws cameras into pool textures, blurs them with alternating vertical and horizontal material
 * passes and can read the result back into a still texture. `CaptureStill` chains the whole path:
 * borrow, render, blur, read back, return. The passes replace the texture they are given, so
 * callers hand it over by reference and must go on with whatever that reference names afterwards.
 * Camera settings and the active render texture are put back after use.
 */
#include "ui/popups/blur_passes.h"

#include "canvas/canvas.h"
#include "core/log/log.h"
#include "host/screen.h"
#include "render/graphics.h"
#include "runtime/console.h"
#include "runtime/errors.h"

#include <algorithm>

namespace ZqFrame {
namespace {

constexpr int CaptureDepth = 24;
constexpr int VerticalPass = 1;
constexpr int HorizontalPass = 2;
const std::string Parameter = "_Parameter";
const std::string NoMaterial = "BlurBackground blur(cameraRenderTexture) blurMaterial is null ";

Engine::Vector4 Offsets(float offset) {
    return {offset, -offset, 0, 0};
}

/// One pass into a fresh pool texture; the input goes back to the pool. A pool that fails skips the pass.
void PassInto(Engine::Ref<Engine::RenderTexture>& current, const Engine::Ref<Engine::Material>& material,
              int pass) {
    Engine::Ref<Engine::RenderTexture> next;
    try {
        // If this throws, `current` is still the untouched input and still on loan, so later
        // passes can go on with it.
        next = Engine::RenderTexture::GetTemporary(current->Width(), current->Height(), 0);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return;
    }
    Engine::Graphics::Blit(current, next, material, pass);
    // The input may be lent out again as soon as it is released, so the blit that reads it has to
    // come first.
    Engine::RenderTexture::ReleaseTemporary(current);
    current = next;
}

} // namespace

float BlurPasses::Scale() const {
    // A `downsample` of 0 gives 1, 1 gives 0.5 and 2 gives 0.25. The clamp keeps the shift within
    // a positive int, and negative values count as 0.
    return 1.0f / static_cast<float>(1 << std::clamp(downsample, 0, 30));
}

void BlurPasses::Run(Engine::Ref<Engine::RenderTexture>& current,
                     const Engine::Ref<Engine::Material>& material) const {
    if (!current) {
        return;
    }
    if (!material) {
        Log::Error(NoMaterial);
    } else {
        const float base = Scale() * blurSize;
        material->SetVector(Parameter, Offsets(base));
        for (int i = 0; i < blurIterations; ++i) {
            // The offset widens by one each round: with `downsample` 1 and `blurSize` 2 the base
            // is 1, so four iterations use 1, 2, 3 and 4, in eight passes altogether.
            material->SetVector(Parameter, Offsets(base + static_cast<float>(i)));
            PassInto(current, material, VerticalPass);
            PassInto(current, material, HorizontalPass);
        }
    }
    // Set after the loop, because the passes may have left a different texture in `current`; an
    // unblurred texture gets it too.
    current->SetFilterMode(Engine::FilterMode::Bilinear);
}

void BlurPasses::RunInPlace(const Engine::Ref<Engine::RenderTexture>& source,
                            const Engine::Ref<Engine::RenderTexture>& swap,
                            const Engine::Ref<Engine::Material>& material) const {
    if (!source) {
        return;
    }
    // A missing `swap` is handled like a missing material: the same message, and `source` stays
    // unblurred.
    if (!material || !swap) {
        Engine::Console::Log(NoMaterial);
    } else {
        const float base = Scale() * blurSize;
        material->SetVector(Parameter, Offsets(base));
        for (int i = 0; i < blurIterations; ++i) {
            material->SetVector(Parameter, Offsets(base + static_cast<float>(i)));
            Engine::Graphics::Blit(source, swap, material, VerticalPass);
            // Each iteration ends back in `source`, so the result is there whatever the iteration
            // count; what `swap` held before is overwritten.
            Engine::Graphics::Blit(swap, source, material, HorizontalPass);
        }
    }
    source->SetFilterMode(Engine::FilterMode::Bilinear);
}

Engine::Ref<Engine::Material> BlurPasses::MakeMaterial(const Engine::Ref<Engine::Shader>& shader) {
    if (!shader) {
        Log::Error("blurShader == null");
        return nullptr;
    }
    Engine::Ref<Engine::Material> material = Engine::New<Engine::Material>(shader);
    if (!material) {
        Log::Error("BlurBackground blurMaterial is null");
    }
    return material;
}

int BlurPasses::Shrink(int size) const {
    // 1080 with `downsample` 1 gives 540. A size of 1 shifted by 3 would be 0, which the lower
    // bound turns into 1, so a texture always has a valid size.
    return std::max(size >> std::clamp(downsample, 0, 30), 1);
}

Engine::Ref<Engine::Texture2D> BlurPasses::MakeStill() const {
    return Engine::New<Engine::Texture2D>(Shrink(Engine::Screen::Width()), Shrink(Engine::Screen::Height()),
                                          Engine::TextureFormat::ARGB32, false);
}

void BlurPasses::RenderCamera(Engine::Camera& camera, const Engine::Ref<Engine::RenderTexture>& texture) {
    // Whatever was switched on or off for the capture is laid out first.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Rect viewport = camera.GetRect();
    const Engine::Ref<Engine::RenderTexture> target = camera.TargetTexture();
    // A camera that covers only part of the screen fills the whole texture here. Viewport and
    // target are both saved beforehand, so the camera draws to the screen as before once this
    // returns.
    camera.SetRect({0, 0, 1, 1});
    camera.SetTargetTexture(texture);
    camera.Render();
    camera.SetTargetTexture(target);
    camera.SetRect(viewport);
}

void BlurPasses::RenderTarget(Engine::Camera& camera, const Engine::Ref<Engine::RenderTexture>& texture) {
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Ref<Engine::RenderTexture> target = camera.TargetTexture();
    // The viewport is left alone, so a camera confined to the left half of the screen draws into
    // the left half of the texture, and several cameras keep their places in it.
    camera.SetTargetTexture(texture);
    camera.Render();
    camera.SetTargetTexture(target);
}

void BlurPasses::CopyToStill(const Engine::Ref<Engine::RenderTexture>& source, Engine::Texture2D& still) {
    const Engine::Ref<Engine::RenderTexture> previous = Engine::RenderTexture::Active();
    // `ReadPixels` reads from the active render texture, so the source is made active for the read
    // and the previous one is put back afterwards.
    Engine::RenderTexture::SetActive(source);
    still.ReadPixels({0, 0, static_cast<float>(still.Width()), static_cast<float>(still.Height())}, 0, 0);
    still.Apply();
    Engine::RenderTexture::SetActive(previous);
}

bool BlurPasses::CaptureStill(std::span<const Engine::Ref<Engine::Camera>> cameras,
                              Engine::Ref<Engine::RenderTexture>& capture, Engine::Texture2D& still,
                              const Engine::Ref<Engine::Material>& material,
                              const std::function<void()>& blurred) const {
    // The caller's own reference holds the texture during the capture, so code run from `blurred`
    // can reach it through the caller.
    capture = Engine::RenderTexture::GetTemporary(still.Width(), still.Height(), CaptureDepth);
    if (!capture) {
        Log::Error("null m_renderTexture");
        return false;
    }
    for (const Engine::Ref<Engine::Camera>& camera : cameras) {
        // Later cameras draw over earlier ones, so the order of the span decides what ends up in
        // front; no entry may be null.
        RenderCamera(*camera, capture);
    }
    // The passes may replace `capture`, but each new texture copies the width and height of its
    // input, so it still matches the still when read.
    Run(capture, material);
    if (blurred) {
        blurred();
    }
    CopyToStill(capture, still);
    // The pixels are in the still by now, so the texture can go back; clearing the reference keeps
    // the caller from using or releasing it again.
    Engine::RenderTexture::ReleaseTemporary(capture);
    capture = nullptr;
    return true;
}

void BlurPasses::Release(Engine::Ref<Engine::RenderTexture>& capture, Engine::Ref<Engine::Texture2D>& still,
                         Engine::Ref<Engine::Material>& material) {
    Engine::RenderTexture::ReleaseTemporary(capture);
    capture = nullptr;
    if (still) {
        // The still and the material were created for the component and are destroyed, whereas the
        // capture was only borrowed. All three references end up null, so a second call finds
        // nothing left to destroy.
        Engine::Destroy(still);
        still = nullptr;
    }
    if (material) {
        Engine::Destroy(material);
        material = nullptr;
    }
}

} // namespace ZqFrame
