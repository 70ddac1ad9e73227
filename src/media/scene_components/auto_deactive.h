#pragma once

#include "scene/behaviour.h"

namespace ZqPlugins {

/// Hides its object a while after each time it is shown, in game time.
class ZQ_CLASS AutoDeactive : public Engine::ScriptBehaviour {
public:
    float timeLength = 10;

    Engine::Steps WaitDeactive();

protected:
    void OnActivate() override;
};

} // namespace ZqPlugins
