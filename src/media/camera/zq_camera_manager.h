#pragma once

#include "core/routines/routine.h"
#include "core/services/service.h"
#include "core/services/service_behaviour.h"
#include "media/camera/zq_camera_controllers.h"
#include "runtime/event.h"

namespace ZqFrame {

/// The camera service: it binds the scene's camera rig, keeps one current controller on the camera's
/// parent, and runs focus moves on a target, announcing when each starts and ends.
class ZQ_CLASS ZqCameraManager : public ServiceBehaviour, public IService {
public:
    /// The fixed timing of a focus without parameters, in seconds.
    static constexpr float FocusEnterTime = 0.15f;
    static constexpr float FocusExitTime = 0.3f;
    static constexpr float FocusLifeTime = 1;

    ZQ_PROPERTY Engine::Ref<ZqCameraController> CameraController() const { return _currentCamCtrl.Lock(); }
    ZQ_PROPERTY Engine::Ref<Engine::Camera> UICamera() const { return _uiCamera.Lock(); }
    ZQ_PROPERTY void SetUICamera(const Engine::Ref<Engine::Camera>& camera) { _uiCamera = camera; }
    Engine::Event<void()> CamEnterMovingEvt;
    Engine::Event<void()> CamExitMovingEvt;
    /// Raised when a scene's camera becomes the UI camera; the blurred backgrounds of the pop-ups follow it.
    ZQ_NATIVE static inline Engine::Event<void(Engine::Ref<Engine::Camera>)> SceneCameraChanged;

    /// Binds the first camera below the parent and the controller on the camera's parent.
    void InitSceneCamera(const Engine::Ref<Engine::SceneObject>& cameraParent);
    /// An immediate focus that keeps the camera's direction, with the fixed timing.
    void CameraFocusTarget(const Engine::Ref<Engine::Transform>& target, float distance);
    /// A focus of the kind the parameters name, after their delay. Refused while an earlier delay runs.
    void CameraFocusTarget(const Engine::Ref<ZqCameraParams>& params,
                           const Engine::Ref<Engine::Transform>& target);
    void DoCameraFocusTarget(const Engine::Ref<ZqCameraParams>& params,
                             const Engine::Ref<Engine::Transform>& target);
    Engine::Steps DlayFocusTarget(Engine::Ref<ZqCameraParams> params, Engine::Ref<Engine::Transform> target);

    /// The controller of exactly that type on the rig, added when there is none. None before a rig is bound.
    Engine::Ref<ZqCameraController> GetCameraController(const Engine::Type& type);
    template <class T>
    Engine::Ref<T> GetCameraController() {
        return GetCameraController(Engine::TypeOf<T>()).template As<T>();
    }

    Engine::Steps BindService() override;

protected:
    void LateTick() override;

private:
    void Begin(const Engine::Ref<ZqCameraController>& controller);

    Engine::Weak<ZqCameraController> _currentCamCtrl;
    Engine::Weak<Engine::Camera> _uiCamera;
    Engine::Weak<Engine::Transform> _camCtrlTrans;
    Engine::Ref<OvaneRoutine> _delayCoro;
};

} // namespace ZqFrame
