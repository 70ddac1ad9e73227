#pragma once

#include "render/material.h"
#include "scene/behaviour.h"

#include <vector>

/// Fades every renderer under its object to transparent over a time, then leaves it so. It owns the material
/// copies it fades.
class ZQ_CLASS RenderFadeout : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Material>> mats;
    /// Seconds of fading left, and the whole fade.
    float fadeTime = 0;
    float fadeTimeMax = 0;

    void Fadeout(float time);

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void OnTeardown() override;
};
