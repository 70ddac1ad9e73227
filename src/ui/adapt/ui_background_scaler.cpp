/*
 * Both components read the screen's aspect at their first frame and multiply their present size by
 * what `BackgroundGrowth` returns. One changes the rectangle's width alone, the other the object's
 * whole scale.
 */
#include "ui/adapt/ui_background_scaler.h"

#include "canvas/canvas_scaler.h"
#include "canvas/rect_transform.h"
#include "ui/adapt/screen_aspect.h"

namespace ZqFrame {

float BackgroundGrowth(const Engine::Component& component, float aspect) {
    const Engine::Ref<Engine::CanvasScaler> scaler =
        component.GetComponentInParent<Engine::CanvasScaler>(true);
    if (!scaler) {
        return 0;
    }
    const Engine::Vector2 reference = scaler->ReferenceResolution();
    const float fitted = aspect * reference.y;
    // With a reference of 1334 by 750, a 4:3 screen gives a fitted width of 1000 and a growth of
    // 1.334. At aspect 2 it is 1500, so the result is 0, which both callers take as "leave the
    // size alone".
    return fitted > 0 && reference.x > fitted ? reference.x / fitted : 0;
}

void UIBackgroundScaler::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    _aspect = ScreenAspect();
    const float growth = BackgroundGrowth(*this, _aspect);
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    if (growth > 0 && rect) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                        rect->GetRect().width * growth);
    }
}

void UIZoomScaler::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    _aspect = ScreenAspect();
    if (const float growth = BackgroundGrowth(*this, _aspect); growth > 0) {
        transform().SetLocalScale(transform().LocalScale() * growth);
    }
}

} // namespace ZqFrame
