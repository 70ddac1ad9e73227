#pragma once

#include "scene/behaviour.h"

namespace ZqPlugins {

/// Destroys an effect after its life time, in game time, and at once whenever it is hidden.
class ZQ_CLASS FXLifeTime : public Engine::ScriptBehaviour {
public:
    bool autoDestory = true;
    float lifeTime = 10;

    Engine::Steps DelayedDestroy();

protected:
    void OnFirstFrame() override;
    void OnDeactivate() override;
};

} // namespace ZqPlugins
