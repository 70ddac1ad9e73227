/*
 * Offsets a transform at random from a remembered local position until a countdown ends. The
 * SetShake overloads only set values and enable the component; OnActivate records the resting
 * position, Tick does the moving, and the position is put back both when time runs out and in
 * OnDeactivate.
 */
#include "media/camera_helpers/camera_shake.h"

#include "math/random.h"
#include "scene/time.h"

namespace ZqPlugins {

namespace {

Engine::Vector3 InsideUnitSphere() {
    // Draws again until the point is inside the sphere, so the offset never exceeds shakeAmount:
    // (-1, -1, -1) has a squared length of 3 and is dropped.
    for (;;) {
        const Engine::Vector3 point = {Engine::Random::Range(-1, 1), Engine::Random::Range(-1, 1),
                                       Engine::Random::Range(-1, 1)};
        if (point.SqrMagnitude() <= 1) {
            return point;
        }
    }
}

} // namespace

void CameraShake::OnCreate() {
    if (!camTransform) {
        camTransform = &transform();
    }
}

void CameraShake::SetTarget(const Engine::Ref<Engine::Transform>& target) {
    camTransform = target;
    if (target) {
        originalPos = target->LocalPosition();
    }
}

void CameraShake::OnActivate() {
    if (const Engine::Ref<Engine::Transform> target = camTransform) {
        originalPos = target->LocalPosition();
    }
}

void CameraShake::OnDeactivate() {
    if (const Engine::Ref<Engine::Transform> target = camTransform) {
        target->SetLocalPosition(originalPos);
    }
}

void CameraShake::SetShake(float seconds) {
    shake = seconds;
    SetEnabled(true);
}

void CameraShake::SetShake(ShakeAmplitude amplitude) {
    switch (amplitude) {
    case ShakeAmplitude::Slight:
        shakeAmount = 0.1f;
        break;
    case ShakeAmplitude::Middle:
        shakeAmount = 0.2f;
        break;
    case ShakeAmplitude::High:
        shakeAmount = 0.3f;
        break;
    default:
        return;
    }
    // Replaces the time left instead of adding to it. At 0.04 seconds a frame it runs 0.1, 0.06,
    // 0.02, -0.02, so three frames are offset and the fourth restores the position.
    shake = 0.1f;
    decreaseFactor = 1;
    SetEnabled(true);
}

void CameraShake::Tick() {
    const Engine::Ref<Engine::Transform> target = camTransform;
    if (!target) {
        return;
    }
    if (shake > 0) {
        target->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        shake -= Engine::Time::UnscaledDeltaTime() * decreaseFactor;
        return;
    }
    shake = 0;
    target->SetLocalPosition(originalPos);
    SetEnabled(false);
}

} // namespace ZqPlugins
