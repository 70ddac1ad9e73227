#include "input/input.h"
#include "physics/physics.h"
#include "render/camera.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

/// The object whose collider is under the mouse, as the main camera sees it, and the one that the button
/// went down on. Each hears, by name, what the mouse does to it: `OnMouseEnter`, `OnMouseOver` and
/// `OnMouseExit`; `OnMouseDown`, then `OnMouseDrag` in each later frame while the button is held, and
/// `OnMouseUp`; and `OnMouseClick` when the button comes up over the object that it went down on.
struct MouseState {
    Weak<SceneObject> over;
    Weak<SceneObject> pressed;
};

Ref<SceneObject> UnderTheMouse() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return nullptr;
    }
    const Vector3 mouse = Input::MousePosition();
    const Vector3 viewport = camera->ScreenToViewportPoint(mouse);
    if (viewport.x < 0 || viewport.y < 0 || viewport.x > 1 || viewport.y > 1) {
        return nullptr;
    }
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(mouse);
    if (!Physics::Raycast(ray, hit, camera->FarClipPlane(), camera->CullingMask())) {
        return nullptr;
    }
    return &hit.collider->sceneObject();
}

void Tell(const Ref<SceneObject>& object, std::string_view message) {
    if (object) {
        object->SendMessage(message);
    }
}

void FollowTheMouse() {
    static MouseState state;
    const Ref<SceneObject> now = UnderTheMouse();
    const Ref<SceneObject> before = state.over.Lock();
    if (now != before) {
        Tell(before, "OnMouseExit");
        Tell(now, "OnMouseEnter");
        state.over = now;
    }
    Tell(now, "OnMouseOver");

    if (Input::GetMouseButtonDown(0) && now) {
        state.pressed = now;
        Tell(now, "OnMouseDown");
    }
    const Ref<SceneObject> pressed = state.pressed.Lock();
    if (!pressed) {
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        state.pressed = nullptr;
        Tell(pressed, "OnMouseUp");
        if (pressed == now) {
            Tell(pressed, "OnMouseClick");
        }
    } else if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
        Tell(pressed, "OnMouseDrag");
    }
}

const bool hooked = [] {
    FrameLoop::On(FramePhase::Input) += [] { FollowTheMouse(); };
    return true;
}();

} // namespace
} // namespace Engine
