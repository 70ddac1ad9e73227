/*
 * Converts UI rectangles to viewport fractions and answers questions about canvases and their
 * cameras. The functions keep no state between calls. How a canvas renders decides the path: an
 * overlay canvas is measured against the screen, the others through their camera.
 */
#include "ui/popups/ui_rect_utils.h"

#include "host/screen.h"
#include "render/camera.h"
#include "scene/scene_manager.h"
#include "scene/scene_object.h"

namespace ZqFrame {

Engine::Rect UIRectUtils::RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                                       Engine::Ref<Engine::Canvas> canvas) {
    if (!transform) {
        return {};
    }
    std::array<Engine::Vector3, 4> corners = transform->GetWorldCorners();
    if (!canvas) {
        canvas = transform->GetComponentInParent<Engine::Canvas>();
    }
    const Engine::Ref<Engine::Camera> camera = canvas ? canvas->WorldCamera().Lock() : nullptr;
    // Without a usable camera the corners are taken as screen pixels and divided by the screen
    // size.
    const bool overlay =
        !canvas || canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay || !camera;
    for (Engine::Vector3& corner : corners) {
        if (overlay) {
            corner = {corner.x / static_cast<float>(Engine::Screen::Width()),
                      corner.y / static_cast<float>(Engine::Screen::Height()), corner.z};
        } else {
            corner = camera->WorldToViewportPoint(corner);
        }
    }
    // Corners 0 and 2 are diagonal opposites, which is enough for the rectangle. On a 1920 x 1080
    // overlay, corners (480, 270) and (1440, 810) give (0.25, 0.25, 0.5, 0.5).
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void UIRectUtils::FillRectTransform(const Engine::Ref<Engine::RectTransform>& transform) {
    if (!transform) {
        return;
    }
    // The anchors span the parent and zero offsets put the edges on them, so the element follows
    // later changes of the parent's size.
    transform->SetAnchorMin({0, 0});
    transform->SetAnchorMax({1, 1});
    transform->SetOffsetMin({0, 0});
    transform->SetOffsetMax({0, 0});
}

bool UIRectUtils::IsSameCameraAndAbove(const Engine::Canvas& current, const Engine::Canvas& canvas) {
    // Two canvases without a camera compare equal, since both give null, and a canvas also matches
    // itself.
    return current.WorldCamera().Lock().Get() == canvas.WorldCamera().Lock().Get() &&
           canvas.SortingOrder() >= current.SortingOrder();
}

std::vector<Engine::Ref<Engine::Canvas>> UIRectUtils::AllCanvases() {
    std::vector<Engine::Ref<Engine::Canvas>> canvases;
    for (const Engine::Ref<Engine::SceneObject>& root : Engine::SceneManager::GetRootObjects()) {
        for (const Engine::Ref<Engine::Canvas>& canvas :
             root->transform().GetComponentsInChildren<Engine::Canvas>(true)) {
            canvases.push_back(canvas);
        }
    }
    return canvases;
}

Engine::Ref<Engine::Camera> UIRectUtils::CameraOf(const Engine::Ref<Engine::Canvas>& canvas) {
    if (!canvas || canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceCamera) {
        return nullptr;
    }
    return canvas->WorldCamera().Lock();
}

} // namespace ZqFrame
