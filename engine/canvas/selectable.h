#pragma once

#include "canvas/graphic.h"
#include "canvas/ui_behaviour.h"
#include "input/event_handlers.h"
#include "render/sprite.h"

namespace Engine {

/// The colours of a widget's states, which its target graphic fades to.
struct ZQ_CLASS ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

/// The sprites of a widget's states, shown in place of its image's own.
struct ZQ_CLASS SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

/// The base of widgets that can be pressed and selected: it shows its state through its target graphic.
class ZQ_CLASS Selectable : public UIBehaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public ISelectHandler,
                            public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ZQ_PROPERTY bool Interactable() const { return _interactable; }
    ZQ_PROPERTY void SetInteractable(bool interactable);
    /// Whether it and the groups above it let it be used.
    bool IsInteractable() const;
    ZQ_PROPERTY Transition GetTransition() const { return _transition; }
    ZQ_PROPERTY void SetTransition(Transition transition);
    ZQ_PROPERTY const ColorBlock& Colors() const { return _colors; }
    ZQ_PROPERTY void SetColors(const ColorBlock& colors);
    ZQ_PROPERTY const SpriteState& GetSpriteState() const { return _spriteState; }
    ZQ_PROPERTY void SetSpriteState(const SpriteState& state);
    ZQ_PROPERTY Ref<Graphic> TargetGraphic() const { return _targetGraphic.Lock(); }
    ZQ_PROPERTY void SetTargetGraphic(const Ref<Graphic>& graphic);
    ZQ_PROPERTY SelectionState CurrentSelectionState() const;

    /// Makes it the selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnCanvasGroupChanged() override;

protected:
    void OnAttach() override;
    void OnActivate() override;
    void OnDeactivate() override;
    /// Shows a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void ShowState(bool instant = false);

    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;

private:
    ZQ_FIELD bool _interactable = true;
    ZQ_FIELD Transition _transition = Transition::ColorTint;
    ZQ_FIELD ColorBlock _colors;
    ZQ_FIELD SpriteState _spriteState;
    ZQ_FIELD Weak<Graphic> _targetGraphic;
};

} // namespace Engine
