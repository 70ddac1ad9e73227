/*
 * Limits particle effects below a mask to the mask's rectangle. MaskRect computes the rectangle in
 * view coordinates, and ApplyBelow writes such a rectangle into the materials whose shader is
 * tagged for it.
 */
#include "ui/effects/fx_clip.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "host/application.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/renderer.h"
#include "render/shader.h"

namespace ZqFrame {

namespace {

bool IsClippable(const Engine::Material& material) {
    const Engine::Ref<Engine::Shader>& shader = material.GetShader();
    return shader && shader->GetTag("ParticleMask") == "true";
}

} // namespace

Engine::Vector4 FxClip::MaskRect(const Engine::UIBehaviour& mask) {
    const Engine::Ref<Engine::Canvas> canvas = mask.GetComponentInParent<Engine::Canvas>(true);
    const Engine::Ref<Engine::Camera> camera = canvas ? canvas->WorldCamera().Lock() : nullptr;
    // Without a canvas or a world camera there is nothing to project with, so the result is
    // WholeView.
    if (!camera) {
        return WholeView;
    }
    const auto corners = mask.rectTransform().GetWorldCorners();
    const Engine::Vector3 low = camera->WorldToViewportPoint(corners[0]);
    const Engine::Vector3 high = camera->WorldToViewportPoint(corners[2]);
    // Viewport coordinates run from 0 to 1 and are stretched to -1 to 1: 0.25 becomes -0.5 and
    // 0.75 becomes 0.5.
    return {2 * low.x - 1, 2 * low.y - 1, 2 * high.x - 1, 2 * high.y - 1};
}

void FxClip::ApplyBelow(const Engine::UIBehaviour& mask, Engine::Vector4 rect) {
    for (const Engine::Ref<Engine::Renderer>& renderer :
         mask.GetComponentsInChildren<Engine::Renderer>(true)) {
        const Engine::Ref<Engine::Material> shared = renderer->SharedMaterial();
        // The shared material decides for the whole renderer.
        if (!shared || !IsClippable(*shared)) {
            continue;
        }
        // Outside play the shared materials themselves are written.
        const std::vector<Engine::Ref<Engine::Material>> materials =
            Engine::Application::IsPlaying() ? renderer->Materials() : renderer->SharedMaterials();
        for (const Engine::Ref<Engine::Material>& material : materials) {
            if (material) {
                material->SetVector("_ClipRect", rect);
            }
        }
    }
}

} // namespace ZqFrame
