#pragma once

#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "scene/scene_object.h"
#include "ui/popups/tips_content.h"

namespace ZqFrame {

/// A sprite shown next to a screen point.
class ZQ_CLASS ImageTips : public Engine::ScriptBehaviour {
public:
    float YShift = 64;
    float xShift = 64;

    /// Once: finds its canvas, camera and image, and hides itself.
    void Init();
    void SetTooltip(const Engine::Ref<Engine::Sprite>& sprite, Engine::Vector3 pointerPos, TipsAnchor anchor,
                    float offsetX, float offsetY);
    /// Hides it at once.
    void HideTooltip() { sceneObject().SetActive(false); }
    void UpdateScreenSpaceTransform();

    /// A new object under the parent, at its origin, with an image and an image tip.
    static Engine::Ref<ImageTips> CreateImageTips(const Engine::Ref<Engine::Transform>& parent);

protected:
    void OnCreate() override { Init(); }

private:
    Engine::Weak<Engine::Image> _uiImage;
    Engine::Weak<Engine::RectTransform> _rectTransform;
    float _distanceCanvasPlane = 0;
    Engine::Weak<Engine::Camera> _guiCamera;
    Engine::Vector2 _canvasLowerLeft;
    Engine::Vector2 _canvasUpperRight;
    Engine::Vector3 _mousePosition;
    TipsAnchor _tipsAnchor = TipsAnchor::UpperLeft;
    bool _init = false;
};

} // namespace ZqFrame
