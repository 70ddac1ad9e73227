/*
 * Turns pointer, selection and group events into one visible state. The handlers only record flags
 * and call ShowState, which derives the state afresh through CurrentSelectionState and passes it
 * to DoStateTransition. That one tints the target graphic or swaps its sprite, according to the
 * transition. Since the state is never stored, a change to a flag or a group needs a call to
 * ShowState to be seen.
 */
#include "canvas/selectable.h"

#include "canvas/canvas_group.h"
#include "canvas/image.h"
#include "input/event_system.h"
#include "scene/scene_object.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        // A widget that can no longer be used gives up the selection if it holds it.
        const Ref<EventSystem> system = EventSystem::Current();
        if (system && system->CurrentSelectedGameObject().Get() == &sceneObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    ShowState();
}

// Walks from its own object up to the root. Each active group can refuse; one that ignores its
// parents ends the walk, but only after its own answer has counted. Inactive groups are passed
// over.
bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    for (SceneObject* object = &sceneObject(); object; object = object->ParentObject()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        if (group && group->IsActive()) {
            if (!group->Interactable()) {
                return false;
            }
            if (group->IgnoreParentGroups()) {
                break;
            }
        }
    }
    return true;
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ShowState();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    _spriteState = state;
    ShowState();
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
    _targetGraphic = graphic;
    ShowState(true);
}

// The order of the checks is the priority: disabled hides a press, a press hides the selection,
// and the selection hides hovering. A selected widget under the pointer thus shows Selected.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_isPointerDown) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    return _isPointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::Select() {
    // Selecting again while the event system is in the middle of a selection is left out.
    if (const Ref<EventSystem> system = EventSystem::Current(); system && !system->AlreadySelecting()) {
        system->SetSelectedGameObject(&sceneObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        Select();
    }
    // Recorded even when it is not interactable. It then shows Disabled, but turns to Pressed if
    // it is enabled while still held.
    _isPointerDown = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    _isPointerDown = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    ShowState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    ShowState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    ShowState();
}

// A group may have changed what IsInteractable answers, without any flag of the widget changing.
void Selectable::OnCanvasGroupChanged() {
    ShowState(true);
}

void Selectable::OnAttach() {
    UIBehaviour::OnAttach();
    // A graphic that was assigned already is kept.
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnActivate() {
    ShowState(true);
}

void Selectable::OnDeactivate() {
    _isPointerDown = false;
    _isPointerInside = false;
    _hasSelection = false;
    // Calls DoStateTransition directly, as ShowState requires an active widget and would choose
    // Disabled for one that is not interactable. The flags are cleared so that no old press or
    // hover shows on the next activation.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::ShowState(bool instant) {
    if (!IsDestroyed() && IsActiveAndEnabled()) {
        DoStateTransition(CurrentSelectionState(), instant);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const Ref<Graphic> target = TargetGraphic();
    if (!target) {
        return;
    }
    if (_transition == Transition::ColorTint) {
        // Indexed by SelectionState, as is the sprite table below: Highlighted is 1 and takes
        // highlightedColor. Reordering the enum means reordering both tables.
        static constexpr Color ColorBlock::* Colors[] = {
            &ColorBlock::normalColor, &ColorBlock::highlightedColor, &ColorBlock::pressedColor,
            &ColorBlock::selectedColor, &ColorBlock::disabledColor};
        const Color tint = _colors.*Colors[static_cast<int>(state)] * _colors.colorMultiplier;
        target->CrossFadeColor(tint, instant ? 0 : _colors.fadeDuration, true, true);
    } else if (_transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target.Get())) {
            static constexpr Ref<Sprite> SpriteState::* Sprites[] = {
                nullptr, &SpriteState::highlightedSprite, &SpriteState::pressedSprite,
                &SpriteState::selectedSprite, &SpriteState::disabledSprite};
            // Normal has no member, and the null override lets the image show its own sprite.
            const auto member = Sprites[static_cast<int>(state)];
            image->SetOverrideSprite(member ? _spriteState.*member : nullptr);
        }
    }
}

} // namespace Engine
