#pragma once

#include "core/objects/zq_behaviour.h"
#include "math/quaternion.h"
#include "media/camera/zq_camera_params.h"
#include "render/camera.h"

namespace ZqFrame {

/// A controller of the scene camera, on the camera's parent. The base does nothing and is always active.
class ZQ_CLASS ZqCameraController : public ZqBehaviour {
public:
    /// Set in a template; may be empty.
    Engine::Ref<ZqCameraParams> cameraCtrlParams;

    ZQ_PROPERTY Engine::Ref<Engine::Camera> Cam() const { return _cam.Lock(); }
    /// False once its move has ended.
    ZQ_PROPERTY virtual bool Activity() const { return true; }

protected:
    /// Finds its camera below it and makes it orthographic, of size 1.
    void OnCreate() override;

    Engine::Weak<Engine::Camera> _cam;
};

/// What the two focus moves share: a target, a distance from it, how long the focus holds, the time since
/// the move began, and a start from the template's parameters at the first frame.
class ZqCameraFocusBase : public ZqCameraController {
public:
    static inline const Engine::Vector3 _targetOffset = Engine::Vector3::Up();

    /// Set in a template; used at the first frame with the parameters.
    Engine::Weak<Engine::Transform> FocusTransform;

    ZQ_PROPERTY Engine::Ref<Engine::Transform> FocusTarget() const { return _focusTarget.Lock(); }
    ZQ_PROPERTY void SetFocusTarget(const Engine::Ref<Engine::Transform>& target) { _focusTarget = target; }

    /// Starts over from the rig's current pose; the component is switched off first.
    virtual void StartCameraFocus(const Engine::Ref<ZqCameraParams>& params,
                                  const Engine::Ref<Engine::Transform>& target) = 0;

protected:
    void OnFirstFrame() override;
    /// Sets what every move starts with.
    void Aim(const Engine::Ref<Engine::Transform>& target, float distance, float life);

    Engine::Weak<Engine::Transform> _focusTarget;
    float _lifeTime = 0;
    float _distanceTarget = 0;
    float _secondSinceStarted = 0;
};

/// Glides towards a point above the target along the camera's line of sight, holds, and glides back.
class ZQ_CLASS ZqCamTargetFocusNoDir : public ZqCameraFocusBase {
public:
    using ZqCameraFocusBase::_targetOffset;
    using ZqCameraFocusBase::FocusTarget;
    using ZqCameraFocusBase::FocusTransform;
    using ZqCameraFocusBase::SetFocusTarget;
    ZQ_PROPERTY bool Activity() const override;

    void StartCameraFocus(const Engine::Ref<ZqCameraParams>& params,
                          const Engine::Ref<Engine::Transform>& target) override;
    void StartCameraFocus(const Engine::Ref<Engine::Transform>& target, float distance, float enterTime,
                          float exitTime, float life);
    void OnStarted();

protected:
    void Tick() override;

private:
    void UpdateEnterState();
    void UpdateLifeState();
    void UpdateExitState();

    float _enterTime = 0;
    float _exitTime = 0;
    Engine::Vector3 _initialPostion;
    Engine::Vector3 _initialDir;
    Engine::Vector3 _targetPostion;
};

/// Jumps to a pose in the target's frame, holds it, and jumps back.
class ZQ_CLASS ZqCameraTargetFocus : public ZqCameraFocusBase {
public:
    using ZqCameraFocusBase::_targetOffset;
    using ZqCameraFocusBase::FocusTarget;
    using ZqCameraFocusBase::FocusTransform;
    using ZqCameraFocusBase::SetFocusTarget;
    ZQ_PROPERTY bool Activity() const override { return _activity; }

    void StartCameraFocus(const Engine::Ref<ZqCameraParams>& params,
                          const Engine::Ref<Engine::Transform>& target) override;
    void StartCameraFocus(const Engine::Ref<Engine::Transform>& target, float distance, float xAngle,
                          float yAngle, float life);
    void OnStarted();
    void OnEnded();

protected:
    void Tick() override;

private:
    float _xAngle = 0;
    float _yAngle = 0;
    Engine::Vector3 _initialPostion;
    Engine::Quaternion _initalRot;
    bool _activity = false;
};

} // namespace ZqFrame
