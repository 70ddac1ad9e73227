/*
 * Measures, at the first frame and in each late tick, how much farther from the camera the
 * element's depth lies than the canvas plane. The measuring borrows the parent: it is hung under
 * the canvas, moved, read and put back within one call, so the steps of `Fix` must keep their
 * order.
 */
#include "ui/adapt/ui_project_fixer.h"

#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "scene/scene_object.h"

namespace ZqFrame {

Engine::Ref<Engine::Canvas> UIProjectFixer::rootCanvas() {
    if (const Engine::Ref<Engine::Canvas> canvas = _rootCanvas.Lock()) {
        return canvas;
    }
    const Engine::Ref<Engine::Transform> parent = transform().Parent();
    const Engine::Ref<Engine::Canvas> canvas =
        parent ? parent->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    // A search that finds nothing stores null, so the next call searches again.
    _rootCanvas = canvas;
    return canvas;
}

void UIProjectFixer::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    Fix();
}

void UIProjectFixer::LateTick() {
    Fix();
}

void UIProjectFixer::Fix() {
    const Engine::Ref<Engine::Canvas> canvas = rootCanvas();
    const Engine::Ref<Engine::Camera> camera = canvas ? canvas->WorldCamera().Lock() : nullptr;
    const Engine::Ref<Engine::Transform> parent = transform().Parent();
    if (!camera || camera->Orthographic() || !parent || !parent->GetComponent<Engine::RectTransform>()) {
        return;
    }
    // An element right under the canvas has no parent to move onto the plane.
    if (&parent->sceneObject() == &canvas->sceneObject()) {
        return;
    }
    const Engine::Ref<Engine::Transform> grandParent = parent->Parent();
    parent->SetParent(Engine::Ref<Engine::Transform>(&canvas->transform()), true);
    // Read while the parent hangs under the canvas, so it is in canvas units; it serves both the
    // shift and the way back.
    const Engine::Vector3 resting = parent->LocalPosition();
    const float depth = transform().LocalPosition().z;
    parent->SetLocalPosition({0, 0, depth});
    const Engine::Vector3 eye = camera->transform().Position();
    const float toParent = (parent->Position() - eye).Magnitude();
    const float toCanvas = (canvas->transform().Position() - eye).Magnitude();
    // Distances of 10 to the canvas and 15 to the parent give k 1.5. With resting.x at 100 the
    // element shifts by 50, to 150 from the centre, which at 1.5 times the distance looks like 100
    // on the plane.
    const float k = toCanvas > 0 ? toParent / toCanvas : 1;
    transform().SetLocalScale({k, k, k});
    transform().SetLocalPosition({k * resting.x - resting.x, k * resting.y - resting.y, depth});
    parent->SetLocalPosition(resting);
    parent->SetParent(grandParent, true);
}

} // namespace ZqFrame
