/*
 * Implements the camera access of the size adapter and the quaternion blend of the rotation
 * adapter.
 */
#include "ui/adapt/screen_adapters.h"

#include "math/quaternion.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

namespace ZqFrame {

Engine::Ref<Engine::Camera> ScreenAdapterCameraSize::MyCamera() {
    // The weak reference serves as a cache; once it lapses, the camera is looked up again.
    Engine::Ref<Engine::Camera> camera = _myCamera.Lock();
    if (!camera) {
        camera = GetComponent<Engine::Camera>();
        _myCamera = camera;
    }
    return camera;
}

float ScreenAdapterCameraSize::Value() {
    const Engine::Ref<Engine::Camera> camera = MyCamera();
    return camera ? camera->OrthographicSize() : 0;
}

void ScreenAdapterCameraSize::SetValue(float value) {
    if (const Engine::Ref<Engine::Camera> camera = MyCamera()) {
        camera->SetOrthographicSize(value);
    }
}

Engine::Vector3 ScreenAdapterRotationFix::LerpValue(Engine::Vector3 min, Engine::Vector3 max, float t) const {
    const Engine::Quaternion from = Engine::Quaternion::Euler(min);
    Engine::Quaternion to = Engine::Quaternion::Euler(max);
    // A quaternion and its negation are the same rotation. Flipping one when the dot product is
    // negative keeps the blend on the shorter arc.
    if (Engine::Quaternion::Dot(from, to) < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    // The mix is not of unit length in general, hence the normalisation before it is read as
    // angles.
    const Engine::Quaternion mixed = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                      from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t};
    return mixed.Normalized().EulerAngles();
}

} // namespace ZqFrame
