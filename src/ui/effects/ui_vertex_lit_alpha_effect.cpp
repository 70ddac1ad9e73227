/*
 * Takes the material and its colour on activation, then writes that colour back in `LateTick` with
 * only the alpha changed.
 */
#include "ui/effects/ui_vertex_lit_alpha_effect.h"

#include "canvas/image.h"
#include "scene/time.h"

#include <algorithm>

namespace ZqFrame {

void UIVertexLitAlphaEffect::OnActivate() {
    Behaviour::OnActivate();
    startTime = 0;
    const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>();
    material = image ? image->GetMaterial() : nullptr;
    if (material) {
        _color = material->GetColor("_Color");
    }
    colorNormalization = static_cast<float>(mainColorTo) / 255;
}

void UIVertexLitAlphaEffect::LateTick() {
    if (!material) {
        return;
    }
    startTime += Engine::Time::DeltaTime();
    // With `mainColorTo` 128 and `time` 0.5 the limit is about 0.502: 0.25 seconds give 0.251, and
    // from 0.5 seconds on the minimum holds the limit. A `time` of 0 goes there at once, without a
    // division by zero.
    const float rising = time > 0 ? startTime / time * colorNormalization : colorNormalization;
    _color.a = std::min(colorNormalization, rising);
    material->SetColor("_Color", _color);
}

} // namespace ZqFrame
