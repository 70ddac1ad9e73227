/*
 * Sets the target's active state from the Android flag, once, and does nothing without a target.
 */
#include "media/scene_components/platform_enabled.h"

void PlatformEnabled::OnFirstFrame() {
    if (const Engine::Ref<Engine::SceneObject> object = target) {
        object->SetActive(enabledOnAndroid);
    }
}
