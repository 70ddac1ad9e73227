#pragma once

#include "runtime/delegate.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Calls back with its object a while after a script starts it, in game time.
class ZQ_CLASS ZqDelayBehaviour : public Engine::ScriptBehaviour {
public:
    float delayTime = 0;
    Engine::Delegate<void(Engine::Ref<Engine::SceneObject>)> callback;

    void OnStart();
    Engine::Steps startDelayRoutine();
};

} // namespace ZqFrame
