/*
 * Gathers the materials of the renderers below at the first frame; `Fadeout` then starts a
 * countdown that each tick turns into their alpha. Renderers added after the first frame are not
 * faded.
 */
#include "media/scene_components/render_fadeout.h"

#include "math/mathf.h"
#include "render/renderer.h"
#include "scene/time.h"

namespace {

const std::string TintColor = "_TintColor";

} // namespace

void RenderFadeout::OnFirstFrame() {
    mats.clear();
    for (const auto& renderer : GetComponentsInChildren<Engine::Renderer>()) {
        if (auto material = renderer->GetMaterial()) {
            mats.push_back(std::move(material));
        }
    }
}

void RenderFadeout::Fadeout(float time) {
    fadeTime = time;
    fadeTimeMax = time;
}

void RenderFadeout::Tick() {
    // Written as a negation so that a NaN time also counts as no fade.
    if (!(fadeTime > 0)) {
        return;
    }
    fadeTime -= Engine::Time::DeltaTime();
    // With 2 seconds in all and 0.5 left, alpha is 0.25. The last step usually takes the time
    // below zero, and the clamp makes that a clean 0.
    const float alpha = fadeTimeMax > 0 ? Engine::Mathf::Clamp01(fadeTime / fadeTimeMax) : 0.0f;
    for (const auto& material : mats) {
        if (!material) {
            continue;
        }
        const std::string& property = material->HasProperty(TintColor) ? TintColor : std::string("_Color");
        Engine::Color color = material->GetColor(property);
        color.a = alpha;
        material->SetColor(property, color);
    }
}

void RenderFadeout::OnTeardown() {
    for (const auto& material : mats) {
        if (material) {
            Engine::Destroy(material);
        }
    }
    mats.clear();
}
