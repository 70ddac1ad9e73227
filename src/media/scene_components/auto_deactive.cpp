/*
 * Each activation starts a coroutine that waits timeLength seconds and then deactivates the
 * object.
 */
#include "media/scene_components/auto_deactive.h"

#include "scene/routine.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

void AutoDeactive::OnActivate() {
    StartRoutine(WaitDeactive());
}

Engine::Steps AutoDeactive::WaitDeactive() {
    co_yield Engine::WaitSeconds(timeLength);
    sceneObject().SetActive(false);
}

} // namespace ZqPlugins
