#pragma once

#include "math/color.h"
#include "render/material.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Raises the alpha of the "_Color" of its image's material from 0 to `mainColorTo` / 255 over `time`
/// seconds from each activation, and writes it every frame after. The material is the image's own, so
/// every user of it fades along.
class ZQ_CLASS UIVertexLitAlphaEffect : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Material> material;
    Engine::Color _color;
    /// From 0 to 255.
    int mainColorTo = 0;
    float colorNormalization = 0;
    float time = 0.5f;
    float startTime = 0;

    void Destroy() {}

protected:
    void OnActivate() override;
    void LateTick() override;
};

} // namespace ZqFrame
