#pragma once

#include "canvas/button.h"
#include "runtime/steps.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Sets its button to the opposite of `isToInteractive` at its first frame, and to `isToInteractive` after
/// the delay in game time.
class ZQ_CLASS SetButtonInteractable : public Engine::ScriptBehaviour {
public:
    Engine::Weak<Engine::Button> target;
    /// Seconds of game time.
    float delayTime = 0;
    bool isToInteractive = true;

protected:
    void OnFirstFrame() override;

private:
    Engine::Steps SwitchLater();
};

} // namespace ZqFrame
