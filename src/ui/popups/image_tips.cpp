/*
 * Places a sprite beside a pointer position by turning screen coordinates into the parent's local
 * space on the canvas plane. Init gathers the camera, plane distance, image and rect once;
 * SetTooltip stores the pointer, anchor and shifts, and UpdateScreenSpaceTransform positions the
 * object from them before it is shown.
 */
#include "ui/popups/image_tips.h"

#include "canvas/canvas.h"
#include "scene/scene_object.h"
#include "ui/popups/tool_tip.h"

namespace ZqFrame {

void ImageTips::Init() {
    if (_init) {
        return;
    }
    _init = true;
    if (const Engine::Ref<Engine::Canvas> canvas = GetComponentInParent<Engine::Canvas>(true)) {
        _distanceCanvasPlane = canvas->PlaneDistance();
        _guiCamera = canvas->WorldCamera();
        if (const Engine::Ref<Engine::Camera> camera = _guiCamera.Lock()) {
            const Engine::Rect pixels = camera->PixelRect();
            // A camera rect from (0, 0) to (1920, 1080) gives the corners (960, 540) and (-960,
            // -540).
            _canvasUpperRight = Engine::Vector2(pixels.XMax(), pixels.YMax()) * 0.5f;
            _canvasLowerLeft = _canvasUpperRight * -1;
        }
    }
    _rectTransform = GetComponent<Engine::RectTransform>();
    _uiImage = GetComponent<Engine::Image>();
    YShift = 64;
    xShift = 64;
    sceneObject().SetActive(false);
}

void ImageTips::SetTooltip(const Engine::Ref<Engine::Sprite>& sprite, Engine::Vector3 pointerPos,
                           TipsAnchor anchor, float offsetX, float offsetY) {
    _mousePosition = pointerPos;
    if (const Engine::Ref<Engine::Image> image = _uiImage.Lock()) {
        image->SetSprite(sprite);
        // The size has to be set before the position is computed, because the offset uses the
        // rect's width and height.
        image->SetNativeSize();
    }
    _tipsAnchor = anchor;
    xShift = offsetX;
    YShift = offsetY;
    UpdateScreenSpaceTransform();
    sceneObject().SetActive(true);
}

void ImageTips::UpdateScreenSpaceTransform() {
    // Without a camera the pointer position itself serves as the local position.
    Engine::Vector3 local = _mousePosition;
    if (const Engine::Ref<Engine::Camera> camera = _guiCamera.Lock()) {
        const Engine::Vector3 viewport = camera->ScreenToViewportPoint(_mousePosition);
        const Engine::Vector3 world =
            camera->ViewportToWorldPoint({viewport.x, viewport.y, _distanceCanvasPlane});
        Engine::SceneObject* parent = sceneObject().ParentObject();
        local = parent ? parent->transform().InverseTransformPoint(world) : world;
    }
    const Engine::Rect rect = _rectTransform ? _rectTransform->GetRect() : Engine::Rect();
    const Engine::Vector2 sign = TipSigns(_tipsAnchor, true);
    // The offset is half the tip's size plus the shift, in the direction of the sign. For width
    // 100, shift 64 and sign 1, x grows by 50 + 64 = 114; with sign -1 it shrinks by 114.
    transform().SetLocalPosition({local.x + rect.width * sign.x / 2 + xShift * sign.x,
                                  local.y + rect.height * sign.y / 2 + YShift * sign.y, local.z});
}

Engine::Ref<ImageTips> ImageTips::CreateImageTips(const Engine::Ref<Engine::Transform>& parent) {
    const auto object = Engine::New<Engine::SceneObject>("ImageTips", *parent);
    object->AddComponent<Engine::RectTransform>();
    object->transform().SetLocalPosition({0, 0, 0});
    object->AddComponent<Engine::Image>();
    return object->AddComponent<ImageTips>();
}

} // namespace ZqFrame
