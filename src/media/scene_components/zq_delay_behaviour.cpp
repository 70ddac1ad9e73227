/*
 * Waits in a named routine, then passes this object to the callback.
 */
#include "media/scene_components/zq_delay_behaviour.h"

#include "scene/routine.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void ZqDelayBehaviour::OnStart() {
    StartRoutine(startDelayRoutine(), "startDelayRoutine");
}

Engine::Steps ZqDelayBehaviour::startDelayRoutine() {
    co_yield Engine::WaitSeconds(delayTime);
    // Tested after the wait, so a callback set or cleared in the meantime counts.
    if (callback) {
        callback(Engine::Ref<Engine::SceneObject>(sceneObject()));
    }
}

} // namespace ZqFrame
