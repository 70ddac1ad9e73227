#pragma once

#include "canvas/button.h"
#include "canvas/image.h"
#include "canvas/text.h"
#include "scene/behaviour.h"

#include <cstdint>

namespace ZqFrame::Extensions::GameDebug {

/// The overlay's frame-rate panel: the average frame rate, and the average and largest excess of the frames
/// that overran the frame budget. Its texts change only once an over-budget frame has been seen, so a smooth
/// run leaves them as they were. The excess figures build up over 200 frames, or until the reset button.
class ZQ_CLASS FrameRateView : public Engine::ScriptBehaviour {
public:
    static constexpr std::int32_t ResetFrames = 200;
    static constexpr float DefaultBudget = 1.0f / 60;

    float deltaFrameTime = 0;
    std::int32_t deltaFrameCounter = 0;
    float overTime = 0;
    float maxOverTime = 0;
    std::int32_t overFrameCounter = 0;
    std::int32_t FrameCounter = 0;
    /// The least time between two reports.
    float updateRate = 0.3f;
    Engine::Weak<Engine::Text> txt_fps;
    Engine::Weak<Engine::Text> txt_over;
    Engine::Weak<Engine::Image> background;
    Engine::Weak<Engine::Button> btn_reset;

    /// Zeroes all six counters.
    void resetOverInfo();
    /// Shows or hides the reset button and the panel's background.
    void setInteractable(bool v);

protected:
    void OnFirstFrame() override;
    void Tick() override;

private:
    void updateReport();
};

} // namespace ZqFrame::Extensions::GameDebug
