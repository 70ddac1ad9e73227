/*
 * Projects two opposite corners of its own rectangle through the canvas's camera and writes the
 * result to shared materials. This happens once by itself, on the first frame; later changes need
 * another call to SetRect. SetRectInChildren picks the renderers out of a component list and
 * passes them on to SetRect.
 */
#include "ui/effects/set_clip_rect.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "render/material.h"

namespace ZqPlugins {

namespace {

/// With the perspective divide.
Engine::Vector3 Project(const Engine::Matrix4& matrix, Engine::Vector3 point) {
    const Engine::Vector4 clip = matrix * Engine::Vector4(point.x, point.y, point.z, 1);
    // A w of zero would divide by zero, so the point is then kept undivided.
    return clip.w != 0 ? Engine::Vector3(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w)
                       : Engine::Vector3(clip.x, clip.y, clip.z);
}

} // namespace

void SetClipRect::OnFirstFrame() {
    Behaviour::OnFirstFrame();
    SetRect(std::nullopt);
}

void SetClipRect::SetRect(const std::optional<std::vector<Engine::Ref<Engine::Renderer>>>& renderers) {
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Canvas> canvas = GetComponentInParent<Engine::Canvas>(true);
    const Engine::Ref<Engine::Camera> camera = canvas ? canvas->WorldCamera().Lock() : nullptr;
    // Leaving here keeps whatever vector the materials had before.
    if (!rect || !camera) {
        return;
    }
    const Engine::Rect local = rect->GetRect();
    const Engine::Vector3 low = rect->TransformPoint({local.x, local.y, 0});
    const Engine::Vector3 high = rect->TransformPoint({local.XMax(), local.YMax(), 0});
    // The right-hand matrix applies first: world to camera space, then the projection.
    const Engine::Matrix4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Engine::Vector3 bottomLeft = Project(viewProjection, low);
    const Engine::Vector3 topRight = Project(viewProjection, high);
    Engine::Vector4 clip = {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
    // With a perspective camera the edges are scaled: at plane distance 10 an edge at 0.5 is
    // handed over as 5.
    if (!camera->Orthographic()) {
        clip = clip * canvas->PlaneDistance();
    }
    // An empty list is not the same as none: it leaves no targets, while none means the children.
    const std::vector<Engine::Ref<Engine::Renderer>> targets =
        renderers ? *renderers : GetComponentsInChildren<Engine::Renderer>(false);
    for (const Engine::Ref<Engine::Renderer>& renderer : targets) {
        const Engine::Ref<Engine::Material> shared = renderer ? renderer->SharedMaterial() : nullptr;
        if (shared) {
            shared->SetVector("_ClipRect", clip);
        }
    }
}

void SetClipRect::SetRectInChildren(
    const std::optional<std::vector<Engine::Ref<Engine::Component>>>& components) {
    if (!components) {
        SetRect(std::nullopt);
        return;
    }
    for (const Engine::Ref<Engine::Component>& component : *components) {
        if (const auto renderer =
                Engine::Ref<Engine::Renderer>(dynamic_cast<Engine::Renderer*>(component.Get()))) {
            _tempList.push_back(renderer);
        }
    }
    // SetRect receives a copy, so the list can be emptied afterwards. Without that, these
    // renderers would be handled again at the next call.
    SetRect(_tempList);
    _tempList.clear();
}

} // namespace ZqPlugins
