/*
 * Works out which graphics of one canvas lie under a pointer. Raycast walks the canvas's drawn
 * graphics and drops them by their flags, by facing, by their own hit test and last by the masks
 * and groups above them, then appends a result for each one left. The camera comes from the
 * canvas; without one, the default forward axis serves for the facing test and no distance is set.
 */
#include "canvas/graphic_raycaster.h"

#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "canvas/graphic.h"
#include "canvas/mask.h"
#include "render/camera.h"
#include "render/sorting_layer.h"

namespace Engine {
namespace {

/// Whether masks and groups above the graphic let the point through.
bool PassesAncestors(const Graphic& graphic, Vector2 point, const Ref<Camera>& camera) {
    // Cleared by an active group that ignores its parents: groups further up no longer count,
    // while masks still do.
    bool groupsMatter = true;
    for (SceneObject* object = &graphic.sceneObject(); object; object = object->ParentObject()) {
        for (const Ref<Component>& component : object->Components()) {
            if (auto* mask = dynamic_cast<Mask*>(component.Get())) {
                if (!mask->IsRaycastLocationValid(point, camera)) {
                    return false;
                }
            } else if (auto* clip = dynamic_cast<RectMask2D*>(component.Get())) {
                if (!clip->IsRaycastLocationValid(point, camera)) {
                    return false;
                }
            } else if (auto* group = dynamic_cast<CanvasGroup*>(component.Get()); group && groupsMatter) {
                if (group->IsActive() && !group->BlocksRaycasts()) {
                    return false;
                }
                groupsMatter = !(group->IsActive() && group->IgnoreParentGroups());
            }
        }
        // The walk stops at the first canvas above the graphic, after the components on that
        // canvas's object were checked. A canvas on the graphic's own object does not stop it.
        if (object->GetComponent<Canvas>() && object != &graphic.sceneObject()) {
            break;
        }
    }
    return true;
}

} // namespace

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const Ref<Camera> camera = EventCamera();
    if (camera) {
        const Vector3 viewport =
            camera->ScreenToViewportPoint({eventData.position.x, eventData.position.y, 0});
        // A pointer outside the camera's view hits nothing on this canvas.
        if (viewport.x < 0 || viewport.y < 0 || viewport.x > 1 || viewport.y > 1) {
            return;
        }
    }
    const Vector3 forward = camera ? camera->transform().Forward() : Vector3::Forward();
    const int layer = SortingLayer::GetLayerValueFromID(canvas->SortingLayerID());
    for (Graphic* graphic : canvas->DrawnGraphics()) {
        if (!graphic->RaycastTarget() || !graphic->IsActive() || graphic->Depth() < 0) {
            continue;
        }
        const Vector3 facing = graphic->transform().Forward();
        // A graphic turned half round gives -1 and is skipped; one seen edge on gives 0 and stays.
        if (_ignoreReversedGraphics && Vector3::Dot(facing, forward) < 0) {
            continue;
        }
        // The graphic's own test comes first, so the walk up the hierarchy is made only for those
        // that are hit.
        if (!graphic->Raycast(eventData.position, camera) ||
            !PassesAncestors(*graphic, eventData.position, camera)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = Weak<SceneObject>(&graphic->sceneObject());
        hit.module = Weak<BaseRaycaster>(this);
        hit.depth = graphic->Depth();
        hit.sortingLayer = layer;
        hit.sortingOrder = canvas->SortingOrder();
        // Results are appended, so the index runs on from hits already in the list: with three
        // there, the next gets 3.
        hit.index = static_cast<float>(results.size());
        hit.screenPosition = eventData.position;
        hit.worldPosition = graphic->transform().Position();
        hit.worldNormal = facing * -1.0f;
        if (camera) {
            // Measured along the viewing direction to the graphic's position, not to the point
            // under the pointer.
            hit.distance =
                Vector3::Dot(graphic->transform().Position() - camera->transform().Position(), forward);
        }
        results.push_back(hit);
    }
}

Ref<Camera> GraphicRaycaster::EventCamera() const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? canvas->SortingOrder() : 0;
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    return canvas && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? canvas->SortingOrder() : 0;
}

} // namespace Engine
