/*
 * Turns a pointer's position into a ray from the camera on this object and appends one result for
 * each collider that it meets, after whatever the list already holds.
 */
#include "physics/physics_raycaster.h"

#include "physics/physics.h"
#include "render/camera.h"
#include "scene/scene_object.h"

namespace Engine {

Ref<Camera> PhysicsRaycaster::EventCamera() const {
    return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = EventCamera();
    if (!camera || !camera->IsActiveAndEnabled()) {
        return;
    }
    const Vector3 screen(eventData.position.x, eventData.position.y, 0);
    const Vector3 viewport = camera->ScreenToViewportPoint(screen);
    // Outside 0 to 1 the pointer is not over this camera's view.
    if (viewport.x < 0 || viewport.y < 0 || viewport.x > 1 || viewport.y > 1) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    std::vector<RaycastHit> hits =
        Physics::RaycastAll(ray, camera->FarClipPlane(), _eventMask & camera->CullingMask());
    // The hits come nearest first, so the cut drops the farthest: with a limit of 2, five hits
    // lose the last three.
    if (_maxRayIntersections > 0 && CountOf(hits) > _maxRayIntersections) {
        hits.resize(static_cast<std::size_t>(_maxRayIntersections));
    }
    for (const RaycastHit& hit : hits) {
        RaycastResult result;
        result.gameObject = Weak<SceneObject>(&hit.collider->sceneObject());
        result.module = Weak<BaseRaycaster>(this);
        result.distance = hit.distance;
        // Counts on from the results already there.
        result.index = static_cast<int>(results.size());
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = eventData.position;
        results.push_back(result);
    }
}

} // namespace Engine
