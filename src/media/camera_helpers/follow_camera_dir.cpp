/*
 * Copies the tracked camera's world rotation onto this object late in each frame, adopting the
 * main camera when none is set.
 */
#include "media/camera_helpers/follow_camera_dir.h"

#include "scene/transform.h"

namespace ZqFrame {

void FollowCameraDir::LateTick() {
    if (!CameraTrack) {
        CameraTrack = Engine::Camera::Main();
    }
    if (const Engine::Ref<Engine::Camera> camera = CameraTrack) {
        transform().SetRotation(camera->transform().Rotation());
    }
}

} // namespace ZqFrame
