/*
 * Samples the clip at the first frame and again whenever ApplyValue is called, with the screen
 * measured afresh.
 */
#include "ui/adapt/screen_adapter_special.h"

#include "host/screen.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void ScreenAdapterSpecial::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    ApplyValue();
}

void ScreenAdapterSpecial::ApplyValue() {
    const int width = Engine::Screen::Width();
    if (!clip || width <= 0) {
        return;
    }
    // In integers, this division would give 0 on a landscape screen.
    clip->SampleAnimation(sceneObject(),
                          static_cast<float>(Engine::Screen::Height()) / static_cast<float>(width));
}

} // namespace ZqFrame
