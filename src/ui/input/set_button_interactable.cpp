/*
 * Runs one timed switch: the first frame sets the button and starts a routine, which does not
 * start if the button is missing.
 */
#include "ui/input/set_button_interactable.h"

#include "scene/routine.h"

namespace ZqFrame {

void SetButtonInteractable::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    const Engine::Ref<Engine::Button> button = target.Lock();
    if (!button) {
        return;
    }
    button->SetInteractable(!isToInteractive);
    StartRoutine(SwitchLater());
}

Engine::Steps SetButtonInteractable::SwitchLater() {
    co_yield Engine::WaitSeconds(delayTime);
    // Locked again, since the button may be destroyed during the wait.
    if (const Engine::Ref<Engine::Button> button = target.Lock()) {
        button->SetInteractable(isToInteractive);
    }
}

} // namespace ZqFrame
