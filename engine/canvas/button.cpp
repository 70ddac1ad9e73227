/*
 * Turns left clicks and submits into one call of the listeners, if the button is active and
 * interactable.
 */
#include "canvas/button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        Press();
    }
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Asked again after Press, since a listener may have switched the button off.
    if (IsActiveAndEnabled() && IsInteractable()) {
        DoStateTransition(SelectionState::Pressed, false);
    }
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        _onClick->Invoke();
    }
}

} // namespace Engine
