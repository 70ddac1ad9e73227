/*
 * Swaps a button's sprites and shows an effect object while switched on. SetActive leads to
 * OnValide, which captures the button's own sprites before replacing them, or to OnInValide, which
 * puts them back.
 */
#include "ui/effects/ui_button_effect.h"

#include "scene/scene_object.h"

namespace ZqFrame {

void UIButtonEffect::OnCreate() {
    // Before this lookup, switching affects only the flag and the effect object.
    Behaviour::OnCreate();
    _button = GetComponent<Engine::Button>();
}

Engine::Ref<Engine::Image> UIButtonEffect::ButtonImage() const {
    const Engine::Ref<Engine::Button> button = _button.Lock();
    if (!button) {
        return nullptr;
    }
    // The cast gives null for a missing target graphic or one that is no image; the image on the
    // button's own object then stands in.
    if (const auto image =
            Engine::Ref<Engine::Image>(dynamic_cast<Engine::Image*>(button->TargetGraphic().Get()))) {
        return image;
    }
    return button->GetComponent<Engine::Image>();
}

void UIButtonEffect::SetActive(bool active) {
    _active = active;
    if (active) {
        OnValide();
    } else {
        OnInValide();
    }
}

void UIButtonEffect::OnValide() {
    if (const Engine::Ref<Engine::Button> button = _button.Lock()) {
        const Engine::Ref<Engine::Image> image = ButtonImage();
        // Switched on again, it keeps what it took the first time: its own sprites are on show now.
        if (!_hasRaw) {
            _rawImgNormal = image ? image->GetSprite() : nullptr;
            _rawImgPressed = button->GetSpriteState().pressedSprite;
            _rawState = button->GetSpriteState();
            _hasRaw = true;
        }
        if (image) {
            image->SetSprite(ImgNormal);
        }
        // A copy is edited and set back, so the state's other sprites stay.
        Engine::SpriteState state = button->GetSpriteState();
        state.pressedSprite = ImgPressed;
        state.selectedSprite = nullptr;
        button->SetSpriteState(state);
    }
    if (const Engine::Ref<Engine::SceneObject> effect = EffectGameObj.Lock()) {
        effect->SetActive(true);
    }
}

void UIButtonEffect::OnInValide() {
    // Without a capture, switching off must not write the empty _rawState over the button's
    // sprites.
    if (const Engine::Ref<Engine::Button> button = _button.Lock(); button && _hasRaw) {
        const Engine::Ref<Engine::Image> image = ButtonImage();
        if (image && _rawImgNormal) {
            image->SetSprite(_rawImgNormal);
        }
        button->SetSpriteState(_rawState);
        // The next switch on captures afresh, including sprites changed in the meantime.
        _hasRaw = false;
    }
    if (const Engine::Ref<Engine::SceneObject> effect = EffectGameObj.Lock()) {
        effect->SetActive(false);
    }
}

} // namespace ZqFrame
