#pragma once

#include "render/camera.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Turns its object the way a camera looks, after everything else has moved in the frame.
class ZQ_CLASS FollowCameraDir : public Engine::Behaviour {
public:
    /// The main camera when not set.
    Engine::Weak<Engine::Camera> CameraTrack;

protected:
    void LateTick() override;
};

} // namespace ZqFrame
