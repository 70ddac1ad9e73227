/*
 * Averages the frame rate over a short window and gathers budget overruns over a longer one.
 * `Tick` feeds both: `deltaFrameTime` and `deltaFrameCounter` belong to the short window, which
 * `updateReport` closes, and the other four counters to the long one. `resetOverInfo` clears both
 * windows, after `ResetFrames` frames or on a click.
 */
#include "debug/views/frame_rate_view.h"

#include "host/application.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "scene/time.h"

#include <algorithm>
#include <limits>

namespace ZqFrame::Extensions::GameDebug {

namespace {

constexpr float MillisecondsPerSecond = 1000;

// Seconds that one frame may take. A target of 50 gives 0.02, a negative one the default, and 0 an
// infinite budget that no frame can exceed.
float FrameBudget() {
    const int target = Engine::Application::TargetFrameRate();
    if (target < 0) {
        return FrameRateView::DefaultBudget;
    }
    if (target == 0) {
        return std::numeric_limits<float>::infinity();
    }
    return 1.0f / static_cast<float>(target);
}

} // namespace

void FrameRateView::resetOverInfo() {
    deltaFrameTime = 0;
    deltaFrameCounter = 0;
    overTime = 0;
    maxOverTime = 0;
    overFrameCounter = 0;
    FrameCounter = 0;
}

void FrameRateView::setInteractable(bool v) {
    if (const Engine::Ref<Engine::Button> button = btn_reset.Lock()) {
        button->sceneObject().SetActive(v);
    }
    // Only the image component is switched off, whereas the button's whole object is deactivated.
    if (const Engine::Ref<Engine::Image> image = background.Lock()) {
        image->SetEnabled(v);
    }
}

void FrameRateView::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> button = btn_reset.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &FrameRateView::resetOverInfo));
    }
}

void FrameRateView::Tick() {
    const float frameTime = Engine::Time::DeltaTime();
    ++deltaFrameCounter;
    ++FrameCounter;
    deltaFrameTime += frameTime;
    const float budget = FrameBudget();
    if (frameTime > budget) {
        // With a budget of 0.02 s, a frame of 0.05 s adds 0.03 s.
        const float excess = frameTime - budget;
        maxOverTime = std::max(maxOverTime, excess);
        ++overFrameCounter;
        overTime += excess;
    }
    if (deltaFrameTime > updateRate) {
        updateReport();
    }
    // Tested after the report, so the figures can still be shown before they are cleared. The
    // reset falls on frame 201.
    if (FrameCounter > ResetFrames) {
        resetOverInfo();
    }
}

void FrameRateView::updateReport() {
    // Guards the divisions below. Returning here leaves the short window open, so it keeps growing
    // and the next report averages over all of it.
    if (deltaFrameCounter < 1 || overFrameCounter < 1) {
        return;
    }
    // 16 frames in 0.32 s average 0.02 s each, which reads as 50.0.
    const float frameRate = 1.0f / (deltaFrameTime / static_cast<float>(deltaFrameCounter));
    // Scripts may set the sums to anything: an excess beyond any count reads as the nearest limit.
    const auto averageExcess = Engine::TruncateTo<std::int64_t>(
        overTime / static_cast<float>(overFrameCounter) * MillisecondsPerSecond);
    const auto largestExcess = Engine::TruncateTo<std::int64_t>(maxOverTime * MillisecondsPerSecond);
    if (const Engine::Ref<Engine::Text> text = txt_fps.Lock()) {
        text->SetText(Engine::FormatValue(frameRate, "N1"));
    }
    if (const Engine::Ref<Engine::Text> text = txt_over.Lock()) {
        text->SetText(std::to_string(averageExcess) + "/" + std::to_string(largestExcess) + "(ms)");
    }
    // Closes the short window only; the overrun figures go on building up.
    deltaFrameTime = 0;
    deltaFrameCounter = 0;
}

} // namespace ZqFrame::Extensions::GameDebug
