#pragma once

#include "input/event_handlers.h"
#include "math/vector.h"
#include "render/material.h"
#include "scene/behaviour.h"

#include <array>

namespace ZqFrame {

/// A guide spotlight: an image whose material draws a hole that shrinks from the screen's size onto one
/// target. Presses that reach it go on to the target alone, and only when they lie on it.
class ZQ_CLASS EventPermeate : public Engine::ScriptBehaviour,
                               public Engine::IPointerClickHandler,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    /// The handlers that a press is passed on to.
    enum class Handler { PointerDown, PointerUp, Submit, Click };

    /// Set before the spotlight is activated.
    Engine::Weak<Engine::SceneObject> target;
    Engine::Ref<Engine::Material> material;
    /// The hole's size at rest: half the target's diagonal, in canvas units.
    float diameter = 0;
    /// The hole's size now.
    float current = 0;
    std::array<Engine::Vector3, 4> corners{};
    float yVelocity = 0;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    /// Passes on a submit, then the click.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    /// Runs the handlers of the kind on the target when the target is among the hits at the event's place.
    void PassEvent(Engine::PointerEventData& eventData, Handler handler);

protected:
    void OnActivate() override;
    void Tick() override;
};

} // namespace ZqFrame
