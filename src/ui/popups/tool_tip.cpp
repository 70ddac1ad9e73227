/*
 * Places a text bubble beside a screen point and closes it again. `SetTooltip` stores the request,
 * sizes the bubble to its text and lets `Place` position and activate it; `Tick` counts the
 * lifetime down and calls `HideTooltip`. The canvas data read in `OnCreate` decides everything
 * after it: unless the canvas renders through a camera, showing and hiding both return early.
 */
#include "ui/popups/tool_tip.h"

#include "actions/composite/cc_sequence.h"
#include "actions/instant/cc_call_func.h"
#include "actions/interval/cc_color_actions.h"
#include "actions/interval/cc_move.h"
#include "actions/nodes/cc_node_rgba.h"
#include "canvas/canvas_scaler.h"
#include "canvas/layout_element.h"
#include "render/camera.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame {

// An x of -1 puts the tip left of the pointer and a y of 1 above it. Values 9 and 11 trade meaning
// between image tips and text tips. Values without a case, such as `AutoAnchor`, give the upper
// right.
Engine::Vector2 TipSigns(TipsAnchor anchor, bool imageTip) {
    switch (static_cast<int>(anchor)) {
    case 0:
        return {-1, 1};
    case 1:
        return {0, 1};
    case 2:
        return {1, 1};
    case 3:
        return {-1, 0};
    case 5:
        return {1, 0};
    case 6:
        return {-1, -1};
    case 7:
        return {0, -1};
    case 8:
        return {1, -1};
    case 9:
        return imageTip ? Engine::Vector2(0, 0) : Engine::Vector2(1, 1);
    case 11:
        return imageTip ? Engine::Vector2(1, 1) : Engine::Vector2(0, 0);
    default:
        return {1, 1};
    }
}

void ToolTip::OnCreate() {
    const Engine::Ref<Engine::Canvas> canvas = GetComponentInParent<Engine::Canvas>(true);
    if (canvas) {
        _distanceCanvasPlane = canvas->PlaneDistance();
        _guiCamera = canvas->WorldCamera();
        _guiMode = canvas->GetRenderMode();
        if (const Engine::Ref<Engine::CanvasScaler> scaler = canvas->GetComponent<Engine::CanvasScaler>()) {
            // Half the reference resolution gives corners around a centred origin: 1920 x 1080
            // becomes (960, 540) and (-960, -540).
            _canvasUpperRight = scaler->ReferenceResolution() * 0.5f;
            _canvasLowerLeft = _canvasUpperRight * -1;
        }
    }
    _rectTransform = GetComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Text> text = GetComponentInChildren<Engine::Text>(true);
    _text = text;
    if (text) {
        // The template's width is kept as the widest a text may get. It has to be read now,
        // because `SetTooltip` later resizes the same rectangle.
        _rawTextWidth = text->GetComponent<Engine::RectTransform>()->GetRect().width;
    }
    _inside = false;
    YShift = 100;
    xShift = 100;
    // The tip stays hidden until `Place` activates it.
    sceneObject().SetActive(false);
}

// Lays the bubble out at once, so that it does not wait for the next layout pass after activation.
void ToolTip::OnActivate() {
    if (transform().ChildCount() > 0) {
        if (const auto first = transform().GetChild(0).sceneObject().GetComponent<Engine::RectTransform>()) {
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*first);
        }
    }
}

bool ToolTip::InCameraMode() const {
    return _guiMode == Engine::RenderMode::ScreenSpaceCamera;
}

void ToolTip::SetTooltip(const std::string& ttext, Engine::Vector3 pointerPos, TipsAnchor anchor,
                         bool needAutoClose, float offsetX, float offsetY, bool resize, float lifeTime) {
    _mousePosition = pointerPos;
    _needAutoHideTips = needAutoClose;
    _totalCountTime = lifeTime;
    _deltaTime = lifeTime;
    YShift = offsetY;
    xShift = offsetX;
    if (!InCameraMode()) {
        return;
    }
    const Engine::Ref<Engine::Text> text = _text.Lock();
    if (text) {
        text->SetText(ttext);
    }
    if (resize && text) {
        // Short texts shrink the bubble and long ones wrap at the template's width. With a
        // template width of 300, a preferred width of 120 is kept while 500 becomes 300. At 120
        // wide and 40 high, the tip itself measures 136 x 56.
        const float preferred = text->PreferredWidth();
        const float textWidth = preferred < _rawTextWidth ? preferred : _rawTextWidth;
        // The height is the one the text wraps to at its new width, not at the width of the last text.
        Engine::RectTransform& textRect = text->rectTransform();
        textRect.SetSizeDelta({textWidth, textRect.SizeDelta().y});
        const float textHeight = text->PreferredHeight();
        textRect.SetSizeDelta({textWidth, textHeight});
        _rectTransform->SetSizeDelta({textWidth + ResizePadding, textHeight + ResizePadding});
    }
    _tipsAnchor = anchor;
    Place(anchor == TipsAnchor::AutoAnchor);
}

// Goes from screen to viewport to world to the parent's local space. The depth is replaced by the
// canvas plane's distance, so that the point lands on the canvas. `Place` compares the result
// directly with the canvas corners, so the parent's space must match the centred canvas units.
Engine::Vector3 ToolTip::PointerInParent() const {
    const Engine::Ref<Engine::Camera> camera = _guiCamera.Lock();
    if (!camera) {
        return _mousePosition;
    }
    const Engine::Vector3 viewport = camera->ScreenToViewportPoint(_mousePosition);
    const Engine::Vector3 world =
        camera->ViewportToWorldPoint({viewport.x, viewport.y, _distanceCanvasPlane});
    Engine::SceneObject* parent = sceneObject().ParentObject();
    return parent ? parent->transform().InverseTransformPoint(world) : world;
}

void ToolTip::Place(bool automatic) {
    const Engine::Vector3 local = PointerInParent();
    const Engine::Rect rect = _rectTransform->GetRect();
    width = rect.width;
    height = rect.height;
    Engine::Vector2 sign = TipSigns(_tipsAnchor, false);
    if (automatic) {
        // Prefers the right and flips left when the tip would cross the right edge, but a tip that
        // does not fit on the left goes right regardless. With the edge at 960, a pointer at 700,
        // width 200 and shift 100, the sum 1000 flips it. The vertical axis works the same way,
        // preferring up.
        sign.x = local.x + width + xShift > _canvasUpperRight.x ? -1.0f : 1.0f;
        if (local.x - width - xShift < _canvasLowerLeft.x) {
            sign.x = 1;
        }
        sign.y = local.y + height + YShift > _canvasUpperRight.y ? -1.0f : 1.0f;
        if (local.y - height - YShift < _canvasLowerLeft.y) {
            sign.y = 1;
        }
    }
    // Adding half the size assumes a centred pivot. In the example above x is 700 - 100 - 100 =
    // 500, so the tip spans 400 to 600 and its near edge is 100 from the pointer.
    const float x = local.x + width * sign.x / 2 + xShift * sign.x;
    float y = local.y + height * sign.y / 2 + YShift * sign.y;
    // A fixed anchor keeps its side but is lifted off the bottom edge. With the edge at -540,
    // height 100 and y -520, the lower side is at -570, so y rises by 30 to -490.
    if (!automatic && y - height / 2 < _canvasLowerLeft.y) {
        y += _canvasLowerLeft.y - (y - height / 2);
    }
    transform().SetLocalPosition({x, y, local.z});
    sceneObject().SetActive(true);
    _inside = true;
}

// The fade runs on a clone, so the tip itself can be deactivated at once and reused for another
// text meanwhile.
void ToolTip::HideTooltip() {
    if (!InCameraMode()) {
        return;
    }
    Engine::SceneObject* parent = sceneObject().ParentObject();
    if (transform().ChildCount() > 0 && parent) {
        Engine::Transform& bubble = transform().GetChild(0);
        const Engine::Ref<Engine::SceneObject> copy =
            Engine::Clone(bubble.sceneObject(), Engine::Ref<Engine::Transform>(parent->transform()), true);
        copy->transform().SetLocalScale({1, 1, 1});
        if (copy->transform().ChildCount() > 0) {
            copy->transform().GetChild(0).SetLocalScale(bubble.LocalScale());
        }
        if (const auto rect = copy->GetComponent<Engine::RectTransform>()) {
            // The clone now sits directly under the tip's parent, so it takes the tip's position
            // there instead of the bubble's own.
            rect->SetAnchoredPosition(_rectTransform->AnchoredPosition());
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        const Engine::Ref<ZqAction::CCNodeRGBA> node = Engine::New<ZqAction::CCNodeRGBA>();
        node->CombineGameObject(copy);
        // The callback holds the clone weakly, so it does nothing if the clone is already gone.
        const Engine::Weak<Engine::SceneObject> fading(copy);
        // The fade and the rise run together, and the sequence destroys the clone after both have
        // ended.
        node->RunAction(Engine::New<ZqAction::CCSequence>(
            Engine::New<ZqAction::CCSpawn>(
                Engine::New<ZqAction::CCFadeTo>(FadeSeconds, 0),
                Engine::New<ZqAction::CCMoveBy>(FadeSeconds, ZqAction::CCPoint(0, RiseUnits))),
            Engine::New<ZqAction::CCCallFunc>(Engine::Action([fading] {
                if (const Engine::Ref<Engine::SceneObject> gone = fading.Lock()) {
                    Engine::Destroy(gone);
                }
            }))));
    }
    sceneObject().SetActive(false);
    _inside = false;
}

void ToolTip::Tick() {
    if (!_needAutoHideTips) {
        return;
    }
    // Unscaled time lets the tip close even while the game's time scale is 0.
    _deltaTime -= Engine::Time::UnscaledDeltaTime();
    if (_deltaTime <= 0) {
        HideTooltip();
        _needAutoHideTips = false;
        _deltaTime = _totalCountTime;
    }
}

} // namespace ZqFrame
