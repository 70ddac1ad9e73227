#pragma once

#include "math/shapes.h"
#include "scene/behaviour.h"

#include <cstdint>
#include <string>

namespace ZqFrame {

/// A red box in the immediate-mode pass with the frame rate of the last half second and the count of
/// `ObjectCounter`; "Pause" in place of the rate while the game's time stands still.
class ZQ_CLASS FpsTips : public Engine::ScriptBehaviour {
public:
    static constexpr int FontSize = 16;
    static constexpr int GuiDepth = 2;

    float PIECE_TIME = 0.5f;
    float lastInterval = 0;
    std::int32_t frames = 0;
    std::string label;
    Engine::Rect rect = {1, 1, 140, 24};

protected:
    void Tick() override;
    void OnImmediateGui() override;
};

} // namespace ZqFrame
