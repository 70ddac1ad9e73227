#pragma once

#include "scene/behaviour.h"

#include <cstdint>

/// A large red frame-rate label in the immediate-mode pass, measured over `f_UpdateInterval` seconds.
class ZQ_CLASS ShowFPS : public Engine::ScriptBehaviour {
public:
    static constexpr int FontSize = 40;

    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;
    std::int32_t i_Frames = 0;
    float f_Fps = 0;

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void OnImmediateGui() override;
};
