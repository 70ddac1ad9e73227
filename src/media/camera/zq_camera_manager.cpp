/*
 * Keeps one controller current on a bound camera rig. InitSceneCamera has to come first, since
 * GetCameraController gives null without a rig and both focus paths then stop. Begin makes the
 * started controller current and raises the enter event; LateTick polls its Activity and, once
 * that is false, falls back to the plain controller and raises the exit event.
 */
#include "media/camera/zq_camera_manager.h"

#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "scene/routine.h"
#include "scene/scene_object.h"

namespace ZqFrame {
namespace {

/// The `Services` shortcut to the camera service.
[[maybe_unused]] const bool answersTheShortcut =
    (ServiceShortcuts::hooks.cameraManager = [] { return Services::GetService<ZqCameraManager>(); }, true);

} // namespace

Engine::Steps ZqCameraManager::BindService() {
    Services::AddService<ZqCameraManager>(Engine::Ref<ZqCameraManager>(this));
    co_return;
}

// Without a camera the earlier binding stays as it was. A camera without a parent becomes the UI
// camera, but binds no rig and raises no SceneCameraChanged.
void ZqCameraManager::InitSceneCamera(const Engine::Ref<Engine::SceneObject>& cameraParent) {
    const Engine::Ref<Engine::Camera> camera =
        cameraParent ? cameraParent->GetComponentInChildren<Engine::Camera>(true) : nullptr;
    if (!camera) {
        Diagnostic::Level_Assert(false, "can not find scene camera");
        return;
    }
    _uiCamera = camera;
    Engine::SceneObject* rig = camera->sceneObject().ParentObject();
    if (!rig) {
        return;
    }
    _camCtrlTrans = Engine::Ref<Engine::Transform>(rig->transform());
    Engine::Ref<ZqCameraController> controller = rig->GetComponent<ZqCameraController>();
    if (!controller) {
        controller = rig->AddComponent<ZqCameraController>();
    }
    _currentCamCtrl = controller;
    SceneCameraChanged(camera);
}

Engine::Ref<ZqCameraController> ZqCameraManager::GetCameraController(const Engine::Type& type) {
    const Engine::Ref<Engine::Transform> rig = _camCtrlTrans.Lock();
    if (!rig) {
        return nullptr;
    }
    Engine::Ref<ZqCameraController> found;
    for (const Engine::Ref<Engine::Component>& component : rig->sceneObject().Components()) {
        // Compares the exact type because the focus controllers derive from ZqCameraController: a
        // lookup that accepted subclasses could return a focus where the resting controller is
        // wanted.
        if (&component->GetType() == &type) {
            found = component.As<ZqCameraController>();
        }
    }
    return found ? found : rig->sceneObject().AddComponent(type).As<ZqCameraController>();
}

void ZqCameraManager::Begin(const Engine::Ref<ZqCameraController>& controller) {
    _currentCamCtrl = controller;
    controller->SetEnabled(true);
    CamEnterMovingEvt();
}

void ZqCameraManager::CameraFocusTarget(const Engine::Ref<Engine::Transform>& target, float distance) {
    if (const Engine::Ref<ZqCameraController> current = CameraController()) {
        current->SetEnabled(false);
    }
    const Engine::Ref<ZqCamTargetFocusNoDir> focus = GetCameraController<ZqCamTargetFocusNoDir>();
    if (!focus) {
        return;
    }
    // Comes before Begin so that listeners to the enter event find the clock reset and the move
    // active.
    focus->StartCameraFocus(target, distance, FocusEnterTime, FocusExitTime, FocusLifeTime);
    Begin(focus);
}

void ZqCameraManager::CameraFocusTarget(const Engine::Ref<ZqCameraParams>& params,
                                        const Engine::Ref<Engine::Transform>& target) {
    // The routine ends once the move has been started, so this refuses a second request only
    // during the delay; a request made during the move itself replaces it.
    if (_delayCoro && !_delayCoro->IsFinished()) {
        Log::Error("has camera controller acitivty");
        return;
    }
    _delayCoro = OvaneRoutine::StartRoutine(*this, DlayFocusTarget(params, target));
}

// Takes both references by value: the coroutine outlives the call that made it, and what it holds
// must survive the wait.
Engine::Steps ZqCameraManager::DlayFocusTarget(Engine::Ref<ZqCameraParams> params,
                                               Engine::Ref<Engine::Transform> target) {
    co_yield Engine::WaitSeconds(params->delay);
    DoCameraFocusTarget(params, target);
}

void ZqCameraManager::DoCameraFocusTarget(const Engine::Ref<ZqCameraParams>& params,
                                          const Engine::Ref<Engine::Transform>& target) {
    if (const Engine::Ref<ZqCameraController> current = CameraController()) {
        current->SetEnabled(false);
    }
    const Engine::Ref<ZqCameraFocusBase> focus =
        params->camCtrl == ECameraCtrlType::ECam_Focus
            ? Engine::Ref<ZqCameraFocusBase>(GetCameraController<ZqCameraTargetFocus>())
            : Engine::Ref<ZqCameraFocusBase>(GetCameraController<ZqCamTargetFocusNoDir>());
    if (!focus) {
        return;
    }
    focus->StartCameraFocus(params, target);
    Begin(focus);
}

void ZqCameraManager::LateTick() {
    const Engine::Ref<ZqCameraController> current = CameraController();
    // The plain controller always reports itself active, so after the switch below this returns
    // early and the exit event is raised once per move.
    if (!current || current->Activity()) {
        return;
    }
    current->SetEnabled(false);
    // The rig rests before the end is announced, so that a listener may start the next move at once.
    _currentCamCtrl = GetCameraController<ZqCameraController>();
    CamExitMovingEvt();
}

} // namespace ZqFrame
