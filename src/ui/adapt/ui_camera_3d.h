#pragma once

#include "canvas/canvas.h"
#include "render/camera.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Places the perspective camera on its object so that its view exactly covers a canvas, every frame.
class ZQ_CLASS UICamera3D : public Engine::ScriptBehaviour {
public:
    /// The first canvas at or above it unless set.
    Engine::Weak<Engine::Canvas> canvas;

    ZQ_PROPERTY Engine::Ref<Engine::Camera> camera3D();
    /// How far in front of the canvas a camera with this field of view sees exactly its height.
    static float calcuDistance(const Engine::Ref<Engine::Canvas>& canvas, float fov);

protected:
    void OnFirstFrame() override;
    void Tick() override;

private:
    Engine::Weak<Engine::Camera> _camera3D;
};

} // namespace ZqFrame
