/*
 * Switches the gyroscope on at creation and asks the subclass's `HasSensor` once; the answer
 * decides whether ticks tilt by gravity or by drag. Both ways pass their x and y angles through
 * `limitAngle` and set them as the scene's local angles with z at 0. Without a scene neither does
 * anything.
 */
#include "media/scene_components/scene_tilter.h"

#include "host/system_info.h"
#include "input/gyroscope.h"
#include "input/input.h"
#include "math/mathf.h"
#include "runtime/console.h"
#include "scene/transform.h"

namespace {

constexpr float HalfTurn = 180;
constexpr float Turn = 360;

// 350 becomes -10, which a limit of 20 lets through; unwrapped, it would clamp to +20. At most one
// turn is taken off, and negative angles pass unchanged.
float Wrap(float angle) {
    return angle > HalfTurn ? angle - Turn : angle;
}

} // namespace

void SceneTilter::OnCreate() {
    Engine::Gyroscope::SetEnabled(true);
    sensorEnable = HasSensor();
}

void SceneTilter::Tick() {
    if (sensorEnable) {
        rotByGSensor();
    } else {
        rotByTouch();
    }
}

Engine::Vector3 SceneTilter::limitAngle(Engine::Vector3 angle) const {
    return {Engine::Mathf::Clamp(Wrap(angle.x), -rotLimit_X, rotLimit_X),
            Engine::Mathf::Clamp(Wrap(angle.y), -rotLimit_Y, rotLimit_Y), angle.z};
}

void SceneTilter::rotByGSensor() {
    const Engine::Ref<Engine::SceneObject> scene = ObjScene;
    if (!scene) {
        return;
    }
    const Engine::Vector3 gravity = Engine::Gyroscope::Gravity();
    // With the default settings a gravity y of -0.3 gives 0 degrees, -0.5 gives -40 * -0.2 = 8,
    // and -0.8 reaches the limit of 20.
    const Engine::Vector3 angles =
        limitAngle({-sensorMult * (gravity.y - defaultH), -sensorMult * gravity.x, 0});
    scene->transform().SetLocalEulerAngles(angles);
}

void SceneTilter::rotByTouch() {
    const Engine::Ref<Engine::SceneObject> scene = ObjScene;
    if (!scene) {
        return;
    }
    const Engine::Vector3 pointer = Engine::Input::MousePosition();
    // The press stores the pointer and the scene's angles, and the drag is measured from those
    // rather than from the previous frame, so clamping at a limit loses nothing when the pointer
    // comes back.
    if (Engine::Input::GetMouseButtonDown(0)) {
        lastMouseDown = pointer;
        lastAngle = scene->transform().LocalEulerAngles();
        isDraging = true;
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        isDraging = false;
        return;
    }
    if (!isDraging) {
        return;
    }
    // At the default 0.05, moving the pointer 100 to the right adds 5 degrees to y, and moving it
    // 100 up takes 5 from x.
    const Engine::Vector3 angles = limitAngle({lastAngle.x - (pointer.y - lastMouseDown.y) * touchMult,
                                               lastAngle.y + (pointer.x - lastMouseDown.x) * touchMult, 0});
    scene->transform().SetLocalEulerAngles(angles);
}

void SceneTilter::ShowScene() {
    Engine::Console::Log("Show");
    if (const Engine::Ref<Engine::SceneObject> scene = ObjScene) {
        scene->SetActive(true);
    }
}

void SceneTilter::CloseScene() {
    if (const Engine::Ref<Engine::SceneObject> scene = ObjScene) {
        Engine::Destroy(scene);
    }
    Engine::Destroy(Engine::Ref<Engine::SceneObject>(sceneObject()));
    Engine::Gyroscope::SetEnabled(false);
}

bool SensorRotator::HasSensor() const {
    return Engine::SystemInfo::SupportsGyroscope();
}

bool LodingSceneControl::HasSensor() const {
    return Engine::Gyroscope::IsAvailable();
}

void LodingSceneControl::OnFirstFrame() {
    Engine::Console::Log("LodingSceneControl");
}
