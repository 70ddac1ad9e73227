/*
 * Each tick works out the distance at which the canvas fills the perspective camera's height and
 * sets the camera that far back along world z. Canvas and camera are held weakly, so the tick
 * checks both again before it moves anything.
 */
#include "ui/adapt/ui_camera_3d.h"

#include "canvas/rect_transform.h"
#include "math/mathf.h"
#include "scene/scene_object.h"

#include <cmath>

namespace ZqFrame {

Engine::Ref<Engine::Camera> UICamera3D::camera3D() {
    if (const Engine::Ref<Engine::Camera> camera = _camera3D.Lock()) {
        return camera;
    }
    const Engine::Ref<Engine::Camera> camera = GetComponent<Engine::Camera>();
    _camera3D = camera;
    return camera;
}

float UICamera3D::calcuDistance(const Engine::Ref<Engine::Canvas>& canvas, float fov) {
    if (!canvas) {
        return 0;
    }
    float halfHeight = 0;
    if (const Engine::Ref<Engine::Camera> drawing = canvas->WorldCamera().Lock()) {
        halfHeight = drawing->OrthographicSize();
    } else if (const Engine::Ref<Engine::RectTransform> rect =
                   canvas->GetComponent<Engine::RectTransform>()) {
        // Without a world camera, half the rectangle's scaled height stands in for the
        // orthographic size.
        halfHeight = rect->GetRect().height * canvas->ScaleFactor() * 0.5f;
    }
    const float slope = std::tan(fov * 0.5f * Engine::Mathf::Deg2Rad);
    // A half height of 5 at 60 degrees gives 5 / tan 30, about 8.66. A zero field of view gives 0
    // instead of a division by zero.
    return slope != 0 ? halfHeight / slope : 0;
}

void UICamera3D::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (!canvas) {
        canvas = GetComponentInParent<Engine::Canvas>(true);
    }
}

void UICamera3D::Tick() {
    const Engine::Ref<Engine::Canvas> shown = canvas.Lock();
    const Engine::Ref<Engine::Camera> camera = camera3D();
    if (!shown || !camera || camera->Orthographic()) {
        return;
    }
    const float distance = calcuDistance(shown, camera->FieldOfView());
    transform().SetPosition(shown->transform().Position() - Engine::Vector3(0, 0, distance));
    transform().SetLocalEulerAngles({0, 0, 0});
}

} // namespace ZqFrame
