/*
 * Two helpers for pointer listeners: one judges by distance whether a drag has gone too far for a
 * click, the other sets how a held button looks.
 */
#include "ui/base/click_gesture.h"

#include "canvas/button.h"
#include "ui/base/ui_event_listener_mgr.h"

#include <cmath>

namespace ZqFrame {

bool LeftClickLimit(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 screenSize) {
    // 54 pixels on a width of 1080 are a share of 0.05. Passing the limit on either axis is
    // enough; landing exactly on it is not.
    const float movedX = std::abs(to.x - from.x) / screenSize.x;
    const float movedY = std::abs(to.y - from.y) / screenSize.y;
    return movedX > UIEventListenerMgr::LimitDragLenghtX() || movedY > UIEventListenerMgr::LimitDragLenghtY();
}

void SetPressedGrey(const Engine::Component& owner, float grey) {
    if (owner.HasBeenDestroyed()) {
        return;
    }
    const Engine::Ref<Engine::Button> button = owner.GetComponent<Engine::Button>();
    if (!button || button->GetTransition() != Engine::Selectable::Transition::ColorTint) {
        return;
    }
    // This is a copy, so the new colour counts only once the block is set back.
    Engine::ColorBlock colors = button->Colors();
    colors.pressedColor = {grey, grey, grey, 1};
    button->SetColors(colors);
}

} // namespace ZqFrame
