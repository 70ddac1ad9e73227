#pragma once

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "ui/popups/tips_content.h"

namespace ZqFrame {

/// The sign of each axis by which a tip stands from the pointer, for an anchor.
Engine::Vector2 TipSigns(TipsAnchor anchor, bool imageTip);

/// A text bubble next to a screen point, placed by anchor or so that it stays on the canvas, closing itself
/// after its lifetime with a short fade and rise of a copy. Its canvas must render through a camera.
class ZQ_CLASS ToolTip : public Engine::ScriptBehaviour {
public:
    static constexpr float ResizePadding = 16;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float RiseUnits = 20;

    float YShift = 100;
    float xShift = 100;
    ZQ_PROPERTY bool Inside() const { return _inside; }
    ZQ_PROPERTY Engine::Vector2 Size() const { return {width, height}; }

    /// Shows the text next to the pointer, in screen pixels.
    void SetTooltip(const std::string& ttext, Engine::Vector3 pointerPos, TipsAnchor anchor,
                    bool needAutoClose, float offsetX, float offsetY, bool resize, float lifeTime);
    /// Closes with a fading copy.
    void HideTooltip();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;

private:
    bool InCameraMode() const;
    /// The pointer in the local space of the tip's parent.
    Engine::Vector3 PointerInParent() const;
    void Place(bool automatic);

    Engine::Weak<Engine::Text> _text;
    Engine::Weak<Engine::RectTransform> _rectTransform;
    bool _inside = false;
    float _rawTextWidth = 0;
    float width = 0;
    float height = 0;
    Engine::RenderMode _guiMode = Engine::RenderMode::ScreenSpaceOverlay;
    float _distanceCanvasPlane = 0;
    Engine::Weak<Engine::Camera> _guiCamera;
    Engine::Vector2 _canvasLowerLeft;
    Engine::Vector2 _canvasUpperRight;
    Engine::Vector3 _mousePosition;
    TipsAnchor _tipsAnchor = TipsAnchor::UpperLeft;
    float _totalCountTime = 2;
    float _deltaTime = 0;
    bool _needAutoHideTips = false;
};

} // namespace ZqFrame
