/*
 * Counts frames over windows of real time and draws the resulting rate. `Tick` renews `f_Fps` when
 * a window ends, and `OnImmediateGui` shows that value until the next.
 */
#include "debug/views/show_fps.h"

#include "immediate/gui.h"
#include "immediate/gui_style.h"
#include "runtime/format.h"
#include "scene/time.h"

void ShowFPS::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    // Without this the first window would reach back to the program's start and give too low a
    // rate.
    f_LastInterval = Engine::Time::RealtimeSinceStartup();
    i_Frames = 0;
}

void ShowFPS::Tick() {
    ++i_Frames;
    const float now = Engine::Time::RealtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // 30 frames in 0.6 s give 50.00.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

void ShowFPS::OnImmediateGui() {
    Engine::GuiStyle style = Engine::GuiStyle::Label();
    style.background = Engine::Color::Clear();
    style.textColor = {1, 0, 0, 1};
    style.fontSize = FontSize;
    Engine::Gui::Label({0, 100, 200, 200}, "FPS:" + Engine::FormatValue(f_Fps, "F2"), style);
}
