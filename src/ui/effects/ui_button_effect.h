#pragma once

#include "canvas/button.h"
#include "canvas/image.h"
#include "scene/behaviour.h"
#include "ui/effects/i_ui_state_effect.h"

namespace ZqFrame {

/// While switched on, a button shows other sprites and an effect object; switched off it gets back the
/// sprites that it had before it was first switched on.
class ZQ_CLASS UIButtonEffect : public Engine::Behaviour, public IUIStateEffect {
public:
    Engine::Weak<Engine::SceneObject> EffectGameObj;
    Engine::Ref<Engine::Sprite> ImgNormal;
    Engine::Ref<Engine::Sprite> ImgPressed;

    ZQ_PROPERTY bool Active() const override { return _active; }
    /// Switches every time, also to the state it is in.
    ZQ_PROPERTY void SetActive(bool active) override;
    void OnValide();
    void OnInValide();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Image> ButtonImage() const;

    Engine::Ref<Engine::Sprite> _rawImgNormal;
    Engine::Ref<Engine::Sprite> _rawImgPressed;
    Engine::SpriteState _rawState;
    /// The button's own sprites are held, from the first switch on to the next switch off.
    bool _hasRaw = false;
    Engine::Weak<Engine::Button> _button;
    bool _active = false;
};

} // namespace ZqFrame
