/*
 * Activation starts a routine that waits, finds the shaker on the main camera, sets it going and,
 * once the shake time has passed, puts its decrease factor back to 1.
 */
#include "media/camera_helpers/zq_camera_effects_proxy.h"

#include "media/camera_helpers/camera_shake.h"
#include "render/camera.h"
#include "scene/routine.h"
#include "scene/scene_object.h"

void ZqCameraEffectsProxy::OnActivate() {
    if (Engine::Camera::Main()) {
        StartRoutine(CameraShake());
    }
}

Engine::Steps ZqCameraEffectsProxy::CameraShake() {
    co_yield Engine::WaitSeconds(shakeDelay);
    // Looked up after the delay, so the camera that is main by then gets the shake.
    const auto camera = Engine::Camera::Main();
    const auto shaker = camera ? camera->sceneObject().GetComponent<ZqPlugins::CameraShake>() : nullptr;
    if (!shaker) {
        co_return;
    }
    shaker->SetShake(shakeTime);
    shaker->shakeAmount = shakeAmount;
    shaker->decreaseFactor = decreaseFactor;
    co_yield Engine::WaitSeconds(shakeTime);
    if (shaker) {
        shaker->decreaseFactor = 1;
    }
}
