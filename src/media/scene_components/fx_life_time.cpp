/*
 * Ends an effect's object when a timer started at the first frame runs out, or sooner if the
 * object is deactivated.
 */
#include "media/scene_components/fx_life_time.h"

#include "scene/routine.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

void FXLifeTime::OnFirstFrame() {
    if (autoDestory) {
        StartRoutine(DelayedDestroy());
    }
}

// Runs whatever `autoDestory` says; that flag governs the timer alone.
void FXLifeTime::OnDeactivate() {
    Engine::Destroy(Engine::Ref<Engine::SceneObject>(sceneObject()));
}

Engine::Steps FXLifeTime::DelayedDestroy() {
    co_yield Engine::WaitSeconds(lifeTime);
    Engine::Destroy(Engine::Ref<Engine::SceneObject>(sceneObject()));
}

} // namespace ZqPlugins
