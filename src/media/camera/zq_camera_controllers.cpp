/*
 * Moves a camera rig to a target for a while and then puts it back. Starting a move goes through
 * Aim, which resets the shared clock, and then OnStarted, which records the starting pose; after
 * that Tick advances the clock until Activity turns false. ZqCamTargetFocusNoDir interpolates
 * between two positions in three phases, while ZqCameraTargetFocus sets its pose once and restores
 * the old one when the hold runs out.
 */
#include "media/camera/zq_camera_controllers.h"

#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame {

void ZqCameraController::OnCreate() {
    ZqBehaviour::OnCreate();
    const Engine::Ref<Engine::Camera> camera = GetComponentInChildren<Engine::Camera>(true);
    _cam = camera;
    if (camera) {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
    }
}

void ZqCameraFocusBase::OnFirstFrame() {
    ZqCameraController::OnFirstFrame();
    if (cameraCtrlParams && FocusTransform) {
        StartCameraFocus(cameraCtrlParams, FocusTransform.Lock());
    }
}

void ZqCameraFocusBase::Aim(const Engine::Ref<Engine::Transform>& target, float distance, float life) {
    _focusTarget = target;
    _distanceTarget = distance;
    _lifeTime = life;
    _secondSinceStarted = 0;
}

bool ZqCamTargetFocusNoDir::Activity() const {
    // The limit is inclusive, so a move whose times are all zero still counts as active until a
    // tick has advanced the clock.
    return _secondSinceStarted <= _lifeTime + _enterTime + _exitTime;
}

void ZqCamTargetFocusNoDir::StartCameraFocus(const Engine::Ref<ZqCameraParams>& params,
                                             const Engine::Ref<Engine::Transform>& target) {
    SetEnabled(false);
    StartCameraFocus(target, params->distance, params->enterTime, params->exitTime, params->lifeTime);
}

void ZqCamTargetFocusNoDir::StartCameraFocus(const Engine::Ref<Engine::Transform>& target, float distance,
                                             float enterTime, float exitTime, float life) {
    Aim(target, distance, life);
    _enterTime = enterTime;
    _exitTime = exitTime;
    OnStarted();
}

void ZqCamTargetFocusNoDir::OnStarted() {
    if (!Enabled()) {
        SetEnabled(true);
    }
    const Engine::Ref<Engine::Camera> camera = Cam();
    const Engine::Ref<Engine::Transform> target = _focusTarget.Lock();
    if (!camera || !target) {
        return;
    }
    _initialPostion = camera->transform().Position();
    _initialDir = camera->transform().Forward() * -1;
    // Stands off from a point one unit above the target, against the line of sight: with the
    // target at the origin, a camera looking along (0, 0, 1) and a distance of 5, this gives (0,
    // 1, -5).
    _targetPostion = target->Position() + _targetOffset + _initialDir * _distanceTarget;
}

void ZqCamTargetFocusNoDir::Tick() {
    if (!Activity()) {
        return;
    }
    // With 0.15 to enter, 1 to hold and 0.3 to exit, the phases change at 0.15 and 1.15 seconds.
    // One branch runs per tick, and each adds the frame time to the clock itself. The test also
    // keeps a zero _enterTime out of the division in UpdateEnterState.
    if (_enterTime > _secondSinceStarted) {
        UpdateEnterState();
    } else if (_secondSinceStarted < _enterTime + _lifeTime) {
        UpdateLifeState();
    } else {
        UpdateExitState();
    }
}

void ZqCamTargetFocusNoDir::UpdateEnterState() {
    _secondSinceStarted += Engine::Time::DeltaTime();
    transform().SetPosition(
        Engine::Vector3::Lerp(_initialPostion, _targetPostion, _secondSinceStarted / _enterTime));
}

void ZqCamTargetFocusNoDir::UpdateLifeState() {
    _secondSinceStarted += Engine::Time::DeltaTime();
}

void ZqCamTargetFocusNoDir::UpdateExitState() {
    _secondSinceStarted += Engine::Time::DeltaTime();
    // A move without a way back returns at once; dividing by its zero length gives no position.
    const float factor = _exitTime > 0 ? (_secondSinceStarted - _lifeTime - _enterTime) / _exitTime : 1.0f;
    transform().SetPosition(Engine::Vector3::Lerp(_targetPostion, _initialPostion, factor));
}

void ZqCameraTargetFocus::StartCameraFocus(const Engine::Ref<ZqCameraParams>& params,
                                           const Engine::Ref<Engine::Transform>& target) {
    SetEnabled(false);
    StartCameraFocus(target, params->distance, params->xAngle, params->yAngle, params->lifeTime);
}

void ZqCameraTargetFocus::StartCameraFocus(const Engine::Ref<Engine::Transform>& target, float distance,
                                           float xAngle, float yAngle, float life) {
    Aim(target, distance, life);
    _xAngle = xAngle;
    _yAngle = yAngle;
    OnStarted();
}

void ZqCameraTargetFocus::OnStarted() {
    _activity = true;
    if (!Enabled()) {
        SetEnabled(true);
    }
    // Saved before the jump, and even without a target, since OnEnded writes both back in either
    // case.
    _initialPostion = transform().Position();
    _initalRot = transform().Rotation();
    const Engine::Ref<Engine::Transform> target = _focusTarget.Lock();
    if (!target) {
        return;
    }
    // With an unrotated target at the origin, zero angles and a distance of 5, the rig stands at
    // (0, 1, 5) and looks along (0, 0, -1), back at the point above the target.
    const Engine::Quaternion q = target->Rotation() * Engine::Quaternion::Euler(_xAngle, _yAngle, 0);
    transform().SetRotation(Engine::Quaternion::LookRotation(q * Engine::Vector3(0, 0, -1)));
    transform().SetPosition(target->Position() + _targetOffset +
                            (q * Engine::Vector3::Forward()) * _distanceTarget);
}

void ZqCameraTargetFocus::OnEnded() {
    _activity = false;
    transform().SetPosition(_initialPostion);
    transform().SetRotation(_initalRot);
}

void ZqCameraTargetFocus::Tick() {
    if (!_activity) {
        return;
    }
    _secondSinceStarted += Engine::Time::DeltaTime();
    if (_lifeTime < _secondSinceStarted) {
        OnEnded();
    }
}

} // namespace ZqFrame
