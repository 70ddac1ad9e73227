/*
 * Turns the screen's aspect ratio into a position t on one of two preset segments and hands it to
 * the subclass, which blends and writes the value.
 */
#include "ui/adapt/screen_adapter_base.h"

#include "host/application.h"
#include "host/screen.h"
#include "math/mathf.h"
#include "ui/adapt/screen_aspect.h"

namespace ZqFrame {

namespace {

/// The single-precision widths of the two segments, as the presets are written.
constexpr float MiniSpan = 0.44444442f;
constexpr float LargeSpan = 0.22222221f;

} // namespace

void ScreenAdapterBase::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    ApplyPosition();
}

void ScreenAdapterBase::ApplyPosition() {
    if (!Engine::Application::IsPlaying() && !inited) {
        SetValueByDefault();
        inited = true;
    }
    if (Engine::Screen::Height() <= 0) {
        return;
    }
    const float aspect = ScreenAspect();
    const bool large = adapter2_1 && aspect > ratio_16_9;
    // An aspect of 1.5556 gives t = 0.5 on the lower segment. A 2:1 screen gives 1 on the upper
    // one, but 1.5 on the lower when `adapter2_1` is off, before clamping.
    float t = large ? (aspect - ratio_16_9) / LargeSpan : (aspect - ratio_4_3) / MiniSpan;
    if (clamped) {
        t = Engine::Mathf::Clamp01(t);
    }
    if (large) {
        ApplyLargeValue(t);
    } else {
        ApplyMiniValue(t);
    }
}

} // namespace ZqFrame
