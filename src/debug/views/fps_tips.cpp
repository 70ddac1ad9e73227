/*
 * Measures the frame rate over windows of real time and draws it in a box. `Tick` counts frames
 * and rebuilds `label` once a window outlasts `PIECE_TIME`; `OnImmediateGui` draws the latest
 * label.
 */
#include "debug/views/fps_tips.h"

#include "debug/views/object_counter.h"
#include "immediate/gui.h"
#include "immediate/gui_style.h"
#include "scene/time.h"

#include <cmath>

namespace ZqFrame {

void FpsTips::Tick() {
    ++frames;
    const float now = Engine::Time::RealtimeSinceStartup();
    const float diff = now - lastInterval;
    if (diff <= PIECE_TIME) {
        return;
    }
    // Divides by the time that really passed, not by `PIECE_TIME`: 31 frames in 0.52 s give 59.6,
    // shown as 60.
    const auto fps = static_cast<std::int64_t>(std::lround(static_cast<float>(frames) / diff));
    lastInterval = now;
    frames = 0;
    const std::string count = std::to_string(ObjectCounter::GetObjectCount());
    // Real time runs on at time scale 0, so windows still close and the pause shows up.
    label =
        Engine::Time::TimeScale() != 0 ? "FPS:" + std::to_string(fps) + " CT:" + count : "Pause CT:" + count;
}

void FpsTips::OnImmediateGui() {
    Engine::Gui::SetDepth(GuiDepth);
    Engine::Gui::SetColor(Engine::Color::Red());
    Engine::GuiStyle style = Engine::GuiStyle::Box();
    style.alignment = Engine::TextAnchor::MiddleLeft;
    style.fontSize = FontSize;
    Engine::Gui::Box(rect, label, style);
}

} // namespace ZqFrame
