/*
 * Turns a long press into a tool tip. Pressing stores the position and restarts the clock, the
 * late tick opens the tip after the delay, and release closes it.
 */
#include "ui/popups/tool_tips_behaviour.h"

#include "scene/time.h"

namespace ZqFrame {

// The cache is weak, so the search runs again if the found component has been destroyed.
Engine::Ref<Engine::Component> ToolTipsBehaviour::TipsContent() {
    if (!_tipsContent) {
        for (const Engine::Ref<Engine::Component>& component : sceneObject().Components()) {
            if (dynamic_cast<ITipsContent*>(component.Get())) {
                _tipsContent = component;
                break;
            }
        }
    }
    return _tipsContent.Lock();
}

void ToolTipsBehaviour::SetTipsEnable(bool enable) {
    if (enable == _tipsEnable) {
        return;
    }
    // The flag changes even without content or tip, so the late tick does not retry during the
    // same press. A release before opening returns above, without calling `HideTooltip`.
    _tipsEnable = enable;
    const Engine::Ref<Engine::Component> holder = TipsContent();
    const auto* content = dynamic_cast<const ITipsContent*>(holder.Get());
    const Engine::Ref<ToolTip> tip = _toolTip.Lock();
    if (!content || !tip) {
        return;
    }
    if (enable) {
        tip->SetTooltip(content->TipsText(), _pointerPos, content->Anchor(), AutoClose, OffsetX, OffsetY,
                        true, TipLifeTime);
    } else {
        tip->HideTooltip();
    }
}

void ToolTipsBehaviour::OnPointerDown(Engine::PointerEventData& eventData) {
    _pointerDown = true;
    _timePassed = 0;
    _pointerPos = {eventData.position.x, eventData.position.y, 0};
}

void ToolTipsBehaviour::OnPointerUp(Engine::PointerEventData&) {
    _pointerDown = false;
    _timePassed = 0;
    SetTipsEnable(false);
}

void ToolTipsBehaviour::LateTick() {
    if (!_pointerDown) {
        return;
    }
    _timePassed += Engine::Time::UnscaledDeltaTime();
    // The comparison is strict: at a delay of 0.5, exactly 0.5 seconds does not open yet.
    if (_timePassed > DelayTime && !_tipsEnable) {
        SetTipsEnable(true);
    }
}

} // namespace ZqFrame
