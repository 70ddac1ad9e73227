/*
 * Recomputes the whole pose from the target and two angles each tick, and leaves it alone while
 * either transform is gone.
 */
#include "media/camera_helpers/camera_look_at.h"

namespace ZqPlugins {

void CameraLookAt::OnFirstFrame() {
    _tran = &transform();
}

void CameraLookAt::Tick() {
    const Engine::Ref<Engine::Transform> target = LookAt;
    const Engine::Ref<Engine::Transform> own = _tran;
    if (!target || !own) {
        return;
    }
    const Engine::Quaternion rotation = Engine::Quaternion::AngleAxis(_angleY, Engine::Vector3::Up()) *
                                        Engine::Quaternion::AngleAxis(_angleX, Engine::Vector3::Right());
    // With both angles 0 and a distance of 5, this stands at the target plus (0, 0, -5), facing it
    // along +z.
    own->SetPosition(target->Position() + (rotation * Engine::Vector3{0, 0, -1}) * _distance);
    own->SetRotation(rotation);
}

} // namespace ZqPlugins
